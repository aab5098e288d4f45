/*
 * Reads and writes a node's MIME type and preferred application on a borrowed BNode. The public
 * calls go through ReadMimeAttr and WriteMimeAttr, which check the form of the string and leave
 * type, size and removal to ReadAttrUpTo and WriteAttrOrRemove. SetTo must succeed first, as its
 * status guards the node pointer.
 */
#include "platform/storage/NodeInfo.h"

#include "platform/storage/StorageDefs.h"

#include <cstring>

// type "/" subtype, each a run of printable ASCII without blanks or the separators that
// MIME reserves.
static bool IsValidMimeType(const char* type)
{
    size_t length = strlen(type);
    const char* slash = strchr(type, '/');
    // Exactly one slash with text on both sides: text/plain passes, while text, text/ and a/b/c
    // are refused. The length limit leaves room for the terminator.
    if (length >= (size_t)B_MIME_TYPE_LENGTH || !slash || slash == type || slash[1] == '\0' || strchr(slash + 1, '/'))
        return false;
    for (const char* c = type; *c; c++) {
        // Bytes of 0x80 and above fail whether char is signed or not: as negative values they are
        // below the blank, otherwise they exceed 0x7f.
        if (c != slash && (*c <= ' ' || *c >= 0x7f || strchr("()<>@,;:\\\"[]?=", *c)))
            return false;
    }
    return true;
}

BNodeInfo::BNodeInfo(BNode* node)
{
    SetTo(node);
}

status_t BNodeInfo::SetTo(BNode* newNode)
{
    node = nullptr;
    if (!newNode)
        return status = B_BAD_VALUE;
    if (newNode->InitCheck() != B_OK)
        return status = newNode->InitCheck();
    node = newNode;
    return status = B_OK;
}

status_t BNodeInfo::ReadAttrUpTo(const char* name, type_code type, void* buffer, size_t capacity, size_t* size) const
{
    if (!buffer)
        return B_BAD_VALUE;
    if (status != B_OK)
        return status;
    attr_info info;
    status_t result = node->GetAttrInfo(name, &info);
    if (result != B_OK)
        return result;
    // Checked before reading because ReadAttr would cut a longer value short and report success.
    if (info.type != type || (uint64)info.size > capacity)
        return B_BAD_DATA;
    ssize_t read = node->ReadAttr(name, type, 0, buffer, capacity);
    if (read < 0)
        return (status_t)read;
    *size = (size_t)read;
    return B_OK;
}

status_t BNodeInfo::ReadMimeAttr(const char* name, char* buffer) const
{
    size_t size;
    status_t result = ReadAttrUpTo(name, B_MIME_STRING_TYPE, buffer, B_MIME_TYPE_LENGTH, &size);
    // The size test has to come first, as size - 1 would wrap around for an empty value.
    if (result == B_OK && (size == 0 || buffer[size - 1] != '\0'))
        return B_BAD_DATA;
    return result;
}

status_t BNodeInfo::WriteMimeAttr(const char* name, const char* value)
{
    if (value && !IsValidMimeType(value))
        return B_BAD_VALUE;
    // The terminator is written too, since ReadMimeAttr refuses a value without one.
    return WriteAttrOrRemove(name, B_MIME_STRING_TYPE, value, value ? strlen(value) + 1 : 0);
}

status_t BNodeInfo::ReadFixedAttr(const char* name, type_code type, void* buffer, size_t length) const
{
    size_t size;
    status_t result = ReadAttrUpTo(name, type, buffer, length, &size);
    // ReadAttrUpTo has already refused longer values, so this catches the shorter ones.
    return result == B_OK && size != length ? B_BAD_DATA : result;
}

status_t BNodeInfo::WriteAttrOrRemove(const char* name, type_code type, const void* data, size_t length)
{
    if (status != B_OK)
        return status;
    if (!data) {
        status_t result = node->RemoveAttr(name);
        return result == B_ENTRY_NOT_FOUND ? B_OK : result;
    }
    ssize_t written = node->WriteAttr(name, type, 0, data, length);
    return written < 0 ? (status_t)written : B_OK;
}

status_t BNodeInfo::GetType(char* type) const
{
    return ReadMimeAttr(B_FILE_TYPE_ATTR, type);
}

status_t BNodeInfo::SetType(const char* type)
{
    return WriteMimeAttr(B_FILE_TYPE_ATTR, type);
}

status_t BNodeInfo::GetPreferredApp(char* signature) const
{
    return ReadMimeAttr(B_PREFERRED_APP_ATTR, signature);
}

status_t BNodeInfo::SetPreferredApp(const char* signature)
{
    return WriteMimeAttr(B_PREFERRED_APP_ATTR, signature);
}
