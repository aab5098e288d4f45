/*
 * Stores typed attributes as extended attributes on the node's open descriptor. XattrName maps a
 * public name to the stored one, ReadValue fetches and decodes a whole value, and ReadAttr,
 * GetAttrInfo and partial writes build on it. GetNextAttrName walks a list of names that is filled
 * on first use and dropped by successful writes and removals and by RewindAttrs, so changing an
 * attribute during a walk restarts it.
 */
#include "platform/storage/Node.h"

#include "platform/storage/StorageDefs.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <linux/limits.h>
#include <sys/xattr.h>

static constexpr const char* USER_PREFIX = "user.";
static constexpr const char* MIME_XATTR = "user.mime_type";
static constexpr size_t TYPE_CODE_SIZE = 4;

static status_t XattrStatus(int error)
{
    if (error == ENODATA)
        return B_ENTRY_NOT_FOUND;
    if (error == E2BIG || error == ERANGE)
        return B_BAD_VALUE;
    return status_from_errno(error);
}

// The extended attribute behind an attribute name. The bare name "mime_type" would land on
// the file type's own attribute, so it is refused.
static bool XattrName(const char* name, std::string* xattr)
{
    if (!name || !name[0] || strlen(name) >= (size_t)B_ATTR_NAME_LENGTH || strcmp(name, "mime_type") == 0)
        return false;
    if (strcmp(name, B_FILE_TYPE_ATTR) == 0)
        *xattr = MIME_XATTR;
    else
        *xattr = std::string(USER_PREFIX) + name;
    return true;
}

// Lowest byte first whatever the machine's byte order: 0x11223344 becomes 44 33 22 11.
static void PutTypeCode(type_code type, char* bytes)
{
    for (size_t i = 0; i < TYPE_CODE_SIZE; i++)
        bytes[i] = char(type >> (8 * i));
}

static type_code GetTypeCode(const char* bytes)
{
    type_code type = 0;
    // Going through uint8 stops a byte of 0x80 or more from being sign-extended over the higher
    // bits.
    for (size_t i = 0; i < TYPE_CODE_SIZE; i++)
        type |= type_code(uint8(bytes[i])) << (8 * i);
    return type;
}

// The whole stored value, decoded. Its size is bounded by the kernel's limit for one value.
status_t BNode::ReadValue(const char* name, type_code* type, std::vector<char>* data) const
{
    if (status != B_OK)
        return status;
    std::string xattr;
    if (!XattrName(name, &xattr))
        return B_BAD_VALUE;
    std::vector<char> raw;
    ssize_t size = -1;
    // The value can change between asking its size and reading it.
    for (int attempt = 0; attempt < 3 && size < 0; attempt++) {
        // A zero-size call only asks for the length. ERANGE from the second call means the value
        // has grown since, so the loop asks again; after three such tries the caller gets B_BUSY.
        ssize_t wanted = fgetxattr(fd, xattr.c_str(), nullptr, 0);
        if (wanted < 0)
            return XattrStatus(errno);
        raw.resize(std::min<size_t>(wanted, XATTR_SIZE_MAX));
        size = fgetxattr(fd, xattr.c_str(), raw.data(), raw.size());
        if (size < 0 && errno != ERANGE)
            return XattrStatus(errno);
    }
    if (size < 0)
        return B_BUSY;
    raw.resize(size);

    if (xattr == MIME_XATTR) {
        *type = B_MIME_STRING_TYPE;
        // The string may be stored with or without a terminator. Cutting at the first NUL and
        // adding one gives callers the same form either way: a stored text/plain reads as 11
        // bytes.
        raw.erase(std::find(raw.begin(), raw.end(), '\0'), raw.end());
        raw.push_back('\0');
        *data = std::move(raw);
        return B_OK;
    }
    if (raw.size() < TYPE_CODE_SIZE)
        return B_BAD_DATA;
    *type = GetTypeCode(raw.data());
    data->assign(raw.begin() + TYPE_CODE_SIZE, raw.end());
    return B_OK;
}

ssize_t BNode::ReadAttr(const char* name, type_code type, off_t offset, void* buffer, size_t length) const
{
    if (!buffer || offset < 0)
        return B_BAD_VALUE;
    type_code stored;
    std::vector<char> data;
    status_t result = ReadValue(name, &stored, &data);
    if (result != B_OK)
        return result;
    if (type != B_ANY_TYPE && type != stored)
        return B_BAD_TYPE;
    // Must come before the subtraction below, which would wrap around for an offset past the end.
    // With 10 bytes stored, offset 6 and length 8 copy 4 bytes, and offset 10 returns 0.
    if ((uint64)offset >= data.size())
        return 0;
    size_t count = std::min(length, data.size() - (size_t)offset);
    memcpy(buffer, data.data() + offset, count);
    return (ssize_t)count;
}

