/*
 * Keeps preference sets in memory between a load and a save. PREFInit works out the application's
 * folder, PREFLoadSet decodes one file beneath it into a map of entries, and reads, changes and
 * deletions touch that map alone until PREFSaveSet encodes it and replaces the file. Nothing here
 * takes a lock.
 */
#include "platform/prefs/Prefs.h"

#include "platform/prefs/PreferenceFile.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Directory.h"
#include "platform/storage/Entry.h"
#include "platform/storage/File.h"
#include "platform/storage/FindDirectory.h"
#include "platform/storage/Path.h"

#include <cstring>
#include <string>

struct PreferenceHandle {
    std::string folder;
};

struct PreferenceSet {
    // Copied from the handle, so a set can still be saved after PREFShutdown has deleted the
    // handle it came from.
    std::string folder;
    std::string path;
    PreferenceEntries entries;
};

status_t PREFInit(const char* applicationName, PreferenceHandle** handle)
{
    if (!handle || !is_leaf_name(applicationName))
        return B_BAD_VALUE;
    BPath folder;
    status_t result = find_directory(B_USER_SETTINGS_DIRECTORY, &folder);
    // Each step runs only if the one before it succeeded, so the caller gets the first failure and
    // *handle is left as it was.
    if (result == B_OK)
        result = folder.Append("orvane");
    if (result == B_OK)
        result = folder.Append(applicationName);
    if (result != B_OK)
        return result;
    *handle = new PreferenceHandle { folder.Path() };
    return B_OK;
}

status_t PREFShutdown(PreferenceHandle* handle)
{
    if (!handle)
        return B_BAD_VALUE;
    delete handle;
    return B_OK;
}

// Reads the whole file, or reports why it could not; a file empty or too large to be a set
// reads as damaged without being read.
static status_t ReadSetFile(const char* path, std::vector<char>* bytes)
{
    BFile file(path, B_READ_ONLY);
    off_t size;
    status_t result = file.InitCheck();
    if (result == B_OK)
        result = file.GetSize(&size);
    if (result != B_OK)
        return result;
    // The cast turns a negative size into a huge one, so that is refused too and the resize below
    // stays within MAX_SIZE.
    if (size == 0 || (uint64)size > PreferenceFile::MAX_SIZE)
        return B_BAD_DATA;
    bytes->resize((size_t)size);
    ssize_t read = file.ReadAt(0, bytes->data(), bytes->size());
    if (read < 0)
        return (status_t)read;
    // The file may have shrunk since GetSize; cutting the buffer to what arrived keeps the zeros
    // of the resize from being decoded as content.
    bytes->resize((size_t)read);
    return B_OK;
}

status_t PREFLoadSet(PreferenceHandle* handle, const char* setName, bool create, PreferenceSet** set)
{
    if (!handle || !set || !is_leaf_name(setName))
        return B_BAD_VALUE;
    BPath path(handle->folder.c_str(), setName);
    if (path.InitCheck() != B_OK)
        return path.InitCheck();
    std::vector<char> bytes;
    PreferenceEntries entries;
    status_t result = ReadSetFile(path.Path(), &bytes);
    // A file in place of one of the folders means no set file can be there either.
    if (result == B_NOT_A_DIRECTORY)
        result = B_ENTRY_NOT_FOUND;
    // After B_BAD_DATA the buffer is still empty, so Decode sees no bytes. Errors other than a
    // missing file are returned even with create, so that a later save cannot replace a file that
    // merely could not be read.
    if (result == B_OK || result == B_BAD_DATA)
        PreferenceFile::Decode(bytes.data(), bytes.size(), &entries);
    else if (result != B_ENTRY_NOT_FOUND || !create)
        return result;
    *set = new PreferenceSet { handle->folder, path.Path(), std::move(entries) };
    return B_OK;
}

status_t PREFSaveSet(PreferenceSet* set)
{
    if (!set)
        return B_BAD_VALUE;
    status_t result = create_directory(set->folder.c_str(), 0700);
    if (result != B_OK)
        return result;
    std::vector<char> bytes;
    PreferenceFile::Encode(set->entries, &bytes);
    AtomicFile file(set->path.c_str());
    if (file.InitCheck() != B_OK)
        return file.InitCheck();
    file.Write(bytes.data(), bytes.size());
    return file.Commit();
}

status_t PREFDisposeSet(PreferenceSet** set)
{
    if (!set || !*set)
        return B_BAD_VALUE;
    // Clearing the caller's pointer makes a second call return B_BAD_VALUE instead of deleting
    // twice.
    delete *set;
    *set = nullptr;
    return B_OK;
}

status_t PREFGetData(PreferenceSet* set, const char* key, const void** data, size_t* size, type_code* type)
{
    if (!set || !data || !size || !type || !PreferenceFile::IsValidKey(key))
        return B_BAD_VALUE;
    auto found = set->entries.find(key);
    if (found == set->entries.end())
        return B_NAME_NOT_FOUND;
    *data = found->second.data.data();
    *size = found->second.data.size();
    *type = found->second.type;
    return B_OK;
}

status_t PREFSetData(PreferenceSet* set, const char* key, const void* data, size_t size, type_code type)
{
    if (!set || (!data && size > 0) || !PreferenceFile::IsValidKey(key))
        return B_BAD_VALUE;
    // Checked alone before the sum, since a huge size could wrap the total around to a small one.
    if (size > PreferenceFile::MAX_SIZE)
        return B_BAD_VALUE;
    // The set must stay small enough to be read back.
    size_t keyLength = strlen(key);
    auto found = set->entries.find(key);
    // A replaced entry is already counted in EncodedSize, so its share is taken off again.
    // Otherwise a nearly full set would refuse a new value no longer than the old one.
    size_t total = PreferenceFile::EncodedSize(set->entries) + PreferenceFile::EntrySize(keyLength, size);
    if (found != set->entries.end())
        total -= PreferenceFile::EntrySize(keyLength, found->second.data.size());
    if (total > PreferenceFile::MAX_SIZE)
        return B_BAD_VALUE;
    const char* bytes = static_cast<const char*>(data);
    // This adds a missing key, so it comes after every check: a refused call leaves the set
    // unchanged.
    PreferenceEntry& entry = set->entries[key];
    entry.type = type;
    // Null data with size 0 is an empty range: the key stays in the set with no bytes, unlike
    // after PREFDelete.
    entry.data.assign(bytes, bytes + size);
    return B_OK;
}

status_t PREFDelete(PreferenceSet* set, const char* key)
{
    if (!set || !PreferenceFile::IsValidKey(key))
        return B_BAD_VALUE;
    return set->entries.erase(key) > 0 ? B_OK : B_NAME_NOT_FOUND;
}
