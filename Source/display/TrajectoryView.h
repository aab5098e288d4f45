#pragma once

// The bodies as discs at their current places, each with the trail it has drawn since the
// picture was last erased. Trails go into the offscreen bitmap once and stay; discs are
// drawn on the view only and erased by copying the bitmap's pixels back. Each batch of
// reports from the calculator becomes, per body, a polyline whose pieces are at least
// the segment length long (city-block measure), and always one piece a batch.
//
// Per-body caches are in the portal's mass order, the order of the calculator's reports.
// Every call needs the view's host locked (the display window, or the bitmap a picture is
// drawn in); ReadPositions and DisplayData never overlap, because the calculator hands a
// batch over only once the previous one has been drawn.

#include "display/SmartView.h"

#include <vector>

class Body;
class TrajectoryMapping;

// Trails are clipped this far beyond the bitmap, so that the rasteriser never sees the
// huge coordinates of a body far away.
inline constexpr float TRAIL_CLIP_MARGIN = 512;
// Lines sent to the view at once.
inline constexpr long TRAIL_LINE_ARRAY = 128;

class TrajectoryView : public SmartView {
public:
    // The mapping turns positions into view coordinates; it outlives the view.
    TrajectoryView(BRect frame, const char* name, uint32 resizingMode, uint32 reallocFlags, TrajectoryMapping* mapping);

    // Calculation thread: copies a batch of `count` reports (the calculator's layout).
    void ReadPositions(long count, const double* positions);
    // Drawing thread: draws the batch read last.
    void DisplayData();
    // The model changed (change flags), with the bodies in mass order; the portal is read
    // locked.
    void Redisplay(long flags, const std::vector<Body*>& bodies);
    // Before every run, with the batch size to come.
    void PrepareForGo(long reportsPerDraw, const std::vector<Body*>& bodies);

    // Caches, which never shrink but for the lines of bodies no longer there.
    void ResizeCache(long reports, long bodies);
    void ResizeForReports(long reports, long bodies);
    void CacheDrawOptions(const std::vector<Body*>& bodies);
    void CacheInitialPositions(const std::vector<Body*>& bodies);

    void SetLastR();
    void SetLastDisp();
    void MakeDiscDomains();
    BRect DomainCenteredAt(long body, const BPoint& centre) const;
    // Removes the discs that moved by a pixel or more (all of them, when asked) by
    // copying the bitmap back over them, and notes their new places.
    void EraseDiscs(bool all);
    void DrawDiscs();
    // Erases every trail.
    void ClearLow();
    void SetSegmentLength(float length) { segmentLength = length; }
    float SegmentLength() const { return segmentLength; }

    // Clips the segment to bounds, its moved ends placed one pixel outside them; false
    // when the segment has no place at all (an end that is not a finite point).
    static bool FixStartEnd(BPoint* start, BPoint* end, const BRect& bounds);

    void Draw(BRect updateRect) override;

    // For tests and pictures: the cached state of a body.
    long BodyCount() const { return bodyCount; }
    long ReportCapacity() const { return reportCapacity; }
    long PointEnd(long body) const { return pointEnds[size_t(body)]; }
    const BPoint* Polyline(long body) const { return points[size_t(body)].data(); }
    BPoint LastDisp(long body) const { return lastDisp[size_t(body)]; }
    float DiscSize(long body) const { return discSizes[size_t(body)]; }
    long LinesDrawn() const { return linesDrawn; }
    // The points all bodies' trail lines hold room for.
    size_t HeldPoints() const;

protected:
    void OriginMoved() override;

private:
    BRect TrailBounds() const;
    void BuildPolylines();
    template <typename MapPoint>
    void BuildPolyline(long body, MapPoint map);
    // Bodies body and body + 1 under an axial mapping, where the processor has two-lane vectors.
    void BuildPolylinePair(long body, int32 across, int32 up, double scale, BPoint origin);
    // Sets the body's polyline up for a batch; its open end.
    BPoint* StartPolyline(long body);
    // Closes the segment at p, moving end on; the new open end.
    static BPoint CloseSegment(BPoint*& end, BPoint p, const BRect& bounds);
    void DrawTrails();
    const double* LastReport() const;

    TrajectoryMapping* mapping;
    long bodyCount = 0;
    long reportCount = 0;
    long reportCapacity = 0;
    std::vector<double> positions;
    std::vector<double> lastR;
    std::vector<std::vector<BPoint>> points;
    std::vector<int32> pointEnds;
    std::vector<BPoint> lastDisp;
    std::vector<BRect> discDomains;
    std::vector<rgb_color> trailColors;
    std::vector<rgb_color> discColors;
    std::vector<bool> trailOn;
    std::vector<bool> discOn;
    std::vector<double> radii;
    std::vector<float> discSizes;
    float segmentLength = 1.0f;
    long drawnReports = 0;
    // Lines of the last batch drawn.
    long linesDrawn = 0;
};
