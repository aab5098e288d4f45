// Pixel tests: views in a bitmap draw, and the pixels are read back.

#include "platform/interface/Bitmap.h"
#include "platform/interface/View.h"

#include <gtest/gtest.h>

namespace {

// Draws through a view into a 40 by 40 bitmap and reads the result from the bitmap's memory. The
// bounds run from 0 to 39 because a BRect includes its far edges. The tests take pixels nobody has
// drawn on to be black, and start with white as the high colour.
class ViewDrawing : public ::testing::Test {
protected:
    // The lock is taken once here and held until the destructor gives it back, so a test body
    // draws and reads without locking for itself.
    ViewDrawing()
        : bitmap(BRect(0, 0, 39, 39), B_RGB32, true)
    {
        view = new BView(bitmap.Bounds(), "canvas", B_FOLLOW_ALL, 0);
        bitmap.AddChild(view);
        bitmap.Lock();
        view->SetHighColor(255, 255, 255);
    }
    ~ViewDrawing() override { bitmap.Unlock(); }

    // Sync() has to come first, since drawing may still be queued when a drawing call returns. The
    // row is found through BytesPerRow() because rows may be padded. Red sits in bits 16 to 23,
    // green in 8 to 15 and blue in 0 to 7; the top byte is dropped, so comparisons say nothing
    // about it.
    rgb_color Pixel(int32 x, int32 y)
    {
        view->Sync();
        uint32 p
            = reinterpret_cast<const uint32*>(static_cast<const uint8*>(bitmap.Bits()) + y * bitmap.BytesPerRow())[x];
        return make_color((uint8)(p >> 16), (uint8)(p >> 8), (uint8)p);
    }
    // Half intensity is the threshold, so antialiased shapes can be probed without an exact
    // colour. It looks at green alone: white and green count as lit, pure red or blue as dark.
    bool Lit(int32 x, int32 y) { return Pixel(x, y).green > 127; }

