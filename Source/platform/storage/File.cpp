/*
 * Opens regular files on the descriptor that BNode owns and moves bytes through it. The SetTo
 * forms for refs, entries and folders all reduce to a path, and the path form turns the mode into
 * open flags, opens, checks the node's kind and only then records the mode. The transfer methods
 * ask CheckAccess first and then hand one system call to TransferAll, which repeats it. Read and
 * Write share the descriptor's position with Seek, while ReadAt and WriteAt leave it alone.
 */
#include "platform/storage/File.h"

#include "platform/storage/Entry.h"
#include "platform/storage/Path.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

static constexpr uint32 KNOWN_MODE_BITS
    = B_ACCESS_MODE_MASK | B_FAIL_IF_EXISTS | B_CREATE_FILE | B_ERASE_FILE | B_OPEN_AT_END;

// Translates the mode bits, refusing unknown ones and the access value 3, which names no mode.
// B_READ_WRITE | B_CREATE_FILE, 0x0202, becomes O_RDWR | O_CREAT. B_OPEN_AT_END adds no flag here,
// since SetTo seeks once after opening.
static bool OpenFlags(uint32 openMode, int* flags)
{
    if ((openMode & ~KNOWN_MODE_BITS) != 0)
        return false;
    switch (openMode & B_ACCESS_MODE_MASK) {
    case B_READ_ONLY:
        *flags = O_RDONLY;
        break;
    case B_WRITE_ONLY:
        *flags = O_WRONLY;
        break;
    case B_READ_WRITE:
        *flags = O_RDWR;
        break;
    default:
        return false;
    }
    if (openMode & B_CREATE_FILE)
        *flags |= O_CREAT;
    // O_EXCL is defined only together with O_CREAT, so this bit creates the file even without
    // B_CREATE_FILE.
    if (openMode & B_FAIL_IF_EXISTS)
        *flags |= O_CREAT | O_EXCL;
    if (openMode & B_ERASE_FILE)
        *flags |= O_TRUNC;
    // Opening without waiting on a named pipe; the descriptor blocks again once it is known
    // to be a regular file.
    *flags |= O_NONBLOCK;
    return true;
}

BFile::BFile(const char* path, uint32 openMode)
{
    SetTo(path, openMode);
}

BFile::BFile(const entry_ref* ref, uint32 openMode)
{
    SetTo(ref, openMode);
}

BFile::BFile(const BEntry* entry, uint32 openMode)
{
    SetTo(entry, openMode);
}

BFile::BFile(const BDirectory* dir, const char* path, uint32 openMode)
{
    SetTo(dir, path, openMode);
}

status_t BFile::SetTo(const char* path, uint32 openMode)
{
    int flags;
    if (!OpenFlags(openMode, &flags))
        return Fail(B_BAD_VALUE);
    status_t result = Open(path, flags);
    if (result != B_OK)
        return result;
    // The kind is checked on the open descriptor, so renaming the path in between cannot change
    // the answer.
    struct stat st;
    if (fstat(Descriptor(), &st) != 0)
        result = status_from_errno(errno);
    else if (S_ISDIR(st.st_mode))
        result = B_IS_A_DIRECTORY;
    else if (!S_ISREG(st.st_mode))
        result = B_BAD_TYPE;
    else if (fcntl(Descriptor(), F_SETFL, fcntl(Descriptor(), F_GETFL) & ~O_NONBLOCK) != 0)
        result = status_from_errno(errno);
    else if ((openMode & B_OPEN_AT_END) && lseek(Descriptor(), 0, SEEK_END) < 0)
        result = status_from_errno(errno);
    if (result != B_OK)
        return Fail(result);
    // Open has reset mode to 0 through the virtual Unset, so a failure above leaves it at 0.
    mode = openMode;
    return B_OK;
}

status_t BFile::SetToUnnamed(const char* folder)
{
    // O_TMPFILE without O_EXCL is what lets Link give the file a name later.
    status_t result = Open(folder, O_TMPFILE | O_RDWR);
    // Without the flag an old kernel opens the folder itself, which refuses writing.
    if (result == B_UNSUPPORTED || result == B_IS_A_DIRECTORY || result == B_BAD_VALUE)
        return Fail(B_UNSUPPORTED);
    if (result != B_OK)
        return result;
    mode = B_READ_WRITE;
    return B_OK;
}

status_t BFile::Link(const char* path) const
{
    if (InitCheck() != B_OK)
        return InitCheck();
    if (path == nullptr)
        return B_BAD_VALUE;
    // For descriptor 7 this is /proc/self/fd/7, a symbolic link; AT_SYMLINK_FOLLOW makes linkat
    // name the file behind it instead of the link itself.
    std::string self = "/proc/self/fd/" + std::to_string(Descriptor());
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path, AT_SYMLINK_FOLLOW) == 0)
        return B_OK;
    // Without /proc only a privileged process can name a descriptor.
    if (errno == ENOENT && linkat(Descriptor(), "", AT_FDCWD, path, AT_EMPTY_PATH) == 0)
        return B_OK;
    return status_from_errno(errno);
}

status_t BFile::SetTo(const entry_ref* ref, uint32 openMode)
{
    // An unset BPath gives a null path, which Open answers with B_BAD_VALUE.
    return SetTo(BPath(ref).Path(), openMode);
}

