// Golden images of the drawing calls: lines, line arrays, ellipses, arcs, text, clipping,
// drawing modes, bitmaps and scrolled view trees.

#include "GoldenFixture.h"

using namespace golden;

// Draws small scenes with the view's drawing calls and compares each with its stored image. A test
// hands Check a paint callback, which the scene view runs from Draw once the window is shown. The
// last two tests also pass a build callback, which runs before that to set a background, scroll or
// add child views. Pen, font, colours and mode stay set from one call to the next, so the order of
// calls within a callback is part of the picture.
TEST_F(Golden, Lines)
{
    Check("lines", [](BView* v) {
        v->SetHighColor(0, 0, 0);
        // Starts are 8 apart and ends 12 apart, so each line is steeper than the last: from level
        // at i = 0 to a drop of 28 over 100 at i = 7.
        for (int32 i = 0; i < 8; i++)
            v->StrokeLine(BPoint(10, 10 + 8 * (float)i), BPoint(110, 10 + 12 * (float)i));
        v->SetHighColor(200, 0, 0);
        // The pen width also sets the place: widths 1, 2 and 4 start at y 40, 70 and 130.
        for (float pen : { 1.0f, 2.0f, 4.0f }) {
            v->SetPenSize(pen);
            v->StrokeLine(BPoint(130, 10 + 30 * pen), BPoint(230, 20 + 30 * pen));
        }
        v->SetPenSize(1);
        v->SetHighColor(0, 0, 200);
        v->StrokeRect(BRect(10, 120, 60, 150));
        v->SetPenSize(3);
        v->StrokeRect(BRect(80, 120, 130, 150));
        v->SetPenSize(1);
        // Both ends are the same point, to pin what a line without length draws.
        v->StrokeLine(BPoint(150, 140), BPoint(150, 140));
        v->StrokeTriangle(BPoint(170, 150), BPoint(200, 120), BPoint(230, 150));
    });
}

TEST_F(Golden, LineArrays)
{
    Check("line_arrays", [](BView* v) {
        // Trails: short segments in the bodies' colours, some leaving the view.
        v->SetHighColor(0, 0, 0);
        v->FillRect(v->Bounds());
        const rgb_color colours[] = { { 255, 255, 0, 255 }, { 0, 200, 255, 255 }, { 255, 80, 80, 255 } };
        v->BeginLineArray(128);
        for (int32 body = 0; body < 3; body++) {
            BPoint last(120, 80);
            for (int32 k = 1; k <= 60; k++) {
                // The bodies start 2.1 radians apart, about a third of a turn, and 60 steps of
                // 0.11 make 6.6 radians, a little over one full turn.
                float angle = (float)k * 0.11f + (float)body * 2.1f;
                // The third trail reaches 20 + 56 + 36 = 112, or about 90 in height after the
                // factor 0.8. The centre is 80 from the top edge, so its end is cut off there.
                float radius = 20 + (float)body * 28 + (float)k * 0.6f;
                BPoint next(120 + radius * std::cos(angle), 80 + radius * 0.8f * std::sin(angle));
                v->AddLine(last, next, colours[body]);
                last = next;
            }
        }
        // Both ends lie far outside the view, so the part between has to be clipped without
        // shifting the line; it passes mid-scene at about y 145.
        v->AddLine(BPoint(-500, 150), BPoint(700, 140), make_color(255, 255, 255));
        v->EndLineArray();
    });
}

TEST_F(Golden, Ellipses)
{
    Check("ellipses", [](BView* v) {
        v->SetHighColor(0, 120, 0);
        v->FillEllipse(BPoint(40, 40), 30, 20);
        v->StrokeEllipse(BPoint(120, 40), 30, 30);
        v->SetPenSize(3);
        // The rectangle form of an ellipse: this frame equals centre 200, 40 with both radii 30.
        v->StrokeEllipse(BRect(170, 10, 230, 70));
        v->SetPenSize(1);
        v->SetHighColor(120, 0, 120);
        v->FillEllipse(BRect(10, 90, 90, 150));
        v->FillEllipse(BPoint(130, 120), 1.5f, 1.5f);
        v->FillRoundRect(BRect(160, 100, 230, 150), 8, 8);
    });
}

