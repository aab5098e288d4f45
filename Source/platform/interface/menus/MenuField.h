#pragma once

// A label and, right of the divider, a one-item menu bar whose item opens a menu (usually
// a pop-up menu that shows its marked item's label in the bar). The field owns the bar,
// the bar its item and the item the menu. A press in the field right of the divider, or
// Space, Enter or the down arrow while it has the focus, opens the menu.

#include "platform/interface/View.h"

#include <string>

class BMenu;
class BMenuBar;
class BMenuItem;

class BMenuField : public BView {
public:
    // Takes over the menu (a null menu gets an empty pop-up menu).
    BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    // From an archive: the view's fields, the label, the divider, the alignment, the
    // enabled state and the menu.
    explicit BMenuField(BMessage* archive);

    static BArchivable* Instantiate(BMessage* archive);
    status_t Archive(BMessage* into, bool deep = true) const override;

    // Takes the parent's view colour.
    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void MakeFocus(bool focus = true) override;
    // The bar fits its item again within the new width.
    void FrameResized(float newWidth, float newHeight) override;
    void WindowActivated(bool active) override;
    // The label, the divider's gap and the bar at its preferred size, with the frame
    // drawn around the bar.
    void GetPreferredSize(float* width, float* height) override;

    BMenu* Menu() const;
    BMenuBar* MenuBar() const { return bar; }
    // The bar's item, from which the menu hangs.
    BMenuItem* MenuItem() const;

    virtual void SetLabel(const char* label);
    const char* Label() const { return label.c_str(); }
    // Disables the menu too; the field is then left out of keyboard navigation.
    virtual void SetEnabled(bool enabled);
    // False also while the menu is disabled.
    bool IsEnabled() const;
    virtual void SetAlignment(alignment label);
    alignment Alignment() const { return labelAlignment; }
    // The x in the field's coordinates where the label ends; the bar starts just right of it.
    virtual void SetDivider(float position);
    float Divider() const { return divider; }

private:
    void Init(const char* label, BMenu* menu);
    BRect FrameAroundBar() const;

    std::string label;
    BMenuBar* bar = nullptr;
    float divider = 0;
    alignment labelAlignment = B_ALIGN_LEFT;
    bool enabled = true;
    bool navigable = false;
};
