/*
 * Checks how bitmaps lay out their pixels, survive archiving, take drawing from a child view and
 * convert colours to the system palette. Bad sizes or colour spaces show up in InitCheck, while an
 * archive whose fields contradict each other gives no object at all.
 */
#include "platform/interface/Bitmap.h"
#include "platform/app/Message.h"
#include "platform/interface/View.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Steps down by BytesPerRow rather than by width, then masks off the top byte so that only the
// red, green and blue values are compared.
uint32 PixelAt(const BBitmap& bitmap, int32 x, int32 y)
{
    return reinterpret_cast<const uint32*>(static_cast<const uint8*>(bitmap.Bits()) + y * bitmap.BytesPerRow())[x]
        & 0xffffff;
}

TEST(Bitmap, SizesAndColourSpaces)
{
    BBitmap rgb(BRect(0, 0, 99, 49), B_RGB32);
    ASSERT_EQ(rgb.InitCheck(), B_OK);
    // BRect edges are inclusive, so 0 to 99 is 100 pixels, and at 4 bytes each a row takes 400
    // bytes.
    EXPECT_EQ(rgb.BytesPerRow(), 400);
    EXPECT_EQ(rgb.BitsLength(), 400 * 50);
    EXPECT_EQ(rgb.ColorSpace(), B_RGB32);
    BBitmap icon(BRect(0, 0, 15, 15), B_CMAP8);
    ASSERT_EQ(icon.InitCheck(), B_OK);
    EXPECT_EQ(icon.BytesPerRow(), 16);
    EXPECT_EQ(icon.BitsLength(), 256);

    for (BRect bad : { BRect(0, 0, -1, 5), BRect(0, 0, 1e9f, 1e9f), BRect(0, 0, NAN, 4) }) {
        BBitmap invalid(bad, B_RGB32);
        EXPECT_EQ(invalid.InitCheck(), B_BAD_VALUE);
        EXPECT_EQ(invalid.Bits(), nullptr);
        EXPECT_EQ(invalid.BitsLength(), 0);
    }
    EXPECT_EQ(BBitmap(BRect(0, 0, 3, 3), (color_space)12345).InitCheck(), B_BAD_VALUE);
    // Views draw only into 32-bit pixels.
    EXPECT_EQ(BBitmap(BRect(0, 0, 3, 3), B_CMAP8, true).InitCheck(), B_BAD_VALUE);
}

TEST(Bitmap, ArchivesAndRebuildsItsPixels)
{
    BBitmap icon(BRect(0, 0, 15, 15), B_CMAP8);
    uint8* bits = static_cast<uint8*>(icon.Bits());
    // Since 7 and 256 share no factor, the 256 bytes all differ, and a byte that lands in the
    // wrong place shows.
    for (int32 i = 0; i < icon.BitsLength(); i++)
        bits[i] = (uint8)(i * 7);
    BMessage archive;
    ASSERT_EQ(icon.Archive(&archive), B_OK);
    EXPECT_EQ(archive.what, (uint32)'ARCV');
    std::unique_ptr<BArchivable> rebuilt(instantiate_object(&archive));
    auto* copy = dynamic_cast<BBitmap*>(rebuilt.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Bounds(), icon.Bounds());
    EXPECT_EQ(copy->ColorSpace(), B_CMAP8);
    EXPECT_EQ(std::memcmp(copy->Bits(), icon.Bits(), (size_t)icon.BitsLength()), 0);
}

TEST(Bitmap, RefusesArchivesThatDoNotAddUp)
{
    BBitmap icon(BRect(0, 0, 15, 15), B_CMAP8);
    BMessage good;
    ASSERT_EQ(icon.Archive(&good), B_OK);
    // Each case changes one field in a fresh copy of a good archive, so a null result has a single
    // cause.
    auto withField = [&](auto change) {
        BMessage archive(good);
        change(archive);
        return std::unique_ptr<BArchivable>(BBitmap::Instantiate(&archive));
    };
    EXPECT_EQ(withField([](BMessage& m) { m.RemoveName("_data"); }), nullptr);
    // The right edge of 16 makes 17 columns, too many for the archived 16 bytes per row.
    EXPECT_EQ(withField([](BMessage& m) { m.ReplaceRect("_frame", BRect(0, 0, 16, 15)); }), nullptr);
    EXPECT_EQ(withField([](BMessage& m) { m.ReplaceRect("_frame", BRect(0, 0, 3e6f, 3e6f)); }), nullptr);
    EXPECT_EQ(withField([](BMessage& m) { m.ReplaceInt32("_rowbytes", 4); }), nullptr);
    EXPECT_EQ(withField([](BMessage& m) { m.ReplaceInt32("_cspace", 99); }), nullptr);
    EXPECT_EQ(withField([](BMessage& m) { m.ReplaceString("class", "BView"); }), nullptr);
}

TEST(Bitmap, ViewsDrawIntoItsPixelsUnderItsLock)
{
    BBitmap bitmap(BRect(0, 0, 19, 19), B_RGB32, true);
    BView* view = new BView(bitmap.Bounds(), "painter", B_FOLLOW_ALL, 0);
    bitmap.AddChild(view);
    EXPECT_EQ(bitmap.FindView("painter"), view);
    EXPECT_EQ(view->Window(), nullptr);
    ASSERT_TRUE(bitmap.Lock());
    view->SetHighColor(255, 0, 0);
    view->FillRect(BRect(2, 3, 5, 7));
    // Drawing may still be queued, so it is flushed before the pixels are read.
    view->Sync();
    bitmap.Unlock();
    // Both corners of the filled rectangle belong to it; the pixels one column right and one row
    // below stay 0.
    EXPECT_EQ(PixelAt(bitmap, 2, 3), 0xff0000u);
    EXPECT_EQ(PixelAt(bitmap, 5, 7), 0xff0000u);
    EXPECT_EQ(PixelAt(bitmap, 6, 7), 0u);
    EXPECT_EQ(PixelAt(bitmap, 5, 8), 0u);
}

TEST(Bitmap, ColourMappedPixelsComeFromTheSystemColours)
{
    BBitmap icon(BRect(0, 0, 1, 0), B_CMAP8);
    // The bytes run blue, green, red, alpha: an opaque red pixel, then a white one whose alpha of
    // 0 must become the transparent index rather than white.
    const uint8 rgba[8] = { 0, 0, 255, 255, 255, 255, 255, 0 };
    icon.SetBits(rgba, 8, 0, B_RGBA32);
    const uint8* bits = static_cast<const uint8*>(icon.Bits());
    EXPECT_EQ(system_colors()->color_list[bits[0]], make_color(255, 0, 0));
    EXPECT_EQ(bits[1], B_TRANSPARENT_MAGIC_CMAP8);
}

} // namespace
