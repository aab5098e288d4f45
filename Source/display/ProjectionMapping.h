#pragma once

// A projection of the positions into a trajectory view, about the view's world origin.

#include "display/Projection.h"
#include "display/TrajectoryMapping.h"

class Observer;
class SmartView;

class ProjectionMapping : public TrajectoryMapping {
public:
    // retry hears POSITION_CHANGED when the view asks for its positions again; null where
    // nothing runs concurrently (a picture drawn on one thread).
    explicit ProjectionMapping(Observer* retry = nullptr)
        : retry(retry)
    {
    }

    // The view whose origin the positions are mapped about; set before the first Map.
    void SetView(const SmartView* shown) { view = shown; }

    BPoint Map(double x, double y, double z) const override;
    bool Axial(int32* across, int32* up, double* scale, BPoint* origin) const override;
    float DiscSize(double radius) const override { return projection.DiscSize(radius); }
    void RetryInitialPositions() override;

    Projection projection;

private:
    const SmartView* view = nullptr;
    Observer* retry;
};
