/*
 * Answers a trajectory view's mapping questions from one projection and the view's origin, which
 * is read anew on each call so that a moved origin takes effect at once.
 */
#include "display/ProjectionMapping.h"

#include "display/SmartView.h"
#include "model/ChangeFlags.h"
#include "model/Observer.h"

BPoint ProjectionMapping::Map(double x, double y, double z) const
{
    return projection.Map(x, y, z, view->Origin());
}

bool ProjectionMapping::Axial(int32* across, int32* up, double* scale, BPoint* origin) const
{
    projection.Axes(across, up);
    *scale = projection.scale;
    *origin = view->Origin();
    return true;
}

void ProjectionMapping::RetryInitialPositions()
{
    if (retry)
        retry->Changed(POSITION_CHANGED);
}
