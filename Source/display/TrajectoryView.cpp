// Drawing a batch: trails into the view and the bitmap, discs on the view only.

#include "display/TrajectoryView.h"

#include "display/Projection.h"
#include "display/TrajectoryMapping.h"
#include "model/NumberText.h"
#include "platform/interface/DirtyTiles.h"

#include <algorithm>
#include <cmath>

namespace {
bool IsFinite(BPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}
} // namespace

TrajectoryView::TrajectoryView(
    BRect frame, const char* name, uint32 resizingMode, uint32 reallocFlags, TrajectoryMapping* mapping_)
    : SmartView(frame, name, resizingMode, B_WILL_DRAW | B_FRAME_EVENTS | B_SUBPIXEL_PRECISE | B_PULSE_NEEDED,
        reallocFlags, BPoint(0.5f, 0.5f))
    , mapping(mapping_)
{
}

BRect TrajectoryView::TrailBounds() const
{
    return Bitmap()->Bounds().InsetByCopy(-TRAIL_CLIP_MARGIN, -TRAIL_CLIP_MARGIN);
}

void TrajectoryView::ReadPositions(long count, const double* r)
{
    if (count > reportCapacity)
        ResizeForReports(count, bodyCount);
    // Reports follow one another, each with x, y and z for every body: 4 reports of 10 bodies are
    // 120 values. A negative count is taken as no reports.
    size_t values = size_t(std::max(count, 0L)) * size_t(bodyCount) * 3;
    std::copy_n(r, values, positions.begin());
    reportCount = std::max(count, 0L);
    drawnReports = 0;
}

void TrajectoryView::DisplayData()
{
    if (reportCount == 0)
        return;
    Bitmap()->Lock();
    // The order matters: trails are copied onto the view before the discs go on top, and SetLastR
    // brings in the newest positions while lastDisp still holds the old places, which EraseDiscs
    // needs before it moves them on.
    BuildPolylines();
    DrawTrails();
    SetLastR();
    EraseDiscs(false);
    DrawDiscs();
    drawnReports = reportCount;
    Bitmap()->Unlock();
}

void TrajectoryView::DrawTrails()
{
    // Into the bitmap only: the tiles the lines touched are then copied onto the view, which
    // costs less than drawing every line twice, and far less than copying the rectangle
    // that holds them all when the trails are far apart.
    BView* trails = BitmapView();
    DirtyTiles touched(Bitmap()->Bounds());
    // A trail's lines follow one another: their bounds are gathered until they are a tile's
    // size, so that tiles are marked a few times a trail rather than once a line.
    constexpr float GATHERED = 16;
    // Limits set the wrong way round stand for empty bounds, which the first line's ends replace
    // through min and max.
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    auto mark = [&] {
        // Antialiasing and caps reach two pixels beyond the ends.
        touched.Include(left - 2, top - 2, right + 2, bottom + 2);
        left = top = INFINITY;
        right = bottom = -INFINITY;
    };
    linesDrawn = 0;
    trails->BeginLineArray(TRAIL_LINE_ARRAY);
    for (long b = 0; b < bodyCount; b++) {
        if (!trailOn[size_t(b)])
            continue;
        const std::vector<BPoint>& line = points[size_t(b)];
        rgb_color color = trailColors[size_t(b)];
        // A line joins each point to the one before it, so a body with fewer than two points draws
        // none.
        for (int32 i = 1; i < pointEnds[size_t(b)]; i++) {
            BPoint from = line[size_t(i) - 1], to = line[size_t(i)];
            // A body that left for infinity leaves no line.
            if (!IsFinite(from) || !IsFinite(to))
                continue;
            trails->AddLine(from, to, color);
            left = std::min(left, std::min(from.x, to.x));
            right = std::max(right, std::max(from.x, to.x));
            top = std::min(top, std::min(from.y, to.y));
            bottom = std::max(bottom, std::max(from.y, to.y));
            if (right - left > GATHERED || bottom - top > GATHERED)
                mark();
            linesDrawn++;
        }
        // What is left of this trail is marked before the next body starts, or one rectangle would
        // span the gap between two trails.
        mark();
    }
    // The array must end before the copying below, because its lines are drawn then.
    trails->EndLineArray();
    for (const BRect& rect : touched.Rects())
        DrawBitmapAsync(Bitmap(), rect, rect);
}