    BBitmap bitmap;
    BView* view;
};

const rgb_color WHITE = make_color(255, 255, 255);
const rgb_color BLACK = make_color(0, 0, 0);

TEST_F(ViewDrawing, RectanglesAndLinesIncludeTheirEdges)
{
    // With both edges included this is columns 2 to 4 by rows 2 to 3, six pixels; column 5 and row
    // 4 are the first outside.
    view->FillRect(BRect(2, 2, 4, 3));
    EXPECT_EQ(Pixel(2, 2), WHITE);
    EXPECT_EQ(Pixel(4, 3), WHITE);
    EXPECT_EQ(Pixel(5, 3), BLACK);
    EXPECT_EQ(Pixel(4, 4), BLACK);

    view->StrokeLine(BPoint(10, 10), BPoint(20, 10));
    EXPECT_EQ(Pixel(10, 10), WHITE);
    EXPECT_EQ(Pixel(20, 10), WHITE);
    EXPECT_EQ(Pixel(21, 10), BLACK);
    EXPECT_EQ(Pixel(15, 11), BLACK);
    EXPECT_EQ(view->PenLocation(), BPoint(20, 10));

    view->StrokeRect(BRect(25, 25, 30, 30));
    EXPECT_EQ(Pixel(25, 25), WHITE);
    EXPECT_EQ(Pixel(30, 28), WHITE);
    EXPECT_EQ(Pixel(27, 27), BLACK);
}

TEST_F(ViewDrawing, DrawingModesTreatAlphaAndPatternsAsTheKitDoes)
{
    // Copy mode ignores the alpha of 128 and writes full white, while alpha mode blends it over
    // black: 255 * 128 / 255 = 128, give or take rounding.
    view->SetHighColor(255, 255, 255, 128);
    view->SetDrawingMode(B_OP_COPY);
    view->FillRect(BRect(0, 0, 3, 3));
    EXPECT_EQ(Pixel(1, 1), WHITE);

    view->SetDrawingMode(B_OP_ALPHA);
    view->FillRect(BRect(10, 0, 13, 3));
    EXPECT_NEAR(Pixel(11, 1).red, 128, 2);

    view->SetHighColor(255, 0, 0);
    view->SetLowColor(0, 0, 255);
    view->SetDrawingMode(B_OP_COPY);
    // On this row the mixed pattern picks the high colour at even columns and the low colour at
    // odd ones. Copy paints both, but over mode skips the low ones, which is why (31, 0) stays
    // black below.
    view->FillRect(BRect(20, 0, 21, 0), B_MIXED_COLORS);
    EXPECT_EQ(Pixel(20, 0), make_color(255, 0, 0));
    EXPECT_EQ(Pixel(21, 0), make_color(0, 0, 255));
    view->SetDrawingMode(B_OP_OVER);
    view->FillRect(BRect(30, 0, 31, 0), B_MIXED_COLORS);
    EXPECT_EQ(Pixel(30, 0), make_color(255, 0, 0));
    EXPECT_EQ(Pixel(31, 0), BLACK);

    // Erase paints the low colour. Pixel (0, 0) was made white by the first fill, so blue there
    // can come from this call alone.
    view->SetDrawingMode(B_OP_ERASE);
    view->FillRect(BRect(0, 0, 0, 0));
    EXPECT_EQ(Pixel(0, 0), make_color(0, 0, 255));
}

TEST_F(ViewDrawing, ClippingAndSavedStates)
{
    BRegion clip(BRect(0, 0, 9, 9));
    view->PushState();
    view->ConstrainClippingRegion(&clip);
    view->SetHighColor(0, 255, 0);
    view->FillRect(view->Bounds());
    EXPECT_EQ(Pixel(9, 9), make_color(0, 255, 0));
    EXPECT_EQ(Pixel(10, 9), BLACK);
    BRegion got;
    view->GetClippingRegion(&got);
    EXPECT_EQ(got.Frame(), BRect(0, 0, 9, 9));
    view->PopState();
    EXPECT_EQ(view->HighColor(), WHITE);
    // This pixel lies outside the 10 by 10 clip, so it turns white only if PopState() lifted the
    // clip along with restoring the colour.
    view->FillRect(BRect(20, 20, 20, 20));
    EXPECT_EQ(Pixel(20, 20), WHITE);
}

// Degrees, 0 at three o'clock, counter-clockwise on the screen (whose y points down).
TEST_F(ViewDrawing, ArcAnglesRunCounterClockwiseFromThreeOClock)
{
    // Both probes are 5 pixels from the centre on each axis, about 7.1 away and well within the
    // radius of 10. A dark probe is therefore dark because of its angle, not its distance.
    struct Case {
        float start, span;
        BPoint lit;
        BPoint dark;
    } cases[] = {
        { 0, 90, BPoint(25, 15), BPoint(25, 25) },
        { 90, 90, BPoint(15, 15), BPoint(25, 15) },
        { 180, 90, BPoint(15, 25), BPoint(15, 15) },
        { 0, -90, BPoint(25, 25), BPoint(25, 15) },
    };
    for (const Case& c : cases) {
        // Wiped before each case, as one case's dark probe may have been lit by the case before:
        // (25, 15) is lit in the first and must be dark in the second.
        view->SetHighColor(0, 0, 0);
        view->FillRect(view->Bounds());
        view->SetHighColor(WHITE);
        view->FillArc(BPoint(20, 20), 10, 10, c.start, c.span);
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.span);
        EXPECT_TRUE(Lit((int32)c.lit.x, (int32)c.lit.y));
        EXPECT_FALSE(Lit((int32)c.dark.x, (int32)c.dark.y));
    }
    view->SetHighColor(0, 0, 0);
    view->FillRect(view->Bounds());
    view->SetHighColor(WHITE);
    // An arc from 90 degrees with a positive span starts at the top and runs to the left.
    view->StrokeArc(BPoint(20, 20), 10, 10, 90, 45);
    // On a circle of radius 10, (14, 12) is 6 left and 8 up, exactly on the curve. The arc ends at
    // 135 degrees, near (13, 13), so (22, 10) is before its start and (10, 20), at 180 degrees, is
    // past its end.
    EXPECT_TRUE(Lit(18, 10));
    EXPECT_TRUE(Lit(14, 12));
    EXPECT_FALSE(Lit(22, 10));
    EXPECT_FALSE(Lit(10, 20));
}

