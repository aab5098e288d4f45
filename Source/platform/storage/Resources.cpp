/*
 * Keeps a sorted map from type code and ID to bytes. SetTo fills it with pointers into the
 * caller's table, AddResource stores copies of its own, and the lookups treat both alike.
 */
#include "platform/storage/Resources.h"

BResources::BResources(std::span<const resource_entry> table)
{
    SetTo(table);
}

status_t BResources::SetTo(std::span<const resource_entry> table)
{
    resources.clear();
    for (const resource_entry& entry : table) {
        if (entry.data == nullptr && entry.size > 0)
            return B_BAD_VALUE;
        // try_emplace leaves an existing key alone, so the first of two entries with one type and
        // ID wins.
        resources.try_emplace({ entry.type, entry.id }, Resource { entry.size ? entry.data : "", entry.size, {} });
    }
    return B_OK;
}

bool BResources::HasResource(type_code type, int32 id) const
{
    return resources.count({ type, id }) > 0;
}

const void* BResources::LoadResource(type_code type, int32 id, size_t* outSize) const
{
    auto found = resources.find({ type, id });
    if (found == resources.end())
        return nullptr;
    if (outSize)
        *outSize = found->second.size;
    return found->second.data;
}

status_t BResources::AddResource(type_code type, int32 id, const void* data, size_t length)
{
    if (data == nullptr && length > 0)
        return B_BAD_VALUE;
    const char* bytes = static_cast<const char*>(data);
    Resource& resource = resources[{ type, id }];
    resource.copy.assign(bytes, bytes + length);
    // Taken after the assign, which may move the vector's storage.
    resource.data = length ? resource.copy.data() : "";
    resource.size = length;
    return B_OK;
}
