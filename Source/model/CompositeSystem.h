#pragma once

// A group of systems that moves as one: its mass is its members' total, its position and
// velocity their centre of mass. It owns its members and keeps them in ascending order of
// ID, no two with the same ID, each with the composite as its parent.

#include "model/DisplayedSystem.h"

#include <memory>
#include <vector>

// Members nested deeper than this below a composite being read are left out: every walk of
// a system tree recurses, and a document's messages may nest far deeper than a stack.
inline constexpr int MAX_SYSTEM_NESTING = 1000;

class CompositeSystem : public DisplayedSystem {
public:
    // Trail and disc are off; there are no members.
    CompositeSystem(BString name, long long id, rgb_color trailColor, rgb_color discColor, long long relativeTo);
    // Reads the displayed fields, then adds every "Bodies" item that builds a mass system;
    // an item that repeats an earlier one's ID is dropped, and so are all members below
    // MAX_SYSTEM_NESTING levels of composites.
    explicit CompositeSystem(BMessage* archive);
    // Null unless the archive's "class" names "CompositeSystem".
    static CompositeSystem* Instantiate(BMessage* archive);
    ~CompositeSystem() override;

    // Every member is archived deeply, as an item of "Bodies", whatever deep says.
    status_t Archive(BMessage* into, bool deep = true) const override;

    // A deep copy, with the same IDs.
    MassSystem* Copy() const override;
    // The composite itself, else the first of its members' answers in order.
    MassSystem* SystemFromID(long long id) override;
    MassSystem* ChildAt(long index) const override;
    // The place of the member with child's ID, or -1.
    long IndexOfChild(const MassSystem* child) const override;
    long CountChildren() const override { return (long)children.size(); }
    // Takes child from its old parent and inserts it in ID order. A member that has child's
    // ID already keeps its place: 0 when that member is child itself, and -1 when child is
    // another system, which stays its caller's. A system cannot become a member of itself
    // or of one of its own members: -1.
    long AddChild(MassSystem* child) override;
    // Only child itself is taken out (not another system with its ID); the caller owns it.
    void RemoveChild(MassSystem* child) override;
    // The members' total mass.
    double M() const override;
    // The largest of the members' radii, 0 without members.
    double Radius() const override;
    // The centre of mass of the members, (0, 0, 0) without members. When the total mass is
    // 0 it is the plain average of the members' positions, so no member is handed NaN.
    ThreeVector Position() const override;
    ThreeVector Velocity() const override;
    // Moves every member by the same shift, so that the centre of mass reaches position.
    void SetPosition(ThreeVector position) override;
    void SetVelocity(ThreeVector velocity) override;
    // The mass and the radius follow the members.
    void SetM(double m) override { }
    void SetRadius(double radius) override { }

private:
    CompositeSystem(const CompositeSystem& other);

    // The first place whose member's ID is not less than id.
    size_t LowerBound(long long id) const;
    ThreeVector CentreOfMass(ThreeVector (MassSystem::*quantity)() const) const;
    void Shift(ThreeVector (MassSystem::*quantity)() const, void (MassSystem::*set)(ThreeVector), ThreeVector to);

    std::vector<std::unique_ptr<MassSystem>> children;
};
