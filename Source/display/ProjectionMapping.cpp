/*
 * Turns positions into view coordinates by asking the view for its origin at each call, so a moved
 * origin takes effect with no update here, and passes the view's request for fresh positions on to
 * the observer, if there is one.
 */
#include "display/ProjectionMapping.h"

#include "display/SmartView.h"
#include "model/ChangeFlags.h"
#include "model/Observer.h"

BPoint ProjectionMapping::Map(double x, double y, double z) const
{
    return projection.Map(x, y, z, view->Origin());
}

bool ProjectionMapping::Linear(double across[3], double up[3], BPoint* origin) const
{
    projection.Rows(across, up);
    *origin = view->Origin();
    return true;
}

void ProjectionMapping::RetryInitialPositions()
{
    if (retry)
        retry->Changed(POSITION_CHANGED);
}
