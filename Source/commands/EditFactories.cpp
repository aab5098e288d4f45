/*
 * Binds the model's setters, getters and change flags to generic command factories, so that an
 * edit control needs only one object to read its value and to make commands that change it. Plain
 * values of a system or an epoch and quantities with a unit go through the three local helpers;
 * vectors, calculator settings, the time and the epoch name build their factory directly. The
 * proxy and quantity factories keep a pointer to FocusSystem or FocusEpoch and call it at each
 * use, so they stay valid when the focus moves. The caller owns what is returned.
 */
#include "commands/EditFactories.h"

#include "commands/CalcIntFactory.h"
#include "commands/EpochNameCommandFactory.h"
#include "commands/ProxyCommandFactory.h"
#include "commands/QuantityCommandFactory.h"
#include "commands/VectorCommandFactory.h"
#include "engine/Calculator.h"
#include "model/ChangeFlags.h"

namespace {

// T is deduced from both accessors, so they must agree exactly: SetTrailOn(bool) with a TrailOn()
// that returns bool gives CommandFactory<bool>, while a setter taking a const reference would not
// compile.
template <typename T>
std::unique_ptr<CommandFactory<T>> SystemValue(
    EpochPortal* portal, void (MassSystem::*setter)(T), T (MassSystem::*getter)() const, long flags)
{
    return std::make_unique<ProxyCommandFactory<MassSystem, T>>(
        portal, &EpochPortal::FocusSystem, setter, getter, flags);
}

// Differs from SystemValue only in its target: the setter and getter are called on whatever
// FocusEpoch returns at that moment.
template <typename T>
std::unique_ptr<CommandFactory<T>> EpochValue(
    EpochPortal* portal, void (AbEpoch::*setter)(T), T (AbEpoch::*getter)() const, long flags)
{
    return std::make_unique<ProxyCommandFactory<AbEpoch, T>>(portal, &EpochPortal::FocusEpoch, setter, getter, flags);
}

// All four accessors work on double, so the compiler cannot notice a value accessor swapped with a
// uval one; keep the order value setter, value getter, uval setter, uval getter.
std::unique_ptr<CommandFactory<DimValue>> SystemQuantity(EpochPortal* portal, void (MassSystem::*setter)(double),
    double (MassSystem::*getter)() const, void (MassSystem::*uvalSetter)(double),
    double (MassSystem::*uvalGetter)() const, long flags)
{
    return std::make_unique<QuantityCommandFactory<MassSystem>>(
        portal, &EpochPortal::FocusSystem, setter, getter, uvalSetter, uvalGetter, flags);
}

} // namespace

std::unique_ptr<CommandFactory<BString>> MakeNameFactory(EpochPortal* portal)
{
    return SystemValue(portal, &MassSystem::SetName, &MassSystem::Name, NAME_CHANGED);
}

std::unique_ptr<CommandFactory<DimValue>> MakeMassFactory(EpochPortal* portal)
{
    return SystemQuantity(
        portal, &MassSystem::SetM, &MassSystem::M, &MassSystem::SetMassUval, &MassSystem::MassUval, MASS_CHANGED);
}

std::unique_ptr<CommandFactory<DimValue>> MakeRadiusFactory(EpochPortal* portal)
{
    return SystemQuantity(portal, &MassSystem::SetRadius, &MassSystem::Radius, &MassSystem::SetRadiusUval,
        &MassSystem::RadiusUval, RADIUS_CHANGED);
}

std::unique_ptr<CommandFactory<DimVector>> MakePositionFactory(EpochPortal* portal)
{
    // A maker function stands where the other factories take a setter: it builds the command from
    // an old and a new vector. Only the unit has a plain setter.
    return std::make_unique<VectorCommandFactory>(portal, &DisplaceCommand, &MassSystem::Position,
        &MassSystem::SetPositionUval, &MassSystem::PositionUval, POSITION_CHANGED);
}

