/*
 * Implements sequential access on top of positioned access, and two streams in memory. Read and
 * Write ask the subclass to work at the current position, then seek forward by the bytes moved.
 * Both memory streams compute a seek through NewPosition, which sets no upper limit, so a position
 * may lie beyond the end.
 */
#include "platform/support/DataIO.h"

#include <cstdio>
#include <cstring>
#include <limits>

ssize_t BPositionIO::Read(void* buffer, size_t size)
{
    ssize_t done = ReadAt(Position(), buffer, size);
    // An error or an end of data leaves the position where it was.
    if (done > 0)
        Seek(done, SEEK_CUR);
    return done;
}

ssize_t BPositionIO::Write(const void* buffer, size_t size)
{
    ssize_t done = WriteAt(Position(), buffer, size);
    if (done > 0)
        Seek(done, SEEK_CUR);
    return done;
}

status_t BPositionIO::GetSize(off_t* size) const
{
    if (!size)
        return B_BAD_VALUE;
    // Measuring means seeking to the end and back, so a const call moves the position for a moment
    // and then restores it.
    auto* self = const_cast<BPositionIO*>(this);
    off_t here = Position();
    off_t end = self->Seek(0, SEEK_END);
    self->Seek(here, SEEK_SET);
    if (end < 0)
        return (status_t)end;
    *size = end;
    return B_OK;
}

static off_t NewPosition(off_t current, off_t end, off_t offset, uint32 mode)
{
    // An unknown mode gives -1, which the next test refuses.
    off_t base = mode == SEEK_SET ? 0 : mode == SEEK_CUR ? current : mode == SEEK_END ? end : -1;
    if (base < 0)
        return B_BAD_VALUE;
    // The first half tests for overflow before adding. From position 10, an offset of -4 gives 6,
    // while -11 would give -1 and is refused.
    if ((offset > 0 && base > std::numeric_limits<off_t>::max() - offset) || base + offset < 0)
        return B_BAD_VALUE;
    return base + offset;
}

ssize_t BMallocIO::ReadAt(off_t at, void* buffer, size_t size)
{
    if (!buffer || at < 0)
        return B_BAD_VALUE;
    if ((size_t)at >= data.size())
        return 0;
    size_t n = std::min(size, data.size() - (size_t)at);
    std::memcpy(buffer, data.data() + at, n);
    return (ssize_t)n;
}

ssize_t BMallocIO::WriteAt(off_t at, const void* buffer, size_t size)
{
    if (!buffer || at < 0)
        return B_BAD_VALUE;
    // Writing beyond the end fills the gap with zeros: 3 bytes at offset 6 of a 4-byte buffer make
    // it 9 long, with bytes 4 and 5 zero.
    if ((size_t)at + size > data.size())
        data.resize((size_t)at + size);
    std::memcpy(data.data() + at, buffer, size);
    return (ssize_t)size;
}

off_t BMallocIO::Seek(off_t offset, uint32 mode)
{
    off_t next = NewPosition(position, (off_t)data.size(), offset, mode);
    if (next >= 0)
        position = next;
    return next;
}

status_t BMallocIO::SetSize(off_t size)
{
    if (size < 0)
        return B_BAD_VALUE;
    // The position stays put, so after shrinking it may lie past the end, where Read returns 0.
    data.resize((size_t)size);
    return B_OK;
}

BMemoryIO::BMemoryIO(void* buffer, size_t length)
    : data(static_cast<char*>(buffer))
    , length(length)
    , capacity(length)
    , readOnly(false)
{
}

BMemoryIO::BMemoryIO(const void* buffer, size_t length)
    : data(const_cast<char*>(static_cast<const char*>(buffer)))
    , length(length)
    , capacity(length)
    , readOnly(true)
{
}

ssize_t BMemoryIO::ReadAt(off_t at, void* buffer, size_t size)
{
    if (!buffer || at < 0)
        return B_BAD_VALUE;
    if ((size_t)at >= length)
        return 0;
    size_t n = std::min(size, length - (size_t)at);
    std::memcpy(buffer, data + at, n);
    return (ssize_t)n;
}

ssize_t BMemoryIO::WriteAt(off_t at, const void* buffer, size_t size)
{
    if (readOnly)
        return B_NOT_ALLOWED;
    if (!buffer || at < 0)
        return B_BAD_VALUE;
    if ((size_t)at >= capacity)
        return 0;
    // Writes are cut at capacity, not at length: with capacity 10, 8 bytes at offset 6 store 4 and
    // return 4.
    size_t n = std::min(size, capacity - (size_t)at);
    std::memcpy(data + at, buffer, n);
    length = std::max(length, (size_t)at + n);
    return (ssize_t)n;
}

off_t BMemoryIO::Seek(off_t offset, uint32 mode)
{
    off_t next = NewPosition(position, (off_t)length, offset, mode);
    if (next >= 0)
        position = next;
    return next;
}

status_t BMemoryIO::SetSize(off_t size)
{
    if (readOnly)
        return B_NOT_ALLOWED;
    if (size < 0 || (size_t)size > capacity)
        return B_BAD_VALUE;
    length = (size_t)size;
    return B_OK;
}