TEST_F(ViewDrawing, LineArraysDrawEveryLineGivenAtEitherPenSize)
{
    for (float pen : { 1.0f, 3.0f }) {
        view->SetHighColor(0, 0, 0);
        view->FillRect(view->Bounds());
        view->SetPenSize(pen);
        // More lines than announced: none is lost.
        view->BeginLineArray(2);
        for (int32 i = 0; i < 5; i++)
            view->AddLine(BPoint(2, 2 + 6 * (float)i), BPoint(30, 2 + 6 * (float)i), make_color(0, 255, 0));
        view->EndLineArray();
        SCOPED_TRACE(pen);
        for (int32 i = 0; i < 5; i++)
            EXPECT_TRUE(Lit(16, 2 + 6 * i));
        // The lines lie on rows 2, 8, 14 and so on. A pen of 3 reaches rows 1 to 3 and 7 to 9, so
        // row 5 stays dark at both sizes.
        EXPECT_FALSE(Lit(16, 5));
        EXPECT_FALSE(Lit(35, 2));
    }
    // A line added outside an array is not drawn.
    view->SetHighColor(0, 0, 0);
    view->FillRect(view->Bounds());
    view->AddLine(BPoint(0, 0), BPoint(39, 39), WHITE);
    EXPECT_FALSE(Lit(20, 20));
}

TEST_F(ViewDrawing, ChildViewsDrawInTheirOwnScrolledCoordinatesAndFrame)
{
    BView* child = new BView(BRect(10, 10, 19, 19), "child", B_FOLLOW_NONE, 0);
    view->AddChild(child);
    // After this, child point (5, 5) sits at the frame's corner, parent (10, 10), so parent =
    // child + 5 on both axes.
    child->ScrollTo(5, 5);
    EXPECT_EQ(child->Bounds(), BRect(5, 5, 14, 14));
    EXPECT_EQ(child->ConvertToParent(BPoint(5, 5)), BPoint(10, 10));
    EXPECT_EQ(child->ConvertFromParent(BPoint(19, 19)), BPoint(14, 14));
    child->SetHighColor(0, 255, 0);
    child->FillRect(BRect(5, 5, 5, 5));
    EXPECT_TRUE(Lit(10, 10));
    // Drawing stops at the child's frame.
    child->BeginLineArray(1);
    // Row 8 is parent row 13. Unclipped, the line would run from parent column 5 to 45, so columns
    // 9 and 20 show the cut at the frame's two sides.
    child->AddLine(BPoint(0, 8), BPoint(40, 8), make_color(0, 255, 0));
    child->EndLineArray();
    EXPECT_TRUE(Lit(15, 13));
    EXPECT_FALSE(Lit(9, 13));
    EXPECT_FALSE(Lit(20, 13));
    // The parent does not draw over its child.
    view->FillRect(view->Bounds());
    EXPECT_EQ(Pixel(9, 9), WHITE);
    EXPECT_EQ(Pixel(12, 12), BLACK);
    // The child is detached first, so deleting it here leaves no pointer to it in the parent.
    view->RemoveChild(child);
    delete child;
}

TEST_F(ViewDrawing, TextSitsOnItsBaselineAndMovesThePen)
{
    view->SetFont(be_bold_font);
    view->DrawString("H", BPoint(5, 30));
    font_height h;
    view->GetFontHeight(&h);
    EXPECT_FLOAT_EQ(view->PenLocation().x, 5 + view->StringWidth("H"));
    // The start values are beyond the bitmap on opposite sides, so if nothing was drawn bottom
    // stays -1 and the check fails. An H has no descender: its lowest row is the baseline itself,
    // and its top gives the capital height, taken as roughly three quarters of the ascent.
    int32 top = 40, bottom = -1;
    for (int32 y = 0; y < 40; y++)
        for (int32 x = 0; x < 40; x++)
            if (Pixel(x, y).red > 127) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_EQ(bottom, 30);
    EXPECT_NEAR(30 - top, h.ascent * 0.75, h.ascent * 0.2);
}