std::unique_ptr<CommandFactory<DimVector>> MakeVelocityFactory(EpochPortal* portal)
{
    return std::make_unique<VectorCommandFactory>(portal, &BoostCommand, &MassSystem::Velocity,
        &MassSystem::SetSpeedUval, &MassSystem::SpeedUval, VELOCITY_CHANGED);
}

std::unique_ptr<CommandFactory<long long>> MakeRelativeToFactory(EpochPortal* portal)
{
    return SystemValue(portal, &MassSystem::SetRelativeTo, &MassSystem::RelativeTo, RELATIVE_TO_CHANGED);
}

std::unique_ptr<CommandFactory<rgb_color>> MakeTrailColorFactory(EpochPortal* portal)
{
    // The four trail and disc factories share one flag, so the flag alone does not tell which of
    // these values changed.
    return SystemValue(portal, &MassSystem::SetTrailColor, &MassSystem::TrailColor, TRAIL_DISC_CHANGED);
}

std::unique_ptr<CommandFactory<bool>> MakeTrailOnFactory(EpochPortal* portal)
{
    return SystemValue(portal, &MassSystem::SetTrailOn, &MassSystem::TrailOn, TRAIL_DISC_CHANGED);
}

std::unique_ptr<CommandFactory<rgb_color>> MakeDiscColorFactory(EpochPortal* portal)
{
    return SystemValue(portal, &MassSystem::SetDiscColor, &MassSystem::DiscColor, TRAIL_DISC_CHANGED);
}

std::unique_ptr<CommandFactory<bool>> MakeDiscOnFactory(EpochPortal* portal)
{
    return SystemValue(portal, &MassSystem::SetDiscOn, &MassSystem::DiscOn, TRAIL_DISC_CHANGED);
}

std::unique_ptr<CommandFactory<bool>> MakeCOMOnGoFactory(EpochPortal* portal)
{
    return EpochValue(portal, &AbEpoch::SetCOMOnGo, &AbEpoch::COMOnGo, CALC_SETTINGS_CHANGED);
}

std::unique_ptr<CommandFactory<DimValue>> MakeTimeFactory(EpochPortal* portal)
{
    // Written out because SystemQuantity is fixed to MassSystem; here both accessor pairs belong
    // to AbEpoch.
    return std::make_unique<QuantityCommandFactory<AbEpoch>>(portal, &EpochPortal::FocusEpoch, &AbEpoch::SetTime,
        &AbEpoch::Time, &AbEpoch::SetTimeUval, &AbEpoch::TimeUval, TIME_CHANGED);
}

std::unique_ptr<CommandFactory<double>> MakeCutoffFactory(EpochPortal* portal)
{
    // A bare double without a unit, hence EpochValue and not a quantity factory.
    return EpochValue(portal, &AbEpoch::SetCutoff, &AbEpoch::Cutoff, CUTOFF_CHANGED);
}

std::unique_ptr<CommandFactory<long>> MakeOrderFactory(EpochPortal* portal)
{
    // Shares its flag with the COMOnGo setting.
    return EpochValue(portal, &AbEpoch::SetOrder, &AbEpoch::Order, CALC_SETTINGS_CHANGED);
}

std::unique_ptr<CommandFactory<long>> MakeSegmentLengthFactory(EpochPortal* portal)
{
    // The accessors are the calculator's, so neither a focus getter nor a change flag is passed.
    return std::make_unique<CalcIntFactory>(portal, &Calculator::SetSegmentLength, &Calculator::SegmentLength);
}

std::unique_ptr<CommandFactory<long>> MakeUpdatesPerSecondFactory(EpochPortal* portal)
{
    return std::make_unique<CalcIntFactory>(portal, &Calculator::SetUpdatesPerSecond, &Calculator::UpdatesPerSecond);
}

std::unique_ptr<CommandFactory<BString>> MakeEpochNameFactory(EpochPortal* portal)
{
    return std::make_unique<EpochNameCommandFactory>(portal);
}
