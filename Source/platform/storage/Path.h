#pragma once

// An absolute path in its plain form: no ".", "..", repeated or trailing slashes. A relative
// path is taken against the current folder when it is set.

#include "platform/storage/EntryRef.h"
#include "platform/support/SupportDefs.h"

#include <string>

class BEntry;

class BPath {
public:
    BPath() = default;
    // The path, with leaf appended when given. normalize also resolves symbolic links in the
    // folder part, which must then exist.
    BPath(const char* path, const char* leaf = nullptr, bool normalize = false);
    explicit BPath(const BEntry* entry);
    explicit BPath(const entry_ref* ref);

    status_t InitCheck() const { return status; }
    status_t SetTo(const char* path, const char* leaf = nullptr, bool normalize = false);
    status_t SetTo(const BEntry* entry);
    status_t SetTo(const entry_ref* ref);
    void Unset();

    // Adds a relative path below this one.
    status_t Append(const char* path, bool normalize = false);

    // Null while the path is not set.
    const char* Path() const;
    // The last component; "" for the root folder.
    const char* Leaf() const;
    status_t GetParent(BPath* parent) const;
    // The folder and leaf that name this path in messages.
    status_t GetRef(entry_ref* ref) const;

    bool operator==(const BPath& other) const;
    bool operator==(const char* other) const;

private:
    std::string path;
    status_t status = B_NO_INIT;
};
