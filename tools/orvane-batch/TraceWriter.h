#pragma once

// The trace of a batch run: the header step,t,id,x,y,z,vx,vy,vz, then one row per body per
// step, every number with 17 significant digits (as %.17g writes them). It is written to a
// new file beside the target and takes the target's place only when closed, as documents
// are saved: a failed trace leaves the old file as it was.

#include "platform/storage/AtomicFile.h"

#include <memory>
#include <vector>

class TraceWriter {
public:
    // Creates the new file and writes the header; the status says why not.
    status_t Open(const char* path);
    // One step of n bodies: their IDs, and positions and velocities three doubles a body.
    void WriteStep(int64 step, double t, const int64* ids, const double* positions, const double* velocities, long n);
    // Writes what is left and puts the file in place; the first failure otherwise.
    status_t Close();

private:
    void Put(const char* bytes, size_t size);
    void Flush();

    std::unique_ptr<AtomicFile> file;
    std::vector<char> buffer;
    size_t used = 0;
};
