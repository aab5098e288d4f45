#pragma once

// A regular file opened for reading, writing or both. Named pipes, devices and folders are
// refused, so that reading a file never waits on another program.

#include "platform/storage/Node.h"
#include "platform/storage/StorageDefs.h"
#include "platform/support/DataIO.h"

class BDirectory;

class BFile : public BNode, public BPositionIO {
public:
    BFile() = default;
    BFile(const char* path, uint32 openMode);
    BFile(const entry_ref* ref, uint32 openMode);
    BFile(const BEntry* entry, uint32 openMode);
    // path is taken relative to dir unless it is absolute.
    BFile(const BDirectory* dir, const char* path, uint32 openMode);

    status_t SetTo(const char* path, uint32 openMode);
    status_t SetTo(const entry_ref* ref, uint32 openMode);
    status_t SetTo(const BEntry* entry, uint32 openMode);
    status_t SetTo(const BDirectory* dir, const char* path, uint32 openMode);
    void Unset() override;
    // A new file without a name in folder, open for reading and writing, which no crash can
    // leave behind; Link names it. B_UNSUPPORTED where the system or the file system cannot
    // make one.
    status_t SetToUnnamed(const char* folder);
    // Gives the open file another name, path, which must not exist yet (B_FILE_EXISTS).
    status_t Link(const char* path) const;

    bool IsReadable() const;
    bool IsWritable() const;

    // Each moves all the bytes asked for unless the file ends or an error stops it; the
    // count moved, or a negative status when nothing was.
    ssize_t Read(void* buffer, size_t size) override;
    ssize_t Write(const void* buffer, size_t size) override;
    ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
    ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
    off_t Seek(off_t position, uint32 seekMode) override;
    off_t Position() const override;
    status_t SetSize(off_t size) override;
    status_t GetSize(off_t* size) const override;

private:
    // Whether the file is open for this direction of transfer and buffer is given.
    status_t CheckAccess(bool write, const void* buffer) const;

    uint32 mode = 0;
};
