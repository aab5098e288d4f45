/*
 * Fills a map from numbered text resources and answers lookups from it.
 */
#include "model/Labels.h"

#include "model/ResourceText.h"

#include <limits>

void Labels::AddAllLabels(const BResources* resources)
{
    // A group without a gap runs on into the next, whose texts are then stored again under the
    // same numbers.
    for (long first = 1500; first <= 3200; first += 100)
        AddLabels(resources, first);
}

void Labels::AddLabels(const BResources* resources, long firstID)
{
    ReadResourceTexts(resources, firstID, std::numeric_limits<long>::max(),
        [this](long id, const BString& text) { labels[id] = text; });
}

const char* Labels::InterfaceLabel(long id) const
{
    auto found = labels.find(id);
    // The text belongs to the map, so the pointer holds only until that label is read again or the
    // map goes.
    return found == labels.end() ? nullptr : found->second.String();
}
