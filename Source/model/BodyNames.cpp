/*
 * Loads the names into one vector and answers lookups by index. BodyName's pointers lead into the
 * stored strings, so none should be kept across another Read.
 */
#include "model/BodyNames.h"

#include "model/ResourceText.h"

void BodyNames::Read(const BResources* resources)
{
    names.clear();
    names.reserve(BODY_NAMES_COUNT_EST);
    ReadResourceTexts(resources, 0, MAX_BODY_NAMES_COUNT, [this](long, const BString& name) { names.push_back(name); });
}

const char* BodyNames::BodyName(long index) const
{
    return index >= 0 && index < CountNames() ? names[(size_t)index].String() : nullptr;
}