// Each quadrant in its own colour, so that a mirrored angle rule shows at once.
TEST_F(Golden, ArcsFollowTheAngleRule)
{
    Check("arcs", [](BView* v) {
        const rgb_color colours[]
            = { { 220, 0, 0, 255 }, { 0, 160, 0, 255 }, { 0, 0, 220, 255 }, { 200, 160, 0, 255 } };
        for (int32 q = 0; q < 4; q++) {
            v->SetHighColor(colours[q]);
            // The last two arguments are a start and a span in degrees. The stroked arcs start 10
            // degrees later and span 60, which leaves gaps of 30 between them: the first ends at
            // 70, the next starts at 100.
            v->FillArc(BPoint(60, 80), 50, 50, 90.0f * (float)q, 90);
            v->StrokeArc(BPoint(180, 80), 45, 30, 90.0f * (float)q + 10, 60);
        }
        v->SetHighColor(0, 0, 0);
        // Covers 90 to 270 degrees, half a circle; if the span were taken as an end angle, a
        // quarter would show.
        v->StrokeArc(BPoint(180, 80), 20, 20, 90, 180);
    });
}

TEST_F(Golden, TextInTheThreeFonts)
{
    Check("text", [](BView* v) {
        v->SetHighColor(0, 0, 0);
        v->SetFont(be_plain_font);
        v->DrawString("Plain: Trail & Disc", BPoint(8, 24));
        v->SetFont(be_bold_font);
        v->DrawString("Bold: Choose Display Scale", BPoint(8, 48));
        v->SetFont(be_fixed_font);
        v->DrawString("Fixed: 1.2346e5 yr", BPoint(8, 72));
        // A copy, so that the larger size does not change the shared bold font.
        BFont large(be_bold_font);
        large.SetSize(24);
        v->SetFont(&large);
        v->SetHighColor(0, 0, 160);
        // The two escaped bytes are one accented letter in UTF-8, drawn as a single character.
        v->DrawString("Orbit \xc3\xa9", BPoint(8, 108));
        BString cut("Display options for a very long body name");
        // The cut is measured with the plain font, so the view must be set back to that font from
        // the large one before drawing.
        be_plain_font->TruncateString(&cut, B_TRUNCATE_END, 150);
        v->SetFont(be_plain_font);
        v->SetHighColor(0, 0, 0);
        v->DrawString(cut.String(), BPoint(8, 140));
    });
}

TEST_F(Golden, Clipping)
{
    Check("clipping", [](BView* v) {
        // The two rectangles do not touch, leaving a gap between y 60 and 80 where nothing may be
        // drawn.
        BRegion region(BRect(20, 20, 100, 60));
        region.Include(BRect(60, 80, 200, 140));
        v->ConstrainClippingRegion(&region);
        v->SetHighColor(0, 90, 200);
        v->FillEllipse(BRect(10, 10, 230, 150));
        v->SetHighColor(0, 0, 0);
        for (int32 i = 0; i < 24; i++)
            v->StrokeLine(BPoint(0, 10 * (float)i), BPoint(240, 10 * (float)i - 80));
        // Clipping has to end first: the frame spans 20, 20 to 200, 140 and its outline runs
        // partly outside the region.
        v->ConstrainClippingRegion(nullptr);
        v->SetHighColor(200, 0, 0);
        v->StrokeRect(region.Frame());
    });
}

