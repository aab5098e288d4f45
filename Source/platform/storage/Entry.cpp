/*
 * Holds a cleaned absolute path together with a status, and asks the file system afresh on each
 * query instead of caching what it finds. Every SetTo form ends in the one taking a path, which
 * insists that the containing folder exists but not the entry itself. Rename and MoveTo check the
 * leaf name and share MoveToPath, which updates the stored path once the move succeeds. The
 * queries and changes return the stored status when the entry was never set properly.
 */
#include "platform/storage/Entry.h"

#include "platform/storage/Directory.h"
#include "platform/storage/Path.h"
#include "platform/storage/StorageDefs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// The bounded length check avoids scanning an overlong string, and leaves room for the terminator
// in a buffer of B_FILE_NAME_LENGTH bytes.
bool is_leaf_name(const char* name)
{
    return name && name[0] && strnlen(name, B_FILE_NAME_LENGTH) < (size_t)B_FILE_NAME_LENGTH && !strchr(name, '/')
        && strcmp(name, ".") != 0 && strcmp(name, "..") != 0;
}

BEntry::BEntry(const char* path, bool traverse)
{
    SetTo(path, traverse);
}

BEntry::BEntry(const entry_ref* ref, bool traverse)
{
    SetTo(ref, traverse);
}

BEntry::BEntry(const BDirectory* dir, const char* path, bool traverse)
{
    SetTo(dir, path, traverse);
}

status_t BEntry::SetTo(const char* newPath, bool traverse)
{
    // Clearing first means a failed SetTo leaves no old path behind.
    Unset();
    BPath clean(newPath);
    if (clean.InitCheck() != B_OK)
        return status = clean.InitCheck();
    std::string result = clean.Path();

    struct stat st;
    // When the path leads to nothing, as with a missing file or a dangling link, it is kept as
    // given and is no error.
    if (traverse && stat(result.c_str(), &st) == 0) {
        char* real = realpath(result.c_str(), nullptr);
        if (!real)
            return status = status_from_errno(errno);
        result = real;
        free(real);
    }
    BPath parent;
    // A path without a parent skips this check. For the others stat follows links, so the folder
    // may itself be reached through one.
    if (clean.GetParent(&parent) == B_OK) {
        if (stat(parent.Path(), &st) != 0)
            return status = status_from_errno(errno);
        if (!S_ISDIR(st.st_mode))
            return status = B_NOT_A_DIRECTORY;
    }
    path = std::move(result);
    return status = B_OK;
}

status_t BEntry::SetTo(const entry_ref* ref, bool traverse)
{
    BPath refPath(ref);
    if (refPath.InitCheck() != B_OK) {
        Unset();
        return status = refPath.InitCheck();
    }
    return SetTo(refPath.Path(), traverse);
}

status_t BEntry::SetTo(const BDirectory* dir, const char* relative, bool traverse)
{
    // The folder must be set even when the path turns out to be absolute and does not use it.
    if (!relative || !dir || dir->InitCheck() != B_OK) {
        Unset();
        return status = B_BAD_VALUE;
    }
    if (relative[0] == '/')
        return SetTo(relative, traverse);
    return SetTo(BPath(dir->Path(), relative).Path(), traverse);
}

void BEntry::Unset()
{
    path.clear();
    status = B_NO_INIT;
}

bool BEntry::Exists() const
{
    struct stat st;
    return GetStat(&st) == B_OK;
}

status_t BEntry::GetStat(struct stat* st) const
{
    if (!st)
        return B_BAD_VALUE;
    if (status != B_OK)
        return status;
    // lstat describes a link itself, so IsFile and IsDirectory are both false for a link whatever
    // it points to.
    return lstat(path.c_str(), st) == 0 ? B_OK : status_from_errno(errno);
}

bool BEntry::IsFile() const
{
    struct stat st;
    return GetStat(&st) == B_OK && S_ISREG(st.st_mode);
}

bool BEntry::IsDirectory() const
{
    struct stat st;
    return GetStat(&st) == B_OK && S_ISDIR(st.st_mode);
}

bool BEntry::IsSymLink() const
{
    struct stat st;
    return GetStat(&st) == B_OK && S_ISLNK(st.st_mode);
}

status_t BEntry::GetModificationTime(time_t* when) const
{
    struct stat st;
    if (!when)
        return B_BAD_VALUE;
    status_t result = GetStat(&st);
    if (result == B_OK)
        *when = st.st_mtime;
    return result;
}

