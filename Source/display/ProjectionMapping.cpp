#include "display/ProjectionMapping.h"

#include "display/SmartView.h"
#include "model/ChangeFlags.h"
#include "model/Observer.h"

BPoint ProjectionMapping::Map(double x, double y, double z) const
{
    return projection.Map(x, y, z, view->Origin());
}

void ProjectionMapping::RetryInitialPositions()
{
    if (retry)
        retry->Changed(POSITION_CHANGED);
}
