/*
 * Sets up one epoch with two bodies and connects the portal to it, to the undo chain and to the
 * calculator.
 */
#include "GalleryModel.h"

#include "model/Body.h"

namespace {

Body* MakeBody(const char* name, long long id, rgb_color trail, ThreeVector position)
{
    auto* body = new Body(name, id, trail, trail, ORIGIN_SYSTEM_ID);
    body->SetPosition(position);
    return body;
}

} // namespace

GalleryModel::GalleryModel()
    : portal(&chain, &container)
    , calculator(&portal, &displays, nullptr)
{
    auto* epoch = new Epoch;
    epoch->SetName("Two bodies");
    epoch->RootSystem()->AddChild(MakeBody("Sun", 1, rgb_color { 230, 180, 40, 255 }, ThreeVector(0, 0, 0)));
    epoch->RootSystem()->AddChild(MakeBody("Earth", 2, rgb_color { 40, 110, 220, 255 }, ThreeVector(1.496e11, 0, 0)));
    container.AddChild(epoch);
    portal.SetCalculator(&calculator);
    portal.SetEpochTo(epoch);
    // 1 is the ID given to the Sun above.
    portal.SetSystemFromID(1);
    portal.Broadcast(true);
}

GalleryModel::~GalleryModel()
{
    // The calculator is declared after the portal and so destroyed before it; the portal must let
    // go of it first.
    portal.Broadcast(false);
    portal.SetCalculator(nullptr);
}
