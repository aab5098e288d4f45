// The trajectory view's caches: sized before a run, refreshed when the model changes.

#include "display/TrajectoryView.h"

#include "display/TrajectoryMapping.h"
#include "model/Body.h"
#include "model/ChangeFlags.h"
#include "platform/kernel/OS.h"

#include <algorithm>

namespace {
// How long the window thread waits before it asks again for positions it could not take.
constexpr bigtime_t POSITIONS_RETRY = 1000;
} // namespace

void TrajectoryView::ResizeCache(long reports, long bodies)
{
    if (bodies > bodyCount) {
        size_t n = size_t(bodies);
        points.resize(n);
        pointEnds.resize(n, 1);
        lastDisp.resize(n, BPoint(0, 0));
        discDomains.resize(n, BRect(0, 0, -1, -1));
        trailColors.resize(n, rgb_color {});
        discColors.resize(n, rgb_color {});
        trailOn.resize(n, false);
        discOn.resize(n, false);
        radii.resize(n, 0);
        discSizes.resize(n, 0);
        lastR.resize(3 * n, 0);
    }
    ResizeForReports(reports, bodies);
    // The lines of bodies merged away give their room back: kept, and grown with every
    // larger batch, a thousand of them held a gigabyte once a cluster had merged down to
    // a few bodies whose cheap steps made the batches long.
    for (size_t b = size_t(std::max(bodies, 0L)); b < points.size(); b++)
        std::vector<BPoint>().swap(points[b]);
    bodyCount = bodies;
}

size_t TrajectoryView::HeldPoints() const
{
    size_t held = 0;
    for (const std::vector<BPoint>& line : points)
        held += line.capacity();
    return held;
}

void TrajectoryView::ResizeForReports(long reports, long bodies)
{
    if (reports > reportCapacity || bodies > bodyCount) {
        long room = std::max(reports, reportCapacity);
        size_t used = std::min(points.size(), size_t(std::max(bodies, 0L)));
        for (size_t b = 0; b < used; b++) {
            if (points[b].size() < size_t(room) + 2)
                points[b].resize(size_t(room) + 2);
        }
        reportCapacity = room;
    }
    size_t wanted = size_t(std::max(reports, reportCapacity)) * 3 * size_t(std::max(bodies, bodyCount));
    if (positions.size() < wanted)
        positions.resize(wanted);
}

void TrajectoryView::CacheDrawOptions(const std::vector<Body*>& bodies)
{
    size_t n = std::min(size_t(bodyCount), bodies.size());
    for (size_t b = 0; b < n; b++) {
        trailColors[b] = bodies[b]->TrailColor();
        discColors[b] = bodies[b]->DiscColor();
        trailOn[b] = bodies[b]->TrailOn();
        discOn[b] = bodies[b]->DiscOn();
        radii[b] = bodies[b]->Radius();
    }
    // Needs the radii just read.
    MakeDiscDomains();
}

void TrajectoryView::CacheInitialPositions(const std::vector<Body*>& bodies)
{
    // Equal counts mean that no batch is waiting.
    if (drawnReports != reportCount) {
        // A batch waits to be drawn: taking positions now would overwrite it.
        snooze(POSITIONS_RETRY);
        mapping->RetryInitialPositions();
        return;
    }
    size_t n = std::min(size_t(bodyCount), bodies.size());
    for (size_t b = 0; b < n; b++) {
        ThreeVector r = bodies[b]->Position();
        positions[3 * b] = r.x;
        positions[3 * b + 1] = r.y;
        positions[3 * b + 2] = r.z;
    }
    // The positions pass for a batch of one report already drawn, so a later call is not put off.
    reportCount = 1;
    drawnReports = 1;
    SetLastR();
    // Maps lastR, so it follows SetLastR. The next trail then starts at the new place, with no
    // line from the old one.
    SetLastDisp();
}

void TrajectoryView::PrepareForGo(long reportsPerDraw, const std::vector<Body*>& bodies)
{
    Bitmap()->Lock();
    // Erasing uses the old places and disc boxes, so it comes before the caches change.
    EraseDiscs(true);
    ResizeCache(reportsPerDraw, long(bodies.size()));
    CacheDrawOptions(bodies);
    CacheInitialPositions(bodies);
    Bitmap()->Unlock();
}

void TrajectoryView::Redisplay(long flags, const std::vector<Body*>& bodies)
{
    Bitmap()->Lock();
    // Must precede the refresh: a disc that shrank would otherwise be erased with its new, smaller
    // box and leave a rim.
    if (flags & (SYSTEM_ADDED | SYSTEM_REMOVED | TRAIL_DISC_CHANGED | POSITION_CHANGED | RADIUS_CHANGED))
        EraseDiscs(true);
    if (flags & (SYSTEM_ADDED | SYSTEM_REMOVED))
        ResizeCache(reportCapacity, long(bodies.size()));
    // A changed mass can reorder the bodies, and the caches go by index, so colours, switches and
    // radii are read again as well as positions.
    if (flags & (SYSTEM_ADDED | SYSTEM_REMOVED | TRAIL_DISC_CHANGED | RADIUS_CHANGED | MASS_CHANGED))
        CacheDrawOptions(bodies);
    if (flags & (SYSTEM_ADDED | SYSTEM_REMOVED | POSITION_CHANGED | MASS_CHANGED))
        CacheInitialPositions(bodies);
    DrawDiscs();
    Bitmap()->Unlock();
}
