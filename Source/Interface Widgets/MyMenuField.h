#pragma once

// A labelled menu field that sizes itself to its label and the widest of its items, in the
// menu font, and can cut long item labels to a maximum width.

#include "platform/interface/menus/MenuField.h"

class MyMenuField : public BMenuField {
public:
    // Made off screen at dummy_rect; takes over the menu and arranges itself.
    MyMenuField(const char* name, const char* label, BMenu* menu, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    explicit MyMenuField(BMessage* archive);

    static BArchivable* Instantiate(BMessage* archive);
    status_t Archive(BMessage* into, bool deep = true) const override;

    void AllAttached() override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void FrameResized(float newWidth, float newHeight) override;

    // Marks the first item of a radio menu with none marked, then sizes the field.
    void Arrange();
    // The field's width for a label and a bar of these widths.
    float WidthFrom(float labelWidth, float barWidth) const;
    // The room the bar keeps around its item's content.
    void GetWHMargins(float* width, float* height) const;
    virtual void GetMenuBarSize(float* width, float* height) const;
    void GetLabelSize(float* width, float* height) const;
    // Room for the label and the widest item the bar can show, so that choosing another
    // item never cuts its label.
    void GetPreferredSize(float* width, float* height) override;

    void SetMaxWidth(float width) { maxWidth = width; }
    // Cuts item labels that would make the field wider than its maximum width.
    void SetMaxContent();

    // Whether the bar shows the label of the menu's marked item.
    static bool ShowsMarkedLabel(BMenu* menu);

    float SpaceBetween() const { return spaceBetween; }
    bool HasMyPopUpMenu() const { return myPopUp; }

protected:
    // The widest label of the menu's items in the bar's font.
    float WidestItemLabel() const;
    void RecomputeSpaceBetween();

private:
    float maxWidth = 0;
    float spaceBetween = 4.0f;
    bool myPopUp = false;
};