status_t BEntry::GetSize(off_t* size) const
{
    struct stat st;
    if (!size)
        return B_BAD_VALUE;
    status_t result = GetStat(&st);
    if (result == B_OK)
        *size = st.st_size;
    return result;
}

status_t BEntry::GetRef(entry_ref* ref) const
{
    if (status != B_OK)
        return status;
    return BPath(path.c_str()).GetRef(ref);
}

status_t BEntry::GetPath(BPath* result) const
{
    if (!result)
        return B_BAD_VALUE;
    if (status != B_OK)
        return status;
    return result->SetTo(path.c_str());
}

status_t BEntry::GetName(char* buffer) const
{
    if (!buffer)
        return B_BAD_VALUE;
    if (status != B_OK)
        return status;
    // The leaf begins after the last slash: in "/home/a.txt" that slash is at 5, so the copy
    // starts at 6 with "a.txt". For the root the name comes out empty.
    snprintf(buffer, B_FILE_NAME_LENGTH, "%s", path.c_str() + path.rfind('/') + 1);
    return B_OK;
}

status_t BEntry::GetParent(BEntry* parent) const
{
    if (!parent)
        return B_BAD_VALUE;
    if (status != B_OK)
        return status;
    BPath folder;
    status_t result = BPath(path.c_str()).GetParent(&folder);
    return result == B_OK ? parent->SetTo(folder.Path()) : result;
}

status_t BEntry::GetParent(BDirectory* parent) const
{
    if (!parent)
        return B_BAD_VALUE;
    BEntry folder;
    status_t result = GetParent(&folder);
    return result == B_OK ? parent->SetTo(&folder) : result;
}

status_t BEntry::Rename(const char* newName, bool clobber)
{
    if (status != B_OK)
        return status;
    // Refusing slashes and ".." here keeps a rename inside the same folder.
    if (!is_leaf_name(newName))
        return B_BAD_VALUE;
    BPath folder;
    status_t result = BPath(path.c_str()).GetParent(&folder);
    if (result != B_OK)
        return result;
    return MoveToPath(BPath(folder.Path(), newName), clobber);
}

status_t BEntry::MoveTo(const BDirectory* dir, const char* name, bool clobber)
{
    if (status != B_OK)
        return status;
    if (!dir || dir->InitCheck() != B_OK)
        return B_BAD_VALUE;
    // For the root the present leaf is empty, so the check below rejects moving it.
    const char* leaf = name ? name : path.c_str() + path.rfind('/') + 1;
    if (!is_leaf_name(leaf))
        return B_BAD_VALUE;
    return MoveToPath(BPath(dir->Path(), leaf), clobber);
}

status_t BEntry::MoveToPath(const BPath& targetPath, bool clobber)
{
    if (targetPath.InitCheck() != B_OK)
        return targetPath.InitCheck();
    std::string target = targetPath.Path();
    int done;
    if (clobber) {
        // rename replaces an existing target in a single step, so the name never goes missing in
        // between.
        done = rename(path.c_str(), target.c_str());
    } else {
        // RENAME_NOREPLACE has the kernel test and move as one operation, failing with EEXIST when
        // the name is taken.
        done = renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
        // EINVAL comes from a file system that does not support the flag, ENOSYS from a kernel
        // without the call. Other errors are final.
        if (done != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // This file system cannot refuse atomically: check first, then move.
            struct stat st;
            // lstat makes even a dangling link count as an existing entry.
            if (lstat(target.c_str(), &st) == 0)
                return B_FILE_EXISTS;
            done = rename(path.c_str(), target.c_str());
        }
    }
    if (done != 0)
        return status_from_errno(errno);
    // The entry follows the file to its new name; after a failure it still names the old one.
    path = target;
    return B_OK;
}

status_t BEntry::Remove()
{
    if (status != B_OK)
        return status;
    // IsDirectory is false for a link to a folder, so the link is unlinked and the folder stays.
    // rmdir refuses a folder that still has entries.
    int done = IsDirectory() ? rmdir(path.c_str()) : unlink(path.c_str());
    return done == 0 ? B_OK : status_from_errno(errno);
}

bool BEntry::operator==(const BEntry& other) const
{
    // Paths are compared as text, so two names for one file through a link differ, while two unset
    // entries are equal.
    return status == other.status && path == other.path;
}
