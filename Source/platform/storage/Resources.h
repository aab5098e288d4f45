#pragma once

// Resources: typed pieces of data, each found by its type code and ID. The program's own
// resources are built into it (their text sources are in resources/) rather than stored in
// a section of the program's file; BResources reads them, or any table like them, and can
// hold resources of its own that are added at run time.

#include "platform/support/SupportDefs.h"

#include <map>
#include <span>
#include <utility>
#include <vector>

// One resource of a table: its bytes belong to the table, which outlives every reader.
// Strings ('CSTR') keep their terminating zero byte in the size.
struct resource_entry {
    type_code type;
    int32 id;
    const void* data;
    size_t size;
};

// The resources built into the program. Programs that read them link orvane_resources,
// whose sources the build generates from resources/.
std::span<const resource_entry> embedded_resources();

class BResources {
public:
    BResources() = default;
    explicit BResources(std::span<const resource_entry> table);
    BResources(const BResources&) = delete;
    BResources& operator=(const BResources&) = delete;

    // Reads the resources of a table that outlives this object, in place of any held
    // before. When a table names one type and ID twice, the first entry counts.
    status_t SetTo(std::span<const resource_entry> table);

    bool HasResource(type_code type, int32 id) const;
    // The resource's bytes, which stay owned by this object until the resource is
    // replaced or removed, or null when there is no such resource.
    const void* LoadResource(type_code type, int32 id, size_t* outSize) const;

    // Adds a copy of the bytes, replacing any resource of that type and ID.
    status_t AddResource(type_code type, int32 id, const void* data, size_t length);

private:
    // An empty resource points at a zero byte, so that it is never taken for a missing one.
    struct Resource {
        const void* data = nullptr;
        size_t size = 0;
        // Bytes that were added at run time; data then points into them.
        std::vector<char> copy;
    };
    std::map<std::pair<type_code, int32>, Resource> resources;
};
