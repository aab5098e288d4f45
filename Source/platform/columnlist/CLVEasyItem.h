#pragma once

// A row that shows a line of text in each column, cut with "…" when the column is too
// narrow, and a highlight while selected.

#include "platform/columnlist/CLVListItem.h"
#include "platform/support/GraphicsDefs.h"

#include <string>
#include <vector>

class CLVEasyItem : public CLVListItem {
public:
    using CLVListItem::CLVListItem;

    // The text of the column with that index.
    void SetColumnContent(int32 column, const char* text);
    const char* GetColumnContent(int32 column) const;

    void DrawItemColumn(BView* owner, BRect itemColumnRect, int32 column, bool complete) override;
    void Update(BView* owner, const BFont* font) override;

private:
    std::vector<std::string> texts;
    float baselineOffset = 0;
};
