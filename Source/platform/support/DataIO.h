#pragma once

// Byte streams: BDataIO reads and writes in sequence, BPositionIO also seeks.
// BMallocIO grows a buffer in memory; BMemoryIO works over a caller's fixed buffer.

#include "platform/support/SupportDefs.h"

#include <sys/types.h>
#include <vector>

class BDataIO {
public:
    virtual ~BDataIO() = default;
    // The number of bytes moved, or a negative status.
    virtual ssize_t Read(void* buffer, size_t size) = 0;
    virtual ssize_t Write(const void* buffer, size_t size) = 0;
};

class BPositionIO : public BDataIO {
public:
    ssize_t Read(void* buffer, size_t size) override;
    ssize_t Write(const void* buffer, size_t size) override;
    virtual ssize_t ReadAt(off_t position, void* buffer, size_t size) = 0;
    virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size) = 0;
    // SEEK_SET, SEEK_CUR or SEEK_END; the new position or a negative status.
    virtual off_t Seek(off_t position, uint32 seekMode) = 0;
    virtual off_t Position() const = 0;
    virtual status_t SetSize(off_t size) = 0;
    virtual status_t GetSize(off_t* size) const;
};

class BMallocIO : public BPositionIO {
public:
    ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
    ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
    off_t Seek(off_t position, uint32 seekMode) override;
    off_t Position() const override { return position; }
    status_t SetSize(off_t size) override;

    const void* Buffer() const { return data.data(); }
    size_t BufferLength() const { return data.size(); }

private:
    std::vector<char> data;
    off_t position = 0;
};

class BMemoryIO : public BPositionIO {
public:
    BMemoryIO(void* buffer, size_t length);
    BMemoryIO(const void* buffer, size_t length); // read-only
    ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
    ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
    off_t Seek(off_t position, uint32 seekMode) override;
    off_t Position() const override { return position; }
    status_t SetSize(off_t size) override;

private:
    char* data;
    size_t length;
    size_t capacity;
    bool readOnly;
    off_t position = 0;
};
