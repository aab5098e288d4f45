#pragma once

// A point mass with a radius: the leaves of the tree, and what the calculator integrates.

#include "model/DisplayedSystem.h"

class Body : public DisplayedSystem {
public:
    // Trail and disc are on; position, velocity, mass and radius are zero.
    Body(BString name, long long id, rgb_color trailColor, rgb_color discColor, long long relativeTo);
    // Reads the body's fields; a missing one, or a missing item of "r" or "v", is 0. Mass
    // and radius are kept as they are stored.
    explicit Body(BMessage* archive);
    // Null unless the archive's "class" names "Body".
    static Body* Instantiate(BMessage* archive);

    status_t Archive(BMessage* into, bool deep = true) const override;

    MassSystem* Copy() const override;
    MassSystem* SystemFromID(long long id) override;
    MassSystem* ChildAt(long index) const override { return nullptr; }
    long IndexOfChild(const MassSystem* child) const override { return -1; }
    long CountChildren() const override { return 0; }
    long AddChild(MassSystem* child) override { return -1; }
    void RemoveChild(MassSystem* child) override { }
    ThreeVector Position() const override { return position; }
    ThreeVector Velocity() const override { return velocity; }
    double M() const override { return mass; }
    double Radius() const override { return radius; }
    void SetPosition(ThreeVector newPosition) override { position = newPosition; }
    void SetVelocity(ThreeVector newVelocity) override { velocity = newVelocity; }
    // Mass and radius are never negative: a negative value is stored negated.
    void SetM(double m) override;
    void SetRadius(double newRadius) override;

private:
    Body(const Body& other) = default;

    ThreeVector position;
    ThreeVector velocity;
    double mass = 0;
    double radius = 0;
};
