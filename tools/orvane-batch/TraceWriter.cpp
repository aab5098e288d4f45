#include "TraceWriter.h"

#include <charconv>

static constexpr size_t FILE_BUFFER = 1 << 20;

TraceWriter::~TraceWriter()
{
    Close();
}

bool TraceWriter::Open(const char* path)
{
    file = std::fopen(path, "w");
    if (file == nullptr)
        return false;
    buffer.resize(FILE_BUFFER);
    std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
    std::fputs("step,t,id,x,y,z,vx,vy,vz\n", file);
    return true;
}

void TraceWriter::WriteStep(
    int64 step, double t, const int64* ids, const double* positions, const double* velocities, long n)
{
    // Nine numbers of at most 24 characters each, with their separators.
    char row[256];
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
                put(vector[3 * b + c], std::chars_format::general, 17);
            }
        }
        *at++ = '\n';
        std::fwrite(row, 1, size_t(at - row), file);
    }
}

bool TraceWriter::Close()
{
    if (file == nullptr)
        return true;
    bool written = !std::ferror(file);
    written = std::fclose(file) == 0 && written;
    file = nullptr;
    return written;
}
