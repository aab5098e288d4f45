#pragma once

// Keeps a process alive when a file it has mapped is cut short by another program. Reading
// a mapped page that lies wholly past the file's new end raises SIGBUS; inside a guarded
// range the handler puts zeros in place of that page and the rest of the range and marks
// the range damaged, so the reader runs on and learns afterwards that what it read is not
// the file. Any other SIGBUS goes where it would have gone without the guard. The handler
// is installed with the first guard; the ranges sit in a fixed table that it reads without
// locks or allocation, so guards may come and go on any thread.

#include <cstddef>

class MappingFaultGuard {
public:
    // As many mappings as may be guarded at once.
    static constexpr int CAPACITY = 64;

    // Guards the range, which must be page-aligned and mapped, until the guard ends; a
    // guard that found the table full guards nothing.
    MappingFaultGuard(const void* address, size_t size);
    ~MappingFaultGuard();
    MappingFaultGuard(const MappingFaultGuard&) = delete;
    MappingFaultGuard& operator=(const MappingFaultGuard&) = delete;

    bool Guarding() const { return slot >= 0; }
    // Whether some of the range has been replaced by zeros.
    bool Damaged() const;

private:
    int slot = -1;
};
