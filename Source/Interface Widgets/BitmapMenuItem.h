#pragma once

// A menu item that opens a submenu and shows a picture in place of a label: the
// application menu's icon.

#include "platform/interface/menus/MenuItem.h"

#include <memory>

class BBitmap;

class BitmapMenuItem : public BMenuItem {
public:
    // Takes over the bitmap and the submenu.
    BitmapMenuItem(BBitmap* bitmap, BMenu* submenu);
    explicit BitmapMenuItem(BMessage* archive);
    ~BitmapMenuItem() override;

    static BArchivable* Instantiate(BMessage* archive);
    status_t Archive(BMessage* into, bool deep = true) const override;

    const BBitmap* Bitmap() const { return bitmap.get(); }

protected:
    void GetContentSize(float* width, float* height) override;
    void DrawContent() override;

private:
    std::unique_ptr<BBitmap> bitmap;
};