TEST_F(ViewDrawing, BitmapsAreCopiedPixelForPixel)
{
    BBitmap source(BRect(0, 0, 1, 1), B_RGB32);
    uint32* bits = static_cast<uint32*>(source.Bits());
    bits[0] = 0xff0000;
    bits[1] = 0x00ff00;
    // Dividing the row length in bytes by 4 gives the index of the second row's first pixel,
    // whatever the padding.
    bits[source.BytesPerRow() / 4] = 0x0000ff;
    bits[source.BytesPerRow() / 4 + 1] = 0xffffff;
    view->DrawBitmap(&source, BPoint(7, 8));
    EXPECT_EQ(Pixel(7, 8), make_color(255, 0, 0));
    EXPECT_EQ(Pixel(8, 8), make_color(0, 255, 0));
    EXPECT_EQ(Pixel(7, 9), make_color(0, 0, 255));
    EXPECT_EQ(Pixel(8, 9), WHITE);
    EXPECT_EQ(Pixel(9, 9), BLACK);
    // Doubling turns each source pixel into a 2 by 2 block. Columns 21 and 22 meet at a block edge
    // and must keep pure colours, so no smoothing is allowed.
    view->DrawBitmap(&source, source.Bounds(), BRect(20, 20, 23, 23));
    EXPECT_EQ(Pixel(21, 21), make_color(255, 0, 0));
    EXPECT_EQ(Pixel(22, 20), make_color(0, 255, 0));
    EXPECT_EQ(Pixel(20, 23), make_color(0, 0, 255));
    EXPECT_EQ(Pixel(23, 23), WHITE);
    EXPECT_EQ(Pixel(24, 23), BLACK);
}

// A part of a bitmap drawn at its own size: every pixel lands where it should in a view
// moved within its host, nothing lands outside the view's clip, and the part that lies
// beyond the bitmap leaves the view alone.
TEST_F(ViewDrawing, BitmapPartsKeepToTheClipAndTheBitmap)
{
    // The colour encodes the source position, so a shifted copy shows up as a wrong value. The
    // largest component is 9 * 20 + 1 = 181, and the blue of 7 keeps each pixel distinct from
    // black.
    BBitmap source(BRect(0, 0, 9, 9), B_RGB32);
    for (int32 y = 0; y < 10; y++)
        for (int32 x = 0; x < 10; x++)
            reinterpret_cast<uint32*>(static_cast<uint8*>(source.Bits()) + y * source.BytesPerRow())[x]
                = (uint32)(x * 20 + 1) << 16 | (uint32)(y * 20 + 1) << 8 | 7;
    auto* inner = new BView(BRect(5, 3, 34, 32), "inner", B_FOLLOW_NONE, 0);
    view->AddChild(inner);
    inner->ScrollTo(2, 1);
    BRegion clip(BRect(0, 0, 30, 30));
    // The hole cuts into the copy: view column 12 is bitmap column 4, and from view row 10, bitmap
    // row 4, it is clipped. Host pixels (15, 12) to (15, 17) must stay black.
    clip.Exclude(BRect(10, 10, 12, 30));
    inner->ConstrainClippingRegion(&clip);
    // Bitmap pixel (x, y) lands at view (x + 8, y + 6), host (x + 11, y + 8).
    inner->DrawBitmap(&source, BRect(4, 2, 13, 9), BRect(12, 8, 21, 15));
    for (int32 y = 0; y < 40; y++)
        for (int32 x = 0; x < 40; x++) {
            // Undoes both offsets. The frame at (5, 3) scrolled by (2, 1) gives host = view + (3,
            // 2), and the bitmap's offset in the view adds (8, 6) to that.
            int32 bx = x - 11, by = y - 8, vx = x - 3, vy = y - 2;
            bool copied = bx >= 4 && bx <= 9 && by >= 2 && by <= 9 && clip.Contains(BPoint((float)vx, (float)vy));
            rgb_color want = copied ? make_color((uint8)(bx * 20 + 1), (uint8)(by * 20 + 1), 7) : BLACK;
            ASSERT_EQ(Pixel(x, y), want) << x << "," << y;
        }
}

} // namespace
