/*
 * Stands between the calculator and what is done with its positions. RenderPass forwards the calls
 * to its BatchDisplay, then gives the bodies to Prepare and the counted reports to Take. FitPass
 * keeps the largest projected distances and turns them into a scale, while DrawPass feeds a
 * trajectory view inside a bitmap. SetCalculator must come before PrepareForGo, which lists the
 * bodies through the calculator.
 */
#include "RenderPasses.h"

#include "display/TrajectoryView.h"
#include "engine/Calculator.h"
#include "model/Body.h"

#include <algorithm>
#include <cmath>

RenderPass::RenderPass(int64 steps, double endTime)
    : batch(steps, endTime, nullptr)
{
}

void RenderPass::SetCalculator(Calculator* fed)
{
    calculator = fed;
    batch.SetCalculator(fed);
}

void RenderPass::PrepareForGo(long reportsPerDraw)
{
    batch.PrepareForGo(reportsPerDraw);
    std::vector<Body*> bodies;
    for (long b = 0; b < calculator->CountBodies(); b++)
        bodies.push_back(calculator->BodyAt(b));
    Prepare(reportsPerDraw, bodies);
}

void RenderPass::ReadData(long reports, double* times, double* positions, double* velocities)
{
    // The growth of the step count tells how many reports of this batch belong to the run: if 40
    // of 128 were counted, Take gets the first 40.
    int64 before = batch.Steps();
    batch.ReadData(reports, times, positions, velocities);
    // Steps past the run's end, and a collision's repeated report, are not drawn.
    Take(long(batch.Steps() - before), positions);
}

FitPass::FitPass(int64 steps, double endTime, int32 axis)
    : RenderPass(steps, endTime)
    , projection { 1.0, axis }
{
}

void FitPass::Reach(double x, double y, double z)
{
    BPoint p = projection.Map(x, y, z, BPoint(0, 0));
    // A body that left for infinity cannot be fitted.
    if (std::isfinite(p.x) && std::isfinite(p.y)) {
        // The picture is symmetric about the origin, so the distance matters and not the side.
        across = std::max(across, double(std::fabs(p.x)));
        up = std::max(up, double(std::fabs(p.y)));
    }
}

void FitPass::Prepare(long reportsPerDraw, const std::vector<Body*>& bodies)
{
    // The starting positions are measured too. across and up are not reset here, so after a
    // restart the scale still covers the paths before it.
    bodyCount = long(bodies.size());
    for (const Body* body : bodies) {
        ThreeVector r = body->Position();
        Reach(r.x, r.y, r.z);
    }
}

void FitPass::Take(long reports, const double* positions)
{
    // Three doubles a body, the bodies of one report side by side: with two bodies, the second
    // report starts at i = 2, which is positions[6].
    for (size_t i = 0; i < size_t(reports) * size_t(bodyCount); i++)
        Reach(positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]);
}

double FitPass::Scale(int32 width, int32 height, float margin) const
{
    // The world origin is at the picture's centre.
    double halfWidth = std::max(1.0, width / 2.0 - margin);
    // At 1024 by 768 with a margin of 8 the halves are 504 and 376. Paths reaching 2e11 across and
    // 1e11 up allow 2.52e-9 and 3.76e-9, and the smaller is taken. The floor of 1 keeps the scale
    // positive when the margin exceeds half the picture.
    double halfHeight = std::max(1.0, height / 2.0 - margin);
    double scale = INFINITY;
    if (across > 0)
        scale = halfWidth / across;
    if (up > 0)
        scale = std::min(scale, halfHeight / up);
    return std::isfinite(scale) ? scale : 0;
}

DrawPass::DrawPass(int64 steps, double endTime, Projection projection, int32 width, int32 height)
    : RenderPass(steps, endTime)
    , screen(BRect(0, 0, float(width - 1), float(height - 1)), B_RGB32, true)
{
    mapping.projection = projection;
    view = new TrajectoryView(
        screen.Bounds(), "Trajectories", B_FOLLOW_NONE, realloc_flags(REFIT_AT_ONCE, BITMAP_COVERS_VIEW), &mapping);
    mapping.SetView(view);
    screen.AddChild(view);
    screen.Lock();
    view->SetViewColor(make_color(0, 0, 0));
    view->SetLowColor(make_color(0, 0, 0));
    view->SetHighColor(make_color(255, 255, 255));
    view->ClearLow();
    screen.Unlock();
}

DrawPass::~DrawPass() = default;

void DrawPass::Prepare(long reportsPerDraw, const std::vector<Body*>& bodies)
{
    screen.Lock();
    view->SetSegmentLength(float(calculator->SegmentLength()));
    view->PrepareForGo(reportsPerDraw, bodies);
    view->DrawDiscs();
    screen.Unlock();
}

void DrawPass::Take(long reports, const double* positions)
{
    if (reports <= 0)
        return;
    bigtime_t start = system_time();
    screen.Lock();
    view->ReadPositions(reports, positions);
    view->DisplayData();
    // Sync waits for the drawing to finish, so that drawTime includes it.
    view->Sync();
    screen.Unlock();
    drawTime += system_time() - start;
}
