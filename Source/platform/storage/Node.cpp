/*
 * Keeps one file descriptor and the status that describes it. Every SetTo ends in Open, which
 * closes the old node before opening the new one. Whenever status is B_OK the descriptor is open,
 * so Sync and SetPermissions test only the status.
 */
#include "platform/storage/Node.h"

#include "platform/storage/Path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BNode::BNode(const char* path)
{
    SetTo(path);
}

BNode::BNode(const entry_ref* ref)
{
    SetTo(ref);
}

BNode::BNode(const BEntry* entry)
{
    SetTo(entry);
}

BNode::~BNode()
{
    if (fd >= 0)
        close(fd);
}

// O_NONBLOCK keeps opening a named pipe from waiting for a writer.
status_t BNode::SetTo(const char* path)
{
    return Open(path, O_RDONLY | O_NONBLOCK);
}

status_t BNode::SetTo(const entry_ref* ref)
{
    return SetTo(BPath(ref).Path());
}

status_t BNode::SetTo(const BEntry* entry)
{
    return SetTo(BPath(entry).Path());
}

void BNode::Unset()
{
    if (fd >= 0)
        close(fd);
    fd = -1;
    status = B_NO_INIT;
    RewindAttrs();
}

status_t BNode::Open(const char* path, int flags)
{
    if (!path)
        return Fail(B_BAD_VALUE);
    Unset();
    // O_CLOEXEC keeps the descriptor out of programs this process executes; 0666, narrowed by the
    // umask, matters only when a file is created.
    fd = open(path, flags | O_CLOEXEC, 0666);
    status = fd >= 0 ? B_OK : status_from_errno(errno);
    return status;
}

status_t BNode::SetPermissions(mode_t permissions)
{
    if (status != B_OK)
        return status;
    return fchmod(fd, permissions & 07777) == 0 ? B_OK : status_from_errno(errno);
}

status_t BNode::Fail(status_t error)
{
    // Unset sets B_NO_INIT, so the error must be stored after it.
    Unset();
    return status = error;
}

status_t BNode::Sync()
{
    if (status != B_OK)
        return status;
    return fsync(fd) == 0 ? B_OK : status_from_errno(errno);
}
