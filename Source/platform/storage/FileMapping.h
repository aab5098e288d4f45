#pragma once

// A file's bytes mapped read-only into memory: reading a large document then costs no
// copy of the file beside the page cache that holds it anyway. The mapping ends with this
// object; the file may be closed before. Our own saves replace a file by renaming a new
// one over it, which leaves a mapping of the old one whole; should another program cut
// the very file short while it is mapped, the pages past its new end read as zeros and
// the mapping says it is damaged, so the reader must ask once it is done.

#include "platform/storage/File.h"
#include "platform/storage/MappingFaultGuard.h"

#include <optional>

class FileMapping {
public:
    // Maps the first size bytes of an open file; an empty size maps nothing and succeeds.
    // B_BUSY when too many mappings are open at once to guard another.
    FileMapping(const BFile& file, size_t size);
    ~FileMapping();
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    status_t InitCheck() const { return status; }
    const char* Data() const { return static_cast<const char*>(address); }
    size_t Size() const { return size; }
    // Whether the file was cut short under the mapping and some of Data() are zeros in
    // place of what it held.
    bool Damaged() const { return guard && guard->Damaged(); }

private:
    void* address = nullptr;
    size_t size = 0;
    status_t status = B_NO_INIT;
    std::optional<MappingFaultGuard> guard;
};