// Needs at least one report. With 4 reports of 10 bodies, the last one starts at value 90.
const double* TrajectoryView::LastReport() const
{
    return positions.data() + size_t(reportCount - 1) * size_t(bodyCount) * 3;
}

void TrajectoryView::SetLastR()
{
    if (reportCount > 0)
        std::copy_n(LastReport(), size_t(bodyCount) * 3, lastR.begin());
}

void TrajectoryView::SetLastDisp()
{
    for (long b = 0; b < bodyCount; b++) {
        const double* r = &lastR[size_t(b) * 3];
        lastDisp[size_t(b)] = mapping->Map(r[0], r[1], r[2]);
    }
}

void TrajectoryView::MakeDiscDomains()
{
    for (long b = 0; b < bodyCount; b++) {
        discSizes[size_t(b)] = mapping->DiscSize(radii[size_t(b)]);
        float size = std::min(discSizes[size_t(b)], MAX_DISC_RADIUS);
        // The domain reaches beyond the disc's edge so that erasing takes the antialiased rim too:
        // radius 3.5 gives a half side of 5 and a square 10 wide.
        float s = float(round_to_unit(double(size) + 1.5));
        // A NaN size passes through the minimum and gets an inverted rectangle, which EraseDiscs
        // skips as invalid.
        discDomains[size_t(b)] = std::isfinite(s) ? BRect(0, 0, 2 * s, 2 * s) : BRect(0, 0, -1, -1);
    }
}

BRect TrajectoryView::DomainCenteredAt(long body, const BPoint& centre) const
{
    BRect domain = discDomains[size_t(body)];
    float half = domain.Width() / 2;
    return BRect(float(round_to_unit(centre.x - half)), float(round_to_unit(centre.y - half)),
        float(round_to_unit(centre.x + half)), float(round_to_unit(centre.y + half)));
}

void TrajectoryView::EraseDiscs(bool all)
{
    BRect bounds = TrailBounds();
    for (long b = 0; b < bodyCount; b++) {
        BPoint old = lastDisp[size_t(b)];
        const double* r = &lastR[size_t(b) * 3];
        BPoint now = mapping->Map(r[0], r[1], r[2]);
        // The new place is stored for every body, also one that is not erased, because DrawDiscs
        // draws there.
        lastDisp[size_t(b)] = now;
        bool moved = std::fabs(round_to_unit(old.x) - round_to_unit(now.x)) >= 1
            || std::fabs(round_to_unit(old.y) - round_to_unit(now.y)) >= 1;
        // The bounds reach beyond the bitmap by the clip margin, so a disc centred just outside it
        // can still be erased.
        if (!(all || moved) || !bounds.Contains(old) || !discDomains[size_t(b)].IsValid())
            continue;
        BRect domain = DomainCenteredAt(b, old);
        // The bitmap holds the trails but no discs, so copying it over the old disc brings back
        // what lay beneath.
        DrawBitmapAsync(Bitmap(), domain, domain);
    }
}

void TrajectoryView::DrawDiscs()
{
    BRect bounds = Bitmap()->Bounds();
    for (long b = 0; b < bodyCount; b++) {
        BPoint centre = lastDisp[size_t(b)];
        if (!discOn[size_t(b)] || !bounds.Contains(centre))
            continue;
        // The same cap as in MakeDiscDomains, so that a disc stays inside the square that erases
        // it.
        float radius = std::min(discSizes[size_t(b)], MAX_DISC_RADIUS);
        // Set on the view alone: discs are not drawn into the bitmap, whose view keeps its own
        // high colour.
        BView::SetHighColor(discColors[size_t(b)]);
        FillEllipse(centre, radius, radius);
    }
}

// Wipes the trails from the bitmap and the view; the discs vanish from the view too, until they
// are drawn again.
void TrajectoryView::ClearLow()
{
    Bitmap()->Lock();
    SetDrawingMode(B_OP_COPY);
    SVFillRect(Bitmap()->Bounds(), B_SOLID_LOW);
    SVSync();
    Bitmap()->Unlock();
}

void TrajectoryView::Draw(BRect updateRect)
{
    Bitmap()->Lock();
    // The background bitmap already shows the trails, so only the discs are added, whatever part
    // updateRect names.
    DrawDiscs();
    Bitmap()->Unlock();
}

void TrajectoryView::OriginMoved()
{
    // The stored disc places are view coordinates, so without mapping them again the discs would
    // be drawn about the old origin.
    SetLastDisp();
}
