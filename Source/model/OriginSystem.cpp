/*
 * Builds the shared origin during static initialisation, naming it from the embedded resources; a
 * missing label leaves the name empty.
 */
#include "model/OriginSystem.h"

#include "model/ResourceText.h"

namespace {

constexpr long ORIGIN_LABEL = 2114;

BString OriginName()
{
    BResources resources(embedded_resources());
    BString name;
    LoadResourceText(&resources, ORIGIN_LABEL, &name);
    return name;
}

} // namespace

Body ORIGIN_SYSTEM(OriginName(), ORIGIN_SYSTEM_ID, { 0, 0, 0, 255 }, { 0, 0, 0, 255 }, NULL_SYSTEM_ID);
