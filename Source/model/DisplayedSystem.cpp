/*
 * Builds, copies, archives and edits the display settings that bodies and composites have in
 * common. The archive constructor and Archive use the same field names, so a key changed in one
 * has to change in the other. The setters filter their input: colours are made opaque, unit sizes
 * have to pass valid_uval, and a system's own ID is refused as its reference. The constructors
 * store what they are given or find without going through those setters.
 */
#include "model/DisplayedSystem.h"

#include "model/ArchiveFields.h"
#include "model/Uval.h"

namespace {

constexpr rgb_color DEFAULT_COLOR = { 0, 0, 0, 255 };

// A colour stored with alpha 0 comes back opaque.
rgb_color FindColor(const BMessage* archive, const char* name)
{
    rgb_color color = FindColorOr(archive, name, DEFAULT_COLOR);
    // Only alpha 0 is replaced here: a stored alpha of 128 stays 128, whereas Opaque overwrites
    // whatever alpha it gets.
    if (color.alpha == 0)
        color.alpha = 255;
    return color;
}

rgb_color Opaque(rgb_color color)
{
    color.alpha = 255;
    return color;
}

// Leaves the target untouched when value fails the test, so the four unit setters keep their last
// good size without reporting anything.
void SetIfValid(double* uval, double value)
{
    if (valid_uval(value))
        *uval = value;
}

} // namespace

DisplayedSystem::DisplayedSystem(BString name, long long id, rgb_color trailColor, bool trailOn, rgb_color discColor,
    bool discOn, long long relativeTo)
    : MassSystem(id)
    , name(name)
    , positionUval(POSITION_UVAL_PREF)
    , speedUval(SPEED_UVAL_PREF)
    , massUval(MASS_UVAL_PREF)
    , radiusUval(RADIUS_UVAL_PREF)
    , trailColor(trailColor)
    , discColor(discColor)
    , trailOn(trailOn)
    , discOn(discOn)
    , relativeTo(relativeTo)
{
}

DisplayedSystem::DisplayedSystem(BMessage* archive)
    : MassSystem(archive)
    , name("Planet X")
    , positionUval(FindDoubleOr(archive, "r Uval", POSITION_UVAL_PREF))
    , speedUval(FindDoubleOr(archive, "v Uval", SPEED_UVAL_PREF))
    , massUval(FindDoubleOr(archive, "M Uval", MASS_UVAL_PREF))
    , radiusUval(FindDoubleOr(archive, "Rad Uval", RADIUS_UVAL_PREF))
    , trailColor(FindColor(archive, "Trail Color"))
    , discColor(FindColor(archive, "Disc Color"))
    , trailOn(FindBoolOr(archive, "Trail On", true))
    , discOn(FindBoolOr(archive, "Disc On", true))
    , relativeTo(FindInt64Or(archive, "Rel to", ORIGIN_SYSTEM_ID))
{
    // The status is not looked at, so an archive without a name still gives a system.
    archive->FindString("Body Name", &name);
}

DisplayedSystem::DisplayedSystem(const DisplayedSystem& other)
    : MassSystem(other)
    , name(other.name)
    , positionUval(other.positionUval)
    , speedUval(other.speedUval)
    , massUval(other.massUval)
    , radiusUval(other.radiusUval)
    , trailColor(other.trailColor)
    , discColor(other.discColor)
    , trailOn(other.trailOn)
    , discOn(other.discOn)
    , relativeTo(other.relativeTo)
{
}

status_t DisplayedSystem::Archive(BMessage* into, bool deep) const
{
    // The base class writes its fields first and its status is handed to the writer, whose own
    // final status is what the caller gets.
    return FieldWriter(into, MassSystem::Archive(into, deep))
        .String("Body Name", name)
        .Double("r Uval", positionUval)
        .Double("v Uval", speedUval)
        .Double("M Uval", massUval)
        .Double("Rad Uval", radiusUval)
        .Color("Trail Color", trailColor)
        .Color("Disc Color", discColor)
        .Bool("Trail On", trailOn)
        .Bool("Disc On", discOn)
        .Int64("Rel to", relativeTo)
        .Status();
}

void DisplayedSystem::SetRelativeTo(long long id)
{
    // For a system with ID 5, a call with 5 keeps the old reference, while 7 is stored without
    // checking that a system 7 exists.
    if (id != ID())
        relativeTo = id;
}

void DisplayedSystem::SetTrailColor(rgb_color color)
{
    trailColor = Opaque(color);
}

void DisplayedSystem::SetDiscColor(rgb_color color)
{
    discColor = Opaque(color);
}

void DisplayedSystem::SetPositionUval(double uval)
{
    SetIfValid(&positionUval, uval);
}

void DisplayedSystem::SetSpeedUval(double uval)
{
    SetIfValid(&speedUval, uval);
}

void DisplayedSystem::SetMassUval(double uval)
{
    SetIfValid(&massUval, uval);
}

void DisplayedSystem::SetRadiusUval(double uval)
{
    SetIfValid(&radiusUval, uval);
}
