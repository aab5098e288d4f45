#pragma once

// A menu field whose bar shows the chosen item's abbreviation ("km" for "Kilometers"),
// and stands at the field's left, centre or right.

#include "Interface Widgets/MyMenuField.h"
#include "platform/app/Messenger.h"

class BLooper;

class AbbreviatedMenuField : public MyMenuField {
public:
    // The message an abbreviated item posts to its field when the bar's label changed.
    static constexpr uint32 PLACE_MENU_BAR = 'mbls';

    AbbreviatedMenuField(const char* name, const char* label, BMenu* menu,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE,
        alignment barAlignment = B_ALIGN_LEFT);
    explicit AbbreviatedMenuField(BMessage* archive);

    static BArchivable* Instantiate(BMessage* archive);
    status_t Archive(BMessage* into, bool deep = true) const override;

    void MessageReceived(BMessage* message) override;
    void FrameResized(float newWidth, float newHeight) override;
    // As wide as the widest abbreviation.
    void GetMenuBarSize(float* width, float* height) const override;

    void PlaceMenuBar();
    void SetAlignment(alignment label, alignment bar);
    void SetAlignment(alignment label) override;
    void GetAlignment(alignment* label, alignment* bar) const;

    status_t SetTargetForItems(BMessenger messenger);
    status_t SetTargetForItems(BHandler* target);
    // An item of the menu, as MyPopUpMenu::AddItem makes it.
    bool AddItem(uint32 what, const char* label, BLooper* target, char shortcut);
    bool AddItem(BMenuItem* item);

private:
    alignment barAlignment = B_ALIGN_LEFT;
};