status_t BFile::SetTo(const BEntry* entry, uint32 openMode)
{
    return SetTo(BPath(entry).Path(), openMode);
}

status_t BFile::SetTo(const BDirectory* dir, const char* path, uint32 openMode)
{
    BEntry entry(dir, path);
    return SetTo(&entry, openMode);
}

void BFile::Unset()
{
    BNode::Unset();
    mode = 0;
}

bool BFile::IsReadable() const
{
    // mode is 0 both for B_READ_ONLY and after Unset, so InitCheck has to rule out a closed file
    // first.
    return InitCheck() == B_OK && (mode & B_ACCESS_MODE_MASK) != B_WRITE_ONLY;
}

bool BFile::IsWritable() const
{
    return InitCheck() == B_OK && (mode & B_ACCESS_MODE_MASK) != B_READ_ONLY;
}

// Loops over short transfers and interruptions; transfer(buffer, count, done) moves one piece.
template <typename Buffer, typename Transfer>
static ssize_t TransferAll(Buffer buffer, size_t size, Transfer transfer)
{
    size_t done = 0;
    while (done < size) {
        ssize_t moved = transfer(buffer + done, size - done, (off_t)done);
        if (moved < 0 && errno == EINTR)
            continue;
        // An error after some progress gives way to the count: if 4096 of 10000 bytes went through
        // before it, the caller gets 4096 and meets the error, if it lasts, on the next call.
        if (moved < 0)
            return done > 0 ? (ssize_t)done : status_from_errno(errno);
        if (moved == 0)
            break;
        done += moved;
    }
    return (ssize_t)done;
}

// A closed file gives its own status, the wrong direction B_NOT_ALLOWED, and a null buffer
// B_BAD_VALUE, even for a size of 0.
status_t BFile::CheckAccess(bool write, const void* buffer) const
{
    if (InitCheck() != B_OK)
        return InitCheck();
    if (!(write ? IsWritable() : IsReadable()))
        return B_NOT_ALLOWED;
    return buffer ? B_OK : B_BAD_VALUE;
}

ssize_t BFile::Read(void* buffer, size_t size)
{
    status_t result = CheckAccess(false, buffer);
    if (result != B_OK)
        return result;
    int fd = Descriptor();
    return TransferAll(
        static_cast<char*>(buffer), size, [fd](char* to, size_t count, off_t) { return read(fd, to, count); });
}

ssize_t BFile::Write(const void* buffer, size_t size)
{
    status_t result = CheckAccess(true, buffer);
    if (result != B_OK)
        return result;
    int fd = Descriptor();
    return TransferAll(static_cast<const char*>(buffer), size,
        [fd](const char* from, size_t count, off_t) { return write(fd, from, count); });
}

ssize_t BFile::ReadAt(off_t position, void* buffer, size_t size)
{
    status_t result = position < 0 ? B_BAD_VALUE : CheckAccess(false, buffer);
    if (result != B_OK)
        return result;
    int fd = Descriptor();
    // done moves the offset along with the buffer: at position 100, after 30 bytes, the next pread
    // starts at 130.
    return TransferAll(static_cast<char*>(buffer), size,
        [fd, position](char* to, size_t count, off_t done) { return pread(fd, to, count, position + done); });
}

ssize_t BFile::WriteAt(off_t position, const void* buffer, size_t size)
{
    status_t result = position < 0 ? B_BAD_VALUE : CheckAccess(true, buffer);
    if (result != B_OK)
        return result;
    int fd = Descriptor();
    return TransferAll(
        static_cast<const char*>(buffer), size, [fd, position](const char* from, size_t count, off_t done) {
            return pwrite(fd, from, count, position + done);
        });
}

off_t BFile::Seek(off_t position, uint32 seekMode)
{
    if (InitCheck() != B_OK)
        return InitCheck();
    // Linux lseek also knows SEEK_DATA and SEEK_HOLE; these are refused here.
    if (seekMode != SEEK_SET && seekMode != SEEK_CUR && seekMode != SEEK_END)
        return B_BAD_VALUE;
    off_t result = lseek(Descriptor(), position, (int)seekMode);
    return result < 0 ? status_from_errno(errno) : result;
}

off_t BFile::Position() const
{
    if (InitCheck() != B_OK)
        return InitCheck();
    off_t result = lseek(Descriptor(), 0, SEEK_CUR);
    return result < 0 ? status_from_errno(errno) : result;
}

status_t BFile::SetSize(off_t size)
{
    // There is no buffer to check, so this serves as a non-null pointer that passes the last test
    // of CheckAccess.
    status_t result = size < 0 ? B_BAD_VALUE : CheckAccess(true, this);
    if (result != B_OK)
        return result;
    return ftruncate(Descriptor(), size) == 0 ? B_OK : status_from_errno(errno);
}

status_t BFile::GetSize(off_t* size) const
{
    if (!size)
        return B_BAD_VALUE;
    if (InitCheck() != B_OK)
        return InitCheck();
    struct stat st;
    if (fstat(Descriptor(), &st) != 0)
        return status_from_errno(errno);
    *size = st.st_size;
    return B_OK;
}
