#pragma once

// The passes of orvane-batch render. Each is the one display of a run: it takes the
// run's batches on the calculation thread, through a BatchDisplay that counts the steps
// and stops the calculator at the run's end, and hands the steps inside the run to what
// the pass does with them: measure the paths, or draw them.

#include "BatchDisplay.h"

#include "display/Projection.h"
#include "display/ProjectionMapping.h"
#include "platform/interface/Bitmap.h"

#include <vector>

class Body;
class TrajectoryView;

class RenderPass : public CalculatorDisplay {
public:
    RenderPass(int64 steps, double endTime);

    void SetCalculator(Calculator* fed);
    BatchDisplay& Run() { return batch; }

    bool LockDisplay() override { return true; }
    void UnlockDisplay() override { }
    void PrepareForGo(long reportsPerDraw) override;
    void ReadData(long reports, double* times, double* positions, double* velocities) override;
    void ReadOk() override { batch.ReadOk(); }

protected:
    // The run (re)starts with these bodies, in the order of the reports.
    virtual void Prepare(long reportsPerDraw, const std::vector<Body*>& bodies) = 0;
    virtual void Take(long reports, const double* positions) = 0;

    Calculator* calculator = nullptr;

private:
    BatchDisplay batch;
};

// How far from the world origin the paths go, across and up the picture, in metres.
class FitPass : public RenderPass {
public:
    FitPass(int64 steps, double endTime, int32 axis);

    // The largest scale that keeps every position a margin inside a picture of this size
    // about its centre; 0 when the bodies never leave the origin.
    double Scale(int32 width, int32 height, float margin) const;

protected:
    void Prepare(long reportsPerDraw, const std::vector<Body*>& bodies) override;
    void Take(long reports, const double* positions) override;

private:
    void Reach(double x, double y, double z);

    Projection projection;
    long bodyCount = 0;
    double across = 0;
    double up = 0;
};

// Trails and discs drawn by a trajectory view into a bitmap of the picture's size, as a
// display window would show them.
class DrawPass : public RenderPass {
public:
    DrawPass(int64 steps, double endTime, Projection projection, int32 width, int32 height);
    ~DrawPass() override;

    const BBitmap& Picture() const { return screen; }
    // Microseconds spent drawing.
    bigtime_t DrawTime() const { return drawTime; }

protected:
    void Prepare(long reportsPerDraw, const std::vector<Body*>& bodies) override;
    void Take(long reports, const double* positions) override;

private:
    BBitmap screen;
    ProjectionMapping mapping;
    TrajectoryView* view;
    bigtime_t drawTime = 0;
};
