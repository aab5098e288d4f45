#pragma once

// The trace of a batch run: the header step,t,id,x,y,z,vx,vy,vz, then one row per body per
// step, every number with 17 significant digits (as %.17g writes them).

#include "platform/support/SupportDefs.h"

#include <cstdio>
#include <vector>

class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Creates the file and writes the header; false when it cannot be created.
    bool Open(const char* path);
    // One step of n bodies: their IDs, and positions and velocities three doubles a body.
    void WriteStep(int64 step, double t, const int64* ids, const double* positions, const double* velocities, long n);
    // Flushes and closes; false when any write failed.
    bool Close();

private:
    FILE* file = nullptr;
    std::vector<char> buffer;
};
