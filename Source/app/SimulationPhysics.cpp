// What the physics does to the bodies as a whole: touching bodies merge, a step that would
// leave the finite numbers stops the run, and the system's centre of mass is put at the
// origin, at rest.

#include "app/Simulation.h"

#include "app/SimApp.h"
#include "commands/merge/CenterOfMass.h"
#include "commands/merge/CollisionMerge.h"
#include "engine/TaylorCalculator.h"
#include "model/EpochPortal.h"
#include "model/MassSystem.h"

#include <string>
#include <vector>

namespace {

constexpr long NAME_JOINER_LABEL = 1513;
constexpr long NON_FINITE_START_LABEL = 3113, NON_FINITE_END_LABEL = 3114;
constexpr long LAST_NAME_SEPARATOR_LABEL = 3115, NAME_SEPARATOR_LABEL = 3116;

// "A", "A and B", "A, B and C".
std::string NameList(const std::vector<std::string>& names)
{
    std::string list;
    for (size_t i = 0; i < names.size(); i++) {
        if (i > 0)
            list += i + 1 == names.size() ? interface_label_or(LAST_NAME_SEPARATOR_LABEL, " and ")
                                          : interface_label_or(NAME_SEPARATOR_LABEL, ", ");
        list += names[i];
    }
    return list;
}

} // namespace

void Simulation::Collide(BMessage* message)
{
    Rest();
    // A collision belongs to the run that found it: once another epoch has the focus (an
    // undo or a pause that came first), its bodies are not the ones that touched.
    if (runEpoch == portal->FocusEpoch()) {
        MergeCollisions(portal.get(), *message, interface_label_or(NAME_JOINER_LABEL, " & "));
    }
    UnRest();
}

void Simulation::StopNonFinite(BMessage* message)
{
    // Like a collision, it belongs to the run that found it; the focus moves to another
    // epoch only while paused, so a stale one has nothing left to stop.
    if (!message->HasInt64(NON_FINITE_BODY_FIELD) || runEpoch != portal->FocusEpoch())
        return;
    if (!userPaused) {
        Pause();
        userPaused = true;
    }
    std::vector<std::string> names;
    if (portal->ReadLock()) {
        int64 id = 0;
        for (int32 k = 0; message->FindInt64(NON_FINITE_BODY_FIELD, k, &id) == B_OK; k++)
            if (MassSystem* system = portal->SystemWithID(id))
                names.push_back(system->Name().String());
        portal->ReadUnlock();
    }
    std::string text
        = interface_label_or(NON_FINITE_START_LABEL) + NameList(names) + interface_label_or(NON_FINITE_END_LABEL);
    BMessage notice = SimApp::NoticeMessage(text.c_str());
    PostWithRetry(&notice, relay);
}

void Simulation::ToCenterOfMass(bool undoable)
{
    SetNonPhysicalBodyValues();
    SetPhysicalBodyValues();
    ::ToCenterOfMass(portal.get(), undoable);
}
