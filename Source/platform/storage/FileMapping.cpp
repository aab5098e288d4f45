#include "platform/storage/FileMapping.h"

#include "platform/support/Errors.h"

#include <cerrno>
#include <sys/mman.h>

FileMapping::FileMapping(const BFile& file, size_t size_)
{
    if ((status = file.InitCheck()) != B_OK)
        return;
    if (size_ == 0) {
        status = B_OK;
        return;
    }
    void* mapped = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, file.Descriptor(), 0);
    if (mapped == MAP_FAILED) {
        status = status_from_errno(errno);
        return;
    }
    guard.emplace(mapped, size_);
    if (!guard->Guarding()) {
        guard.reset();
        munmap(mapped, size_);
        status = B_BUSY;
        return;
    }
    // The reader goes through the bytes once, from the start.
    madvise(mapped, size_, MADV_SEQUENTIAL);
    address = mapped;
    size = size_;
    status = B_OK;
}

FileMapping::~FileMapping()
{
    // Unguarded first: once unmapped, the range may be mapped again by anyone.
    guard.reset();
    if (address)
        munmap(address, size);
}
