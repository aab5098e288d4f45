#pragma once

// A body for tests: named "b", in fixed colours, at the origin's level, with what the test
// gives it.

#include "model/Body.h"

inline Body* NewBody(
    long long id, double mass = 0, ThreeVector position = {}, ThreeVector velocity = {}, double radius = 0)
{
    auto* body = new Body("b", id, { 1, 2, 3, 255 }, { 4, 5, 6, 255 }, ORIGIN_SYSTEM_ID);
    body->SetM(mass);
    body->SetRadius(radius);
    body->SetPosition(position);
    body->SetVelocity(velocity);
    return body;
}
