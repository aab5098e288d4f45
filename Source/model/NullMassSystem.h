/*
 * Gives the operations of a mass system fixed replies, so that calling one on an absent system has
 * a defined result. Searches find nothing, children are refused, and the setters leave the object
 * as it was. It holds no state beyond the ID passed to its base.
 */
#pragma once

// The system that is not there: it stands in wherever no system is meant, answers every
// question with an empty value and ignores every change. Its archive holds only "ID", so a
// null system is never rebuilt from one.

#include "model/MassSystem.h"

class NullMassSystem : public MassSystem {
public:
    NullMassSystem()
        : MassSystem(NULL_SYSTEM_ID)
    {
    }

    MassSystem* Copy() const override { return nullptr; }
    // The origin rather than the null ID, so that resolving the reference leads to a real body.
    long long RelativeTo() const override { return ORIGIN_SYSTEM_ID; }
    void SetRelativeTo(long long id) override { }
    // Not even NULL_SYSTEM_ID finds this object, although other systems include themselves in the
    // search.
    MassSystem* SystemFromID(long long id) override { return nullptr; }
    MassSystem* ChildAt(long index) const override { return nullptr; }
    long IndexOfChild(const MassSystem* child) const override { return -1; }
    long CountChildren() const override { return 0; }
    // Negative means not taken, so the child stays in the caller's hands.
    long AddChild(MassSystem* child) override { return -1; }
    void RemoveChild(MassSystem* child) override { }
    MassSystem* Parent() const override { return nullptr; }
    void SetParent(MassSystem* parent) override { }
    BString Name() const override { return ""; }
    ThreeVector Position() const override;
    ThreeVector Velocity() const override;
    double M() const override;
    double Radius() const override;
    // Alpha is 0 as well, so the colour is fully transparent, unlike the origin's opaque black.
    rgb_color TrailColor() const override { return { 0, 0, 0, 0 }; }
    rgb_color DiscColor() const override { return { 0, 0, 0, 0 }; }
    bool TrailOn() const override { return false; }
    bool DiscOn() const override { return false; }
    // A shown value is divided by its unit, so 1.0 leaves it unchanged, where 0 would not; it also
    // passes valid_uval.
    double PositionUval() const override { return 1.0; }
    double SpeedUval() const override { return 1.0; }
    double MassUval() const override { return 1.0; }
    double RadiusUval() const override { return 1.0; }
    void SetName(BString name) override { }
    void SetPosition(ThreeVector position) override { }
    void SetVelocity(ThreeVector velocity) override { }
    void SetM(double m) override { }
    void SetRadius(double radius) override { }
    void SetTrailColor(rgb_color color) override { }
    void SetDiscColor(rgb_color color) override { }
    void SetTrailOn(bool on) override { }
    void SetDiscOn(bool on) override { }
    void SetPositionUval(double uval) override { }
    void SetSpeedUval(double uval) override { }
    void SetMassUval(double uval) override { }
    void SetRadiusUval(double uval) override { }
};
