#pragma once

// A named place in a folder. The entry need not exist, but its folder must; a BEntry that
// names a symbolic link is the link itself unless it was set with traverse.

#include "platform/storage/EntryRef.h"
#include "platform/support/SupportDefs.h"

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

class BDirectory;
class BPath;

// Whether the name can stand as one entry inside a folder: not empty, no '/', not "." or
// "..", and short enough.
bool is_leaf_name(const char* name);

class BEntry {
public:
    BEntry() = default;
    explicit BEntry(const char* path, bool traverse = false);
    explicit BEntry(const entry_ref* ref, bool traverse = false);
    // path is taken relative to dir unless it is absolute.
    BEntry(const BDirectory* dir, const char* path, bool traverse = false);

    status_t InitCheck() const { return status; }
    status_t SetTo(const char* path, bool traverse = false);
    status_t SetTo(const entry_ref* ref, bool traverse = false);
    status_t SetTo(const BDirectory* dir, const char* path, bool traverse = false);
    void Unset();

    bool Exists() const;
    status_t GetStat(struct stat* st) const;
    bool IsFile() const;
    bool IsDirectory() const;
    bool IsSymLink() const;
    status_t GetModificationTime(time_t* when) const;
    status_t GetSize(off_t* size) const;

    status_t GetRef(entry_ref* ref) const;
    status_t GetPath(BPath* path) const;
    // buffer holds at least B_FILE_NAME_LENGTH bytes.
    status_t GetName(char* buffer) const;
    status_t GetParent(BEntry* parent) const;
    status_t GetParent(BDirectory* parent) const;

    // A new leaf name in the same folder. Without clobber an existing entry of that name
    // makes it fail with B_FILE_EXISTS, checked atomically where the file system allows.
    status_t Rename(const char* newName, bool clobber = false);
    // Into dir, under name or the present leaf name.
    status_t MoveTo(const BDirectory* dir, const char* name = nullptr, bool clobber = false);
    // Deletes the file, link or empty folder; the BEntry then names a missing entry.
    status_t Remove();

    bool operator==(const BEntry& other) const;

private:
    status_t MoveToPath(const BPath& target, bool clobber);

    std::string path;
    status_t status = B_NO_INIT;
};
