/*
 * Two stateless switch tables that chain: an errno value becomes a status, and a status becomes
 * English text. A failed write with ENOSPC, for instance, turns into B_DEVICE_FULL and then "No
 * space left on device". Both functions accept any integer, since unlisted values fall to a
 * default, and neither reads or changes errno itself.
 */
#include "platform/support/Errors.h"

#include <cerrno>
#include <cstring>

// The result is a string literal, so it is never null, stays valid for the whole run and must not
// be freed. A new status code needs its own case here, or it will read as "Unknown error".
const char* strerror_status(int32_t status)
{
    switch (status) {
    // B_NO_ERROR is also zero, so this case covers it; a second label for it would not compile.
    case B_OK:
        return "No error";
    case B_ERROR:
        return "General error";
    case B_NO_MEMORY:
        return "Out of memory";
    case B_IO_ERROR:
        return "Input/output error";
    case B_PERMISSION_DENIED:
        return "Permission denied";
    case B_BAD_INDEX:
        return "Index out of range";
    case B_BAD_TYPE:
        return "Bad type";
    case B_BAD_VALUE:
        return "Invalid argument";
    case B_MISMATCHED_VALUES:
        return "Mismatched values";
    case B_NAME_NOT_FOUND:
        return "Name not found";
    case B_NAME_IN_USE:
        return "Name in use";
    case B_TIMED_OUT:
        return "Operation timed out";
    case B_INTERRUPTED:
        return "Interrupted";
    case B_WOULD_BLOCK:
        return "Operation would block";
    case B_CANCELED:
        return "Operation canceled";
    case B_NO_INIT:
        return "Not initialized";
    case B_BUSY:
        return "Device or resource busy";
    case B_NOT_ALLOWED:
        return "Operation not allowed";
    case B_BAD_DATA:
        return "Bad data";
    case B_UNSUPPORTED:
        return "Not supported";
    case B_BAD_SEM_ID:
        return "Bad semaphore ID";
    case B_NO_MORE_SEMS:
        return "No more semaphores";
    case B_BAD_THREAD_ID:
        return "Bad thread ID";
    case B_NO_MORE_THREADS:
        return "No more threads";
    case B_BAD_THREAD_STATE:
        return "Bad thread state";
    case B_BAD_REPLY:
        return "Bad reply";
    case B_DUPLICATE_REPLY:
        return "Duplicate reply";
    case B_MESSAGE_TO_SELF:
        return "Synchronous message sent to own looper";
    case B_BAD_HANDLER:
        return "Bad handler";
    case B_ALREADY_RUNNING:
        return "Already running";
    case B_LAUNCH_FAILED:
        return "Launch failed";
    case B_BAD_PORT_ID:
        return "Bad port ID";
    case B_FILE_ERROR:
        return "File error";
    // Two distinct codes share this text, so a caller that must tell them apart has to compare the
    // status.
    case B_FILE_NOT_FOUND:
    case B_ENTRY_NOT_FOUND:
        return "No such file or directory";
    case B_FILE_EXISTS:
        return "File exists";
    case B_NAME_TOO_LONG:
        return "File name too long";
    case B_NOT_A_DIRECTORY:
        return "Not a directory";
    case B_DIRECTORY_NOT_EMPTY:
        return "Directory not empty";
    case B_DEVICE_FULL:
        return "No space left on device";
    case B_READ_ONLY_DEVICE:
        return "Read-only file system";
    case B_IS_A_DIRECTORY:
        return "Is a directory";
    case B_LINK_LIMIT:
        return "Too many symbolic links";
    default:
        return "Unknown error";
    }
}

// Takes the positive errno value as an argument, so the caller must save errno before another call
// can overwrite it. A negated value such as -ENOMEM matches no case and gives B_ERROR.
int32_t status_from_errno(int error)
{
    switch (error) {
    case 0:
        return B_OK;
    case ENOMEM:
        return B_NO_MEMORY;
    case EIO:
        return B_IO_ERROR;
    // Both errors become one status, so the original errno cannot be recovered from it.
    case EACCES:
    case EPERM:
        return B_PERMISSION_DENIED;
    case EINVAL:
        return B_BAD_VALUE;
    case ETIMEDOUT:
        return B_TIMED_OUT;
    case EINTR:
        return B_INTERRUPTED;
    // On Linux EWOULDBLOCK has the same value, so it lands here too.
    case EAGAIN:
        return B_WOULD_BLOCK;
    case EBUSY:
        return B_BUSY;
    case ENOENT:
        return B_ENTRY_NOT_FOUND;
    case EEXIST:
        return B_FILE_EXISTS;
    case ENAMETOOLONG:
        return B_NAME_TOO_LONG;
    case ENOTDIR:
        return B_NOT_A_DIRECTORY;
    case ENOTEMPTY:
        return B_DIRECTORY_NOT_EMPTY;
    case ENOSPC:
        return B_DEVICE_FULL;
    case EROFS:
        return B_READ_ONLY_DEVICE;
    case EISDIR:
        return B_IS_A_DIRECTORY;
    case ELOOP:
        return B_LINK_LIMIT;
    case ENOTSUP:
        return B_UNSUPPORTED;
    default:
        return B_ERROR;
    }
}
