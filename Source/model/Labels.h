#pragma once

// The interface labels: every text that the user sees is looked up by its number.

#include "platform/storage/Resources.h"
#include "platform/support/String.h"

#include <map>

class Labels {
public:
    // Reads every group of labels, the groups that start at each hundred from 1500 to 3200.
    void AddAllLabels(const BResources* resources);
    // Reads one group from its first ID upward; a missing ID ends the group, so the IDs
    // after a gap are not read.
    void AddLabels(const BResources* resources, long firstID);

    // The label's text, or null when there is none.
    const char* InterfaceLabel(long id) const;

private:
    std::map<long, BString> labels;
};
