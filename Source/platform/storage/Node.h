#pragma once

// An open file, folder or other node, and its attributes. Attributes are Linux extended
// attributes in the "user." namespace: the value starts with the attribute's type code
// (four bytes, little-endian), then its data. The file type is the exception: it is kept
// as user.mime_type holding the plain MIME string, where the desktop's file managers look
// for it. Where the file system refuses extended attributes the calls return its status
// (B_UNSUPPORTED or B_PERMISSION_DENIED) and the node is otherwise usable.

#include "platform/storage/EntryRef.h"
#include "platform/support/SupportDefs.h"

#include <string>
#include <sys/types.h>
#include <vector>

class BEntry;

// The attribute that holds a file's MIME type.
inline constexpr const char* B_FILE_TYPE_ATTR = "BEOS:TYPE";

struct attr_info {
    type_code type;
    off_t size;
};

class BNode {
public:
    BNode() = default;
    explicit BNode(const char* path);
    explicit BNode(const entry_ref* ref);
    explicit BNode(const BEntry* entry);
    virtual ~BNode();
    BNode(const BNode&) = delete;
    BNode& operator=(const BNode&) = delete;

    status_t InitCheck() const { return status; }
    status_t SetTo(const char* path);
    status_t SetTo(const entry_ref* ref);
    status_t SetTo(const BEntry* entry);
    virtual void Unset();

    // Flushes the node's data and attributes to the device.
    status_t Sync();
    // The node's permission bits (the lowest twelve of the mode).
    status_t SetPermissions(mode_t permissions);

    // Reads from offset into buffer; the number of bytes read or a negative status. type
    // must match the stored type unless it is B_ANY_TYPE.
    ssize_t ReadAttr(const char* name, type_code type, off_t offset, void* buffer, size_t length) const;
    // Offset 0 replaces the attribute; a larger offset keeps the bytes before it.
    ssize_t WriteAttr(const char* name, type_code type, off_t offset, const void* buffer, size_t length);
    status_t RemoveAttr(const char* name);
    status_t GetAttrInfo(const char* name, attr_info* info) const;
    // buffer holds at least B_ATTR_NAME_LENGTH bytes; B_ENTRY_NOT_FOUND after the last name.
    status_t GetNextAttrName(char* buffer);
    status_t RewindAttrs();

protected:
    // Maps the node's file without a descriptor of its own.
    friend class FileMapping;

    // Opens path with the given open(2) flags; the node then owns the descriptor.
    status_t Open(const char* path, int flags);
    // Closes the node and keeps error as what InitCheck reports.
    status_t Fail(status_t error);
    int Descriptor() const { return fd; }

private:
    status_t ReadValue(const char* name, type_code* type, std::vector<char>* data) const;

    int fd = -1;
    status_t status = B_NO_INIT;
    std::vector<std::string> attrNames;
    size_t nextAttr = 0;
    bool attrsListed = false;
};
