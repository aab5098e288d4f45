/*
 * Writes go to a new file while the target stays as it was, and one rename then swaps the two. The
 * constructor settles the real target and opens the new file in the same folder, since a rename
 * cannot cross file systems. The write calls remember their first failure in writeError, and
 * Commit refuses to go on if that or status holds an error. A non-empty temporary means a hidden
 * name exists on disk, which Discard must unlink.
 */
#include "platform/storage/AtomicFile.h"

#include "platform/storage/Directory.h"
#include "platform/storage/Path.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

static constexpr int NAME_ATTEMPTS = 100;
// Room in the folder entry for the dot and the random suffix around a long leaf name.
static constexpr size_t LEAF_ROOM = 200;

AtomicFile::AtomicFile(const char* path, bool allowUnnamed)
{
    BPath clean(path);
    if ((status = clean.InitCheck()) != B_OK)
        return;
    target = clean.Path();
    struct stat st;
    if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = realpath(target.c_str(), nullptr)) {
            target = real;
            free(real);
        }
    }
    // The mode read into st here is used again below for the new file's permissions, so nothing in
    // between may overwrite st.
    bool replacing = stat(target.c_str(), &st) == 0;
    if (replacing && !S_ISREG(st.st_mode)) {
        status = S_ISDIR(st.st_mode) ? B_IS_A_DIRECTORY : B_BAD_TYPE;
        return;
    }

    BPath targetPath(target.c_str());
    BPath parent;
    if ((status = targetPath.GetParent(&parent)) != B_OK)
        return;
    folder = parent.Path();
    // Only the hidden name is shortened: 200 bytes plus two dots and eight letters make 210. The
    // target keeps its full name.
    leaf = std::string(targetPath.Leaf()).substr(0, LEAF_ROOM);
    // Any failure to open an unnamed file, not just lack of support, falls back to a named one.
    status = allowUnnamed ? file.SetToUnnamed(folder.c_str()) : B_UNSUPPORTED;
    if (status != B_OK)
        status = CreateNamed();
    if (status == B_OK && replacing && (status = file.SetPermissions(st.st_mode)) != B_OK)
        Discard();
}

// A hidden name beside the target that nothing else uses: the file itself when it is
// created, a link to the unnamed file otherwise.
template <typename Claim>
static status_t ClaimFreeName(const std::string& folder, const std::string& leaf, Claim claim, std::string* path)
{
    std::random_device random;
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Starting at B_FILE_EXISTS lets the loop begin; afterwards only a name collision earns
    // another try, and any other error ends it at once.
    status_t status = B_FILE_EXISTS;
    for (int attempt = 0; attempt < NAME_ATTEMPTS && status == B_FILE_EXISTS; attempt++) {
        std::string name = "." + leaf + ".";
        for (int i = 0; i < 8; i++)
            name += LETTERS[random() % (sizeof LETTERS - 1)];
        BPath candidate(folder.c_str(), name.c_str());
        status = claim(candidate.Path());
        if (status == B_OK)
            *path = candidate.Path();
    }
    return status;
}

status_t AtomicFile::CreateNamed()
{
    auto create
        = [this](const char* path) { return file.SetTo(path, B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS); };
    return ClaimFreeName(folder, leaf, create, &temporary);
}

status_t AtomicFile::NameUnnamed()
{
    auto link = [this](const char* path) { return file.Link(path); };
    return ClaimFreeName(folder, leaf, link, &temporary);
}

AtomicFile::~AtomicFile()
{
    if (!committed)
        Discard();
}

void AtomicFile::Discard()
{
    file.Unset();
    if (!temporary.empty())
        unlink(temporary.c_str());
    temporary.clear();
}

// Passes the count through unchanged and keeps only the first failure: 10 bytes moved of 16 wanted
// records B_IO_ERROR, a negative count its own code.
ssize_t AtomicFile::Check(ssize_t moved, size_t wanted)
{
    if (writeError == B_OK && (size_t)moved != wanted)
        writeError = moved < 0 ? (status_t)moved : B_IO_ERROR;
    return moved;
}

ssize_t AtomicFile::Read(void* buffer, size_t size)
{
    return file.Read(buffer, size);
}

ssize_t AtomicFile::Write(const void* buffer, size_t size)
{
    return Check(file.Write(buffer, size), size);
}

ssize_t AtomicFile::ReadAt(off_t position, void* buffer, size_t size)
{
    return file.ReadAt(position, buffer, size);
}

ssize_t AtomicFile::WriteAt(off_t position, const void* buffer, size_t size)
{
    return Check(file.WriteAt(position, buffer, size), size);
}

off_t AtomicFile::Seek(off_t position, uint32 seekMode)
{
    return file.Seek(position, seekMode);
}

off_t AtomicFile::Position() const
{
    return file.Position();
}

status_t AtomicFile::SetSize(off_t size)
{
    status_t result = file.SetSize(size);
    if (writeError == B_OK)
        writeError = result;
    return result;
}

status_t AtomicFile::GetSize(off_t* size) const
{
    return file.GetSize(size);
}

status_t AtomicFile::Commit()
{
    if (committed)
        return B_NOT_ALLOWED;
    status_t result = status != B_OK ? status : writeError;
    // The data must be on disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (result == B_OK)
        result = file.Sync();
    // Linux links a file only to a free name: the unnamed file gets a hidden one just
    // before it is renamed over the target.
    if (result == B_OK && temporary.empty())
        result = NameUnnamed();
    if (result == B_OK && rename(temporary.c_str(), target.c_str()) != 0)
        result = status_from_errno(errno);
    if (result != B_OK) {
        Discard();
        // Keeping the error in status makes every later Commit fail with it too.
        return status = result;
    }
    // Set before the folder sync, so that a failure there does not make the destructor discard a
    // file already in place.
    committed = true;
    temporary.clear();
    file.Unset();
    // The rename itself reaches the disk only with its folder.
    BPath folder;
    BPath(target.c_str()).GetParent(&folder);
    BDirectory directory(folder.Path());
    return directory.InitCheck() != B_OK ? directory.InitCheck() : directory.Sync();
}
