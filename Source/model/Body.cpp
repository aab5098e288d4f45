/*
 * Stores one body's own position, velocity, mass and radius, and moves them to and from an
 * archive. A vector travels as three items under one name, and FindVector reads them back by
 * index, so Archive must add x, y and z in that order. The base class archives its part first, and
 * its status starts the writer, so a failure there keeps the body's fields from being added.
 */
#include "model/Body.h"

#include "model/ArchiveFields.h"

#include <cmath>

ORVANE_REGISTER_ARCHIVABLE(Body)

namespace {

ThreeVector FindVector(const BMessage* archive, const char* name)
{
    // Each item has a default of its own: an "r" holding only 4 and 7 reads as (4, 7, 0).
    return { FindDoubleOr(archive, name, 0, 0), FindDoubleOr(archive, name, 1, 0), FindDoubleOr(archive, name, 2, 0) };
}

} // namespace

Body::Body(BString name, long long id, rgb_color trailColor, rgb_color discColor, long long relativeTo)
    : DisplayedSystem(name, id, trailColor, true, discColor, true, relativeTo)
{
}

Body::Body(BMessage* archive)
    : DisplayedSystem(archive)
    , position(FindVector(archive, "r"))
    , velocity(FindVector(archive, "v"))
    , mass(FindDoubleOr(archive, "Mass", 0))
    , radius(FindDoubleOr(archive, "Radius", 0))
{
}

Body* Body::Instantiate(BMessage* archive)
{
    return validate_instantiation(archive, "Body") ? new Body(archive) : nullptr;
}

status_t Body::Archive(BMessage* into, bool deep) const
{
    // The items of "r" and "v" are added in turn; the message keeps each name's together.
    FieldWriter writer(into, DisplayedSystem::Archive(into, deep));
    writer.Double("r", position.x).Double("v", velocity.x);
    writer.Double("r", position.y).Double("v", velocity.y);
    writer.Double("r", position.z).Double("v", velocity.z);
    return writer.Double("Mass", mass).Double("Radius", radius).ClassName("Body").Status();
}

MassSystem* Body::Copy() const
{
    // The caller owns the copy; a composite that copies its members then makes itself the parent.
    return new Body(*this);
}

MassSystem* Body::SystemFromID(long long id)
{
    return id == ID() ? this : nullptr;
}

void Body::SetM(double m)
{
    mass = std::fabs(m);
}

void Body::SetRadius(double newRadius)
{
    radius = std::fabs(newRadius);
}
