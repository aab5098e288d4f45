#pragma once

// A node of a simulation's tree of bodies: a body (a point mass with a radius) or a
// composite system of members. Every node carries an ID that identifies it across epochs:
// a copy keeps it, and so does a document. Callers never test for null: the null system
// answers for a system that is not there.

#include "model/ThreeVector.h"
#include "platform/app/Archivable.h"
#include "platform/support/GraphicsDefs.h"
#include "platform/support/String.h"

// IDs that stand for no ordinary system.
inline constexpr long long NULL_SYSTEM_ID = -1;
inline constexpr long long ORIGIN_SYSTEM_ID = -2;
inline constexpr long long ROOT_SYSTEM_ID = -3;

class MassSystem : public BArchivable {
public:
    explicit MassSystem(long long id);
    // Reads "ID", -1 when it is missing. Archive constructors need a message.
    explicit MassSystem(BMessage* archive);

    status_t Archive(BMessage* into, bool deep = true) const override;

    virtual MassSystem* Copy() const = 0;
    virtual long long RelativeTo() const = 0;
    virtual void SetRelativeTo(long long id) = 0;
    // The system with this ID in this system's tree, itself included, found depth first.
    virtual MassSystem* SystemFromID(long long id) = 0;
    virtual MassSystem* ChildAt(long index) const = 0;
    virtual long IndexOfChild(const MassSystem* child) const = 0;
    virtual long CountChildren() const = 0;
    // 0 when the system is then a child; a negative status when it was not taken.
    virtual long AddChild(MassSystem* child) = 0;
    // The caller owns the child once it is removed.
    virtual void RemoveChild(MassSystem* child) = 0;
    virtual MassSystem* Parent() const = 0;
    virtual void SetParent(MassSystem* parent) = 0;
    // The largest ID that is not negative in this system's tree, or -1.
    virtual long long MaxSystemID() const;
    virtual BString Name() const = 0;
    virtual long long ID() const;
    virtual ThreeVector Position() const = 0;
    virtual ThreeVector Velocity() const = 0;
    // The mass as G·M, in m³/s².
    virtual double M() const = 0;
    virtual double Radius() const = 0;
    virtual rgb_color TrailColor() const = 0;
    virtual rgb_color DiscColor() const = 0;
    virtual bool TrailOn() const = 0;
    virtual bool DiscOn() const = 0;
    virtual double PositionUval() const = 0;
    virtual double SpeedUval() const = 0;
    virtual double MassUval() const = 0;
    virtual double RadiusUval() const = 0;
    virtual void SetName(BString name) = 0;
    virtual void SetPosition(ThreeVector position) = 0;
    virtual void SetVelocity(ThreeVector velocity) = 0;
    virtual void SetM(double m) = 0;
    virtual void SetRadius(double radius) = 0;
    virtual void SetTrailColor(rgb_color color) = 0;
    virtual void SetDiscColor(rgb_color color) = 0;
    virtual void SetTrailOn(bool on) = 0;
    virtual void SetDiscOn(bool on) = 0;
    virtual void SetPositionUval(double uval) = 0;
    virtual void SetSpeedUval(double uval) = 0;
    virtual void SetMassUval(double uval) = 0;
    virtual void SetRadiusUval(double uval) = 0;

protected:
    MassSystem(const MassSystem&) = default;
    MassSystem& operator=(const MassSystem&) = delete;

private:
    long long id;
};

// Ascending ID.
bool CompareIDs(const MassSystem* a, const MassSystem* b);
// Descending mass, equal masses by ascending ID: the order in which bodies are integrated
// and drawn. A mass that is NaN sorts after every number.
bool CompareMassSystems(const MassSystem* a, const MassSystem* b);
