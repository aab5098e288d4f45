#pragma once

// Replaces a file all at once: everything is written to a new file beside the target, and
// Commit syncs it and renames it over the target, then syncs the folder. The new file has
// no name until Commit, where the file system allows it, so that a process killed while
// writing leaves nothing behind; elsewhere it is a hidden file ".name.XXXXXXXX". Until Commit
// succeeds the target keeps its old contents; a failed write, sync or rename leaves it
// untouched and reports the error. Should only the final folder sync fail, the new contents
// are in place but might not survive a crash, and Commit reports that too. An AtomicFile
// destroyed without a successful Commit removes its new file.

#include "platform/storage/File.h"

#include <string>

class AtomicFile : public BPositionIO {
public:
    // A target that is a symbolic link is written through: the link stays and its file
    // changes. An existing target's permissions carry over to the new file.
    // allowUnnamed false always writes the hidden named file, as on file systems that
    // cannot make a file without a name.
    explicit AtomicFile(const char* path, bool allowUnnamed = true);
    ~AtomicFile() override;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    status_t InitCheck() const { return status; }
    // The new file, for its attributes (its type, for example), which the rename keeps.
    BNode* Node() { return &file; }

    // A write that moves fewer bytes than asked makes the next Commit fail.
    ssize_t Read(void* buffer, size_t size) override;
    ssize_t Write(const void* buffer, size_t size) override;
    ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
    ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
    off_t Seek(off_t position, uint32 seekMode) override;
    off_t Position() const override;
    status_t SetSize(off_t size) override;
    status_t GetSize(off_t* size) const override;

    status_t Commit();

private:
    ssize_t Check(ssize_t moved, size_t wanted);
    status_t CreateNamed();
    // Names the unnamed file with a free hidden name beside the target.
    status_t NameUnnamed();
    void Discard();

    BFile file;
    std::string target;
    std::string folder;
    std::string leaf;
    // The hidden file's path; empty while the new file has no name.
    std::string temporary;
    status_t status = B_NO_INIT;
    status_t writeError = B_OK;
    bool committed = false;
};
