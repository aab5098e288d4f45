/*
 * Copies a string resource into a BString; null resources count as a missing text, and the size is
 * capped to fit a 32-bit length.
 */
#include "model/ResourceText.h"

#include <algorithm>
#include <cstdint>

bool LoadResourceText(const BResources* resources, long id, BString* text)
{
    size_t size = 0;
    const void* data = resources ? resources->LoadResource(B_STRING_TYPE, (int32)id, &size) : nullptr;
    if (data == nullptr)
        return false;
    text->SetTo(static_cast<const char*>(data), (int32)std::min<size_t>(size, INT32_MAX));
    return true;
}
