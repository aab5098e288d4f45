#pragma once

// Chooses which entries a file panel lists. Folders the filter refuses are hidden too.

#include "platform/storage/EntryRef.h"

#include <sys/stat.h>

class BNode;

class BRefFilter {
public:
    virtual ~BRefFilter() = default;
    // True to list the entry. The node is open on the entry (after following a link); the
    // MIME type is the file's type attribute, or "" without one.
    virtual bool Filter(const entry_ref* ref, BNode* node, struct stat* stat, const char* mimeType) = 0;
};
