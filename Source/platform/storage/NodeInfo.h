#pragma once

// A node's file type and the application that should open it, kept in the node's
// attributes. The type is stored as user.mime_type (see Node.h).

#include "platform/storage/Node.h"

// The attribute that names the preferred application by its signature.
inline constexpr const char* B_PREFERRED_APP_ATTR = "BEOS:PREF_APP";

class BNodeInfo {
public:
    BNodeInfo() = default;
    explicit BNodeInfo(BNode* node);
    virtual ~BNodeInfo() = default;

    // The node stays the caller's and must outlive this object.
    status_t SetTo(BNode* node);
    status_t InitCheck() const { return status; }

    // type holds at least B_MIME_TYPE_LENGTH bytes.
    status_t GetType(char* type) const;
    // A valid MIME type such as "text/plain"; null removes the type.
    status_t SetType(const char* type);
    // signature holds at least B_MIME_TYPE_LENGTH bytes.
    status_t GetPreferredApp(char* signature) const;
    status_t SetPreferredApp(const char* signature);

protected:
    // A MIME string kept in an attribute: read into a buffer of B_MIME_TYPE_LENGTH bytes,
    // or written after checking that it is a well-formed type (null removes it).
    status_t ReadMimeAttr(const char* name, char* buffer) const;
    status_t WriteMimeAttr(const char* name, const char* value);
    // An attribute of the given type and at most capacity bytes, or B_BAD_DATA.
    status_t ReadAttrUpTo(const char* name, type_code type, void* buffer, size_t capacity, size_t* size) const;
    // An attribute of exactly length bytes of the given type, or B_BAD_DATA.
    status_t ReadFixedAttr(const char* name, type_code type, void* buffer, size_t length) const;
    // Writes the attribute, or removes it when data is null; a missing one is no error.
    status_t WriteAttrOrRemove(const char* name, type_code type, const void* data, size_t length);

    BNode* node = nullptr;
    status_t status = B_NO_INIT;
};
