/*
 * Opens a folder by path and lists it through a directory stream that is created only when the
 * first name is asked for. The various SetTo forms all reduce to the one taking a path, which
 * opens the node and remembers the cleaned absolute path. That path is the base for building refs,
 * for containment tests and for a second opening when counting. Listing calls share one stream, so
 * GetNextEntry and GetNextRef advance the same place until Rewind resets it.
 */
#include "platform/storage/Directory.h"

#include "platform/storage/Entry.h"
#include "platform/storage/File.h"
#include "platform/storage/Path.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BDirectory::BDirectory(const char* path)
{
    SetTo(path);
}

BDirectory::BDirectory(const entry_ref* ref)
{
    SetTo(ref);
}

BDirectory::BDirectory(const BEntry* entry)
{
    SetTo(entry);
}

BDirectory::BDirectory(const BDirectory* dir, const char* path)
{
    SetTo(dir, path);
}

BDirectory::~BDirectory()
{
    Unset();
}

status_t BDirectory::SetTo(const char* newPath)
{
    BPath clean(newPath);
    if (clean.InitCheck() != B_OK)
        return Fail(clean.InitCheck());
    status_t result = Open(clean.Path(), O_RDONLY | O_DIRECTORY);
    if (result == B_OK)
        path = clean.Path();
    return result;
}

status_t BDirectory::SetTo(const entry_ref* ref)
{
    return SetTo(BPath(ref).Path());
}

status_t BDirectory::SetTo(const BEntry* entry)
{
    return SetTo(BPath(entry).Path());
}

status_t BDirectory::SetTo(const BDirectory* dir, const char* relative)
{
    // BEntry does the joining and also lets an absolute path through unchanged.
    BEntry entry(dir, relative);
    return SetTo(&entry);
}

void BDirectory::Unset()
{
    // closedir also closes the duplicated descriptor that the stream was built on.
    if (stream)
        closedir(stream);
    stream = nullptr;
    path.clear();
    BNode::Unset();
}

const char* BDirectory::Path() const
{
    return InitCheck() == B_OK ? path.c_str() : nullptr;
}

status_t BDirectory::GetEntry(BEntry* entry) const
{
    if (!entry)
        return B_BAD_VALUE;
    if (InitCheck() != B_OK)
        return InitCheck();
    return entry->SetTo(path.c_str());
}

const char* BDirectory::NextName()
{
    if (!stream) {
        // fdopendir takes over the descriptor it is given, so the stream gets a copy and the node
        // keeps its own.
        int copy = dup(Descriptor());
        if (copy < 0)
            return nullptr;
        stream = fdopendir(copy);
        if (!stream) {
            close(copy);
            return nullptr;
        }
        // A duplicated descriptor shares its read offset with the original, so the listing is put
        // back to the first entry explicitly.
        rewinddir(stream);
    }
    while (dirent* item = readdir(stream)) {
        // The returned name lies in the stream's own storage and lasts only until the next read or
        // close, so callers copy it at once.
        if (strcmp(item->d_name, ".") != 0 && strcmp(item->d_name, "..") != 0)
            return item->d_name;
    }
    return nullptr;
}

status_t BDirectory::GetNextEntry(BEntry* entry, bool traverse)
{
    if (!entry)
        return B_BAD_VALUE;
    entry_ref ref;
    status_t result = GetNextRef(&ref);
    // The place has already moved on by now, so an entry that cannot be set is not offered again
    // by the next call.
    return result == B_OK ? entry->SetTo(&ref, traverse) : result;
}

status_t BDirectory::GetNextRef(entry_ref* ref)
{
    if (!ref)
        return B_BAD_VALUE;
    if (InitCheck() != B_OK)
        return InitCheck();
    const char* name = NextName();
    if (!name)
        return B_ENTRY_NOT_FOUND;
    *ref = entry_ref(path, name);
    return B_OK;
}

status_t BDirectory::Rewind()
{
    if (InitCheck() != B_OK)
        return InitCheck();
    // With no stream yet there is nothing to rewind, as NextName starts at the first entry anyway.
    if (stream)
        rewinddir(stream);
    return B_OK;
}

int32 BDirectory::CountEntries() const
{
    if (InitCheck() != B_OK)
        return InitCheck();
    // A separately opened folder has its own offset, which leaves this object's listing where it
    // was.
    BDirectory counter(path.c_str());
    if (counter.InitCheck() != B_OK)
        return counter.InitCheck();
    int32 count = 0;
    while (counter.NextName())
        count++;
    return count;
}

bool BDirectory::Contains(const char* relative, int32 nodeFlags) const
{
    BEntry entry(this, relative);
    return Contains(&entry, nodeFlags);
}

bool BDirectory::Contains(const BEntry* entry, int32 nodeFlags) const
{
    BPath entryPath;
    struct stat st;
    if (InitCheck() != B_OK || !entry || entry->GetPath(&entryPath) != B_OK || entry->GetStat(&st) != B_OK)
        return false;
    // The trailing slash stops a sibling from matching: for "/a/b" the prefix is "/a/b/", which
    // "/a/bc" lacks. The root already ends in a slash, and the equality test keeps it from
    // containing itself.
    std::string inside = path == "/" ? path : path + "/";
    if (strncmp(entryPath.Path(), inside.c_str(), inside.size()) != 0 || path == entryPath.Path())
        return false;
    // GetStat does not follow links, so a link to a folder counts as a link here.
    int32 kind = S_ISDIR(st.st_mode) ? B_DIRECTORY_NODE : S_ISLNK(st.st_mode) ? B_SYMLINK_NODE : B_FILE_NODE;
    return (kind & nodeFlags) != 0;
}

status_t BDirectory::CreateFile(const char* relative, BFile* file, bool failIfExists)
{
    // With failIfExists the open is exclusive, so an existing file is refused before it could be
    // emptied.
    uint32 mode = B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE | (failIfExists ? uint32(B_FAIL_IF_EXISTS) : 0u);
    BFile local;
    BFile* target = file ? file : &local;
    return target->SetTo(this, relative, mode);
}

status_t BDirectory::CreateDirectory(const char* relative, BDirectory* dir)
{
    BEntry entry(this, relative);
    BPath entryPath;
    status_t result = entry.GetPath(&entryPath);
    if (result != B_OK)
        return result;
    if (mkdir(entryPath.Path(), 0777) != 0)
        return status_from_errno(errno);
    return dir ? dir->SetTo(entryPath.Path()) : B_OK;
}

status_t create_directory(const char* path, mode_t mode)
{
    BPath clean(path);
    if (clean.InitCheck() != B_OK)
        return clean.InitCheck();
    std::string full = clean.Path();
    // The search starts at 1 to skip the root slash. "/a/b/c" has further slashes at 2 and 4,
    // giving the steps "/a", "/a/b" and, once no slash is found, the whole path.
    for (size_t slash = full.find('/', 1);; slash = full.find('/', slash + 1)) {
        std::string step = full.substr(0, slash);
        struct stat st;
        if (mkdir(step.c_str(), mode) != 0 && errno != EEXIST)
            return status_from_errno(errno);
        // EEXIST does not say what is there. stat follows links, so a link to a folder passes as a
        // step, while a plain file ends the walk.
        if (stat(step.c_str(), &st) != 0)
            return status_from_errno(errno);
        if (!S_ISDIR(st.st_mode))
            return B_NOT_A_DIRECTORY;
        if (slash == std::string::npos)
            return B_OK;
    }
}
