/*
 * Formats the steps of a run as CSV rows and gathers them in a 1 MiB buffer before they reach the
 * file. Open must succeed before WriteStep is called; each row then goes through Put, which calls
 * Flush when the buffer lacks room. Close flushes the rest and commits.
 */
#include "TraceWriter.h"

#include <charconv>
#include <cstring>

static constexpr size_t FILE_BUFFER = 1 << 20;
static constexpr char HEADER[] = "step,t,id,x,y,z,vx,vy,vz\n";

status_t TraceWriter::Open(const char* path)
{
    file = std::make_unique<AtomicFile>(path);
    if (status_t status = file->InitCheck(); status != B_OK) {
        file.reset();
        return status;
    }
    buffer.resize(FILE_BUFFER);
    used = 0;
    // The size leaves out the terminating null character.
    Put(HEADER, sizeof HEADER - 1);
    return B_OK;
}

void TraceWriter::Put(const char* bytes, size_t size)
{
    // After a flush used is 0, so a piece must not be larger than the whole buffer; a row of at
    // most 256 bytes never is.
    if (used + size > buffer.size())
        Flush();
    std::memcpy(buffer.data() + used, bytes, size);
    used += size;
}

void TraceWriter::Flush()
{
    // A short write is remembered by the file and fails the commit.
    file->Write(buffer.data(), used);
    used = 0;
}

void TraceWriter::WriteStep(
    int64 step, double t, const int64* ids, const double* positions, const double* velocities, long n)
{
    // Nine numbers of at most 24 characters each, with their separators.
    char row[256];
    // At most 9 * 24 + 9 = 225 characters, within the 256 of row.
    for (long b = 0; b < n; b++) {
        char* at = row;
        char* end = row + sizeof row;
        auto put = [&](auto value, auto... format) { at = std::to_chars(at, end, value, format...).ptr; };
        put(step);
        *at++ = ',';
        put(t, std::chars_format::general, 17);
        *at++ = ',';
        put(ids[b]);
        for (const double* vector : { positions, velocities }) {
            for (int c = 0; c < 3; c++) {
                *at++ = ',';
                // Body 2's y, for example, is at index 3 * 2 + 1 = 7.
                put(vector[3 * b + c], std::chars_format::general, 17);
            }
        }
        *at++ = '\n';
        Put(row, size_t(at - row));
    }
}

status_t TraceWriter::Close()
{
    if (!file)
        return B_NO_INIT;
    Flush();
    // The commit must follow the flush, or the last rows would be lost.
    status_t status = file->Commit();
    file.reset();
    return status;
}
