#pragma once

// An open folder: its entries in the order the file system keeps them ("." and ".." left
// out), and the creation of files and folders in it. Relative paths given to its calls are
// taken against the folder itself.

#include "platform/storage/Node.h"
#include "platform/storage/StorageDefs.h"

#include <dirent.h>
#include <string>
#include <sys/types.h>

class BFile;

class BDirectory : public BNode {
public:
    BDirectory() = default;
    explicit BDirectory(const char* path);
    explicit BDirectory(const entry_ref* ref);
    explicit BDirectory(const BEntry* entry);
    BDirectory(const BDirectory* dir, const char* path);
    ~BDirectory() override;

    status_t SetTo(const char* path);
    status_t SetTo(const entry_ref* ref);
    status_t SetTo(const BEntry* entry);
    status_t SetTo(const BDirectory* dir, const char* path);
    void Unset() override;

    // The folder's own absolute path, or null when not set.
    const char* Path() const;
    status_t GetEntry(BEntry* entry) const;

    // B_ENTRY_NOT_FOUND after the last entry.
    status_t GetNextEntry(BEntry* entry, bool traverse = false);
    status_t GetNextRef(entry_ref* ref);
    status_t Rewind();
    // Counts without moving the place that GetNextEntry has reached.
    int32 CountEntries() const;

    // Whether path names an existing entry of one of the node kinds inside this folder, at
    // any depth.
    bool Contains(const char* path, int32 nodeFlags = B_ANY_NODE) const;
    bool Contains(const BEntry* entry, int32 nodeFlags = B_ANY_NODE) const;

    // Opens the file for reading and writing, emptied, or fails with B_FILE_EXISTS when it
    // exists and failIfExists is set. file may be null.
    status_t CreateFile(const char* path, BFile* file, bool failIfExists = false);
    status_t CreateDirectory(const char* path, BDirectory* dir);

private:
    // The next name other than "." and "..", or null at the end.
    const char* NextName();

    std::string path;
    DIR* stream = nullptr;
};

// Makes the folder and any missing folders above it, each with the given mode.
status_t create_directory(const char* path, mode_t mode);
