#pragma once

// What bodies and composite systems share: a name, the units their values are shown in,
// how displays draw them, the system they are shown relative to, and their parent.

#include "model/MassSystem.h"

class DisplayedSystem : public MassSystem {
public:
    // The uvals start at the preferred display units.
    DisplayedSystem(BString name, long long id, rgb_color trailColor, bool trailOn, rgb_color discColor, bool discOn,
        long long relativeTo);
    // Reads the displayed fields; missing ones take their defaults, and the stored uvals
    // are kept as they are.
    explicit DisplayedSystem(BMessage* archive);

    status_t Archive(BMessage* into, bool deep = true) const override;

    long long RelativeTo() const override { return relativeTo; }
    // A system is never shown relative to itself: its own ID changes nothing.
    void SetRelativeTo(long long id) override;
    MassSystem* Parent() const override { return parent; }
    void SetParent(MassSystem* newParent) override { parent = newParent; }
    BString Name() const override { return name; }
    rgb_color TrailColor() const override { return trailColor; }
    rgb_color DiscColor() const override { return discColor; }
    bool TrailOn() const override { return trailOn; }
    bool DiscOn() const override { return discOn; }
    double PositionUval() const override { return positionUval; }
    double SpeedUval() const override { return speedUval; }
    double MassUval() const override { return massUval; }
    double RadiusUval() const override { return radiusUval; }
    void SetName(BString newName) override { name = newName; }
    // Colours are stored opaque.
    void SetTrailColor(rgb_color color) override;
    void SetDiscColor(rgb_color color) override;
    void SetTrailOn(bool on) override { trailOn = on; }
    void SetDiscOn(bool on) override { discOn = on; }
    // A uval that is not a real, positive size leaves the old one.
    void SetPositionUval(double uval) override;
    void SetSpeedUval(double uval) override;
    void SetMassUval(double uval) override;
    void SetRadiusUval(double uval) override;

protected:
    // A copy belongs to no parent.
    DisplayedSystem(const DisplayedSystem& other);

private:
    BString name;
    double positionUval;
    double speedUval;
    double massUval;
    double radiusUval;
    rgb_color trailColor;
    rgb_color discColor;
    bool trailOn;
    bool discOn;
    long long relativeTo;
    MassSystem* parent = nullptr;
};