ssize_t BNode::WriteAttr(const char* name, type_code type, off_t offset, const void* buffer, size_t length)
{
    if (status != B_OK)
        return status;
    std::string xattr;
    // Bounding offset and length separately keeps their sum from overflowing further down; the
    // kernel still judges the final size, which includes the type code.
    if (!XattrName(name, &xattr) || (!buffer && length > 0) || offset < 0 || offset > XATTR_SIZE_MAX
        || length > XATTR_SIZE_MAX)
        return B_BAD_VALUE;
    const char* bytes = static_cast<const char*>(buffer);

    std::vector<char> value;
    if (xattr == MIME_XATTR) {
        if ((type != B_MIME_STRING_TYPE && type != B_STRING_TYPE) || offset != 0)
            return B_BAD_VALUE;
        // Stored without its terminator, and anything after the first NUL is dropped; the call
        // still returns the full length given.
        value.assign(bytes, std::find(bytes, bytes + length, '\0'));
    } else {
        std::vector<char> old;
        type_code oldType;
        if (offset > 0 && (ReadValue(name, &oldType, &old) != B_OK || oldType != type))
            old.clear();
        // Old bytes past the written range survive, and a gap is filled with zeros. With 10 old
        // bytes, 3 bytes at offset 4 leave the size at 10, while 3 at offset 12 make it 15 with
        // bytes 10 and 11 zero.
        old.resize(std::max<size_t>(old.size(), offset + length));
        std::copy(bytes, bytes + length, old.begin() + offset);
        value.resize(TYPE_CODE_SIZE);
        PutTypeCode(type, value.data());
        value.insert(value.end(), old.begin(), old.end());
    }
    if (fsetxattr(fd, xattr.c_str(), value.data(), value.size(), 0) != 0)
        return XattrStatus(errno);
    RewindAttrs();
    return (ssize_t)length;
}

status_t BNode::RemoveAttr(const char* name)
{
    if (status != B_OK)
        return status;
    std::string xattr;
    if (!XattrName(name, &xattr))
        return B_BAD_VALUE;
    if (fremovexattr(fd, xattr.c_str()) != 0)
        return XattrStatus(errno);
    RewindAttrs();
    return B_OK;
}

status_t BNode::GetAttrInfo(const char* name, attr_info* info) const
{
    if (!info)
        return B_BAD_VALUE;
    std::vector<char> data;
    status_t result = ReadValue(name, &info->type, &data);
    if (result == B_OK)
        info->size = (off_t)data.size();
    return result;
}

status_t BNode::GetNextAttrName(char* buffer)
{
    if (!buffer)
        return B_BAD_VALUE;
    if (status != B_OK)
        return status;
    if (!attrsListed) {
        std::vector<char> list;
        ssize_t size = -1;
        for (int attempt = 0; attempt < 3 && size < 0; attempt++) {
            ssize_t wanted = flistxattr(fd, nullptr, 0);
            if (wanted < 0)
                return XattrStatus(errno);
            list.resize(std::min<size_t>(wanted, XATTR_LIST_MAX));
            size = flistxattr(fd, list.data(), list.size());
            if (size < 0 && errno != ERANGE)
                return XattrStatus(errno);
        }
        if (size < 0)
            return B_BUSY;
        list.resize(size);
        list.push_back('\0');
        attrNames.clear();
        size_t prefixLength = strlen(USER_PREFIX);
        // The names come one after another, each ended by a NUL, so the step skips a name and its
        // terminator. Names outside the user namespace are passed over, as are those too long for
        // the caller's buffer, which keeps the strcpy below within B_ATTR_NAME_LENGTH bytes.
        for (const char* name = list.data(); name < list.data() + size; name += strlen(name) + 1) {
            if (strcmp(name, MIME_XATTR) == 0)
                attrNames.emplace_back(B_FILE_TYPE_ATTR);
            else if (strncmp(name, USER_PREFIX, prefixLength) == 0
                && strlen(name + prefixLength) < (size_t)B_ATTR_NAME_LENGTH)
                attrNames.emplace_back(name + prefixLength);
        }
        attrsListed = true;
        nextAttr = 0;
    }
    if (nextAttr >= attrNames.size())
        return B_ENTRY_NOT_FOUND;
    strcpy(buffer, attrNames[nextAttr++].c_str());
    return B_OK;
}

status_t BNode::RewindAttrs()
{
    attrNames.clear();
    nextAttr = 0;
    attrsListed = false;
    return status;
}