TEST_F(Golden, DrawingModes)
{
    Check("drawing_modes", [](BView* v) {
        v->SetHighColor(0, 0, 0);
        // Only the left half is black. The bars below run from x 20 to 220, so each mode is seen
        // over black and over white.
        v->FillRect(BRect(0, 0, 119, 159));
        v->SetHighColor(255, 0, 0, 100);
        v->SetLowColor(0, 0, 255);
        v->SetDrawingMode(B_OP_COPY);
        v->FillRect(BRect(20, 10, 220, 40));
        v->SetDrawingMode(B_OP_ALPHA);
        v->FillRect(BRect(20, 50, 220, 80));
        v->SetDrawingMode(B_OP_OVER);
        // The mixed pattern alternates high and low colour. In this mode the low pixels leave the
        // background as it is, while the copy mode below paints them blue.
        v->FillRect(BRect(20, 90, 220, 115), B_MIXED_COLORS);
        v->SetDrawingMode(B_OP_COPY);
        v->FillRect(BRect(20, 125, 220, 150), B_MIXED_COLORS);
    });
}

TEST_F(Golden, BitmapAsAViewsBackground)
{
    // Larger than the scene, so that after scrolling by 40 the visible part, up to 279 across and
    // 199 down, is still covered.
    auto* bitmap = new BBitmap(BRect(0, 0, 319, 239), B_RGB32, true);
    auto* painter = new BView(bitmap->Bounds(), "painter", B_FOLLOW_ALL, 0);
    bitmap->AddChild(painter);
    bitmap->Lock();
    painter->SetHighColor(0, 0, 0);
    painter->FillRect(bitmap->Bounds());
    painter->BeginLineArray(64);
    // Green rises by 4 a line and ends at 252, which still fits the cast to eight bits.
    for (int32 i = 0; i < 64; i++)
        painter->AddLine(BPoint(0, 4 * (float)i), BPoint(319, 239 - 4 * (float)i), make_color(0, (uint8)(4 * i), 255));
    painter->EndLineArray();
    // Waits until the drawing has reached the bitmap before it is unlocked and used as a
    // background.
    painter->Sync();
    bitmap->Unlock();
    Check(
        "view_bitmap",
        [](BView* v) {
            // Discs over the background, as a display draws them.
            v->SetHighColor(255, 255, 0);
            // In scrolled coordinates: 160, 120 less the scroll of 40 shows at 120, 80, the middle
            // of the scene.
            v->FillEllipse(BPoint(160, 120), 6, 6);
        },
        [bitmap](BWindow*, BView* scene) {
            scene->SetViewBitmap(bitmap);
            scene->ScrollTo(40, 40);
        });
    // Only after Check has quit the window whose view uses the bitmap; the painter view goes with
    // it.
    delete bitmap;
}

TEST_F(Golden, ViewTreeWithScrolling)
{
    Check(
        "view_tree",
        [](BView* v) {
            v->SetHighColor(0, 0, 0);
            v->StrokeRect(v->Bounds());
        },
        [](BWindow*, BView* scene) {
            auto* panel = new SceneView(BRect(10, 10, 120, 150), [](BView* v) {
                v->SetHighColor(0, 0, 0);
                for (int32 i = 0; i < 20; i++)
                    v->DrawString(("Row " + std::to_string(i)).c_str(), BPoint(4, 14 + 16 * (float)i));
            });
            panel->SetViewColor(230, 230, 255);
            scene->AddChild(panel);
            // Moves the rows up by 60: row 0 has its baseline at -46, out of sight, and row 4 at
            // 18.
            panel->ScrollTo(0, 60);
            // The frame is in the panel's coordinates and scrolls with it, so the top at 20 shows
            // at -40 and the panel's edge clips the badge.
            auto* badge = new SceneView(BRect(60, 20, 100, 60), [](BView* v) {
                v->SetHighColor(200, 0, 0);
                v->FillEllipse(v->Bounds());
            });
            badge->SetViewColor(255, 230, 200);
            panel->AddChild(badge);
            auto* side = new SceneView(BRect(130, 10, 229, 150), [](BView* v) {
                v->SetHighColor(0, 100, 0);
                v->StrokeLine(v->Bounds().LeftTop(), v->Bounds().RightBottom());
            });
            side->SetViewColor(220, 255, 220);
            scene->AddChild(side);
        });
}
