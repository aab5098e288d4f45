/*
 * Measures how much of a document survived reading by counting bodies in two places: the archived
 * messages and the model built from them. Both counts recurse, the first through epochs, their
 * children and nested composites, the second through each epoch's system tree. A further pass
 * deletes built bodies with unusable numbers, so a count of built bodies taken after it covers
 * just those kept. The archive counts add to totals the caller must set beforehand, while the
 * model passes return their own.
 */
#include "document/ReadDamage.h"

#include "document/DocumentFields.h"
#include "model/AbEpoch.h"
#include "model/Body.h"
#include "model/EpochCursor.h"
#include "model/MassSystem.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

std::string Bodies(int64 count)
{
    return std::to_string(count) + (count == 1 ? " body" : " bodies");
}

bool IsClass(const BMessage& archive, const char* name)
{
    const char* held = nullptr;
    return archive.FindString("class", &held) == B_OK && std::strcmp(held, name) == 0;
}

bool LacksValues(const BMessage& body)
{
    // Index 2 asks for the third number, so a vector with two components counts as lacking.
    return !body.HasInt64("ID") || !body.HasDouble("Mass") || !body.HasDouble("Radius") || !body.HasDouble("r", 2)
        || !body.HasDouble("v", 2);
}

// A system's archive: a composite holds its members in "Bodies"; anything else stands
// for one body, whether or not its class still reads.
void CountSystem(const BMessage& system, int64* bodies, int64* defaulted)
{
    const BMessage* member = nullptr;
    // Either sign makes a composite, the class name or at least one member, so a damaged class
    // name does not turn a group into one body. An empty composite adds nothing; one holding two
    // bodies and a composite of three adds five.
    bool composite = IsClass(system, "CompositeSystem");
    for (int32 i = 0; system.FindMessage("Bodies", i, &member) == B_OK; i++) {
        composite = true;
        CountSystem(*member, bodies, defaulted);
    }
    if (composite)
        return;
    *bodies += 1;
    if (IsClass(system, "Body") && LacksValues(system))
        *defaulted += 1;
}

void CountEpoch(const BMessage& epoch, int64* bodies, int64* defaulted)
{
    const BMessage* item = nullptr;
    // Loose "Bodies" are read only when there is no root, so an archive with both is not counted
    // twice.
    if (epoch.FindMessage("Root", 0, &item) == B_OK) {
        CountSystem(*item, bodies, defaulted);
    } else {
        for (int32 i = 0; epoch.FindMessage("Bodies", i, &item) == B_OK; i++)
            CountSystem(*item, bodies, defaulted);
    }
    for (int32 i = 0; epoch.FindMessage("Children", i, &item) == B_OK; i++)
        CountEpoch(*item, bodies, defaulted);
}

bool Holdable(const MassSystem* body)
{
    ThreeVector r = body->Position();
    ThreeVector v = body->Velocity();
    // Infinities and NaN both fail here. Mass has no sign test, so a finite negative mass passes,
    // and a radius of zero passes below.
    for (double value : { r.x, r.y, r.z, v.x, v.y, v.z, body->M() }) {
        if (!std::isfinite(value))
            return false;
    }
    return std::isfinite(body->Radius()) && body->Radius() >= 0;
}

int64 RefuseIn(MassSystem* system)
{
    int64 refused = 0;
    std::vector<MassSystem*> bad;
    for (long i = 0; i < system->CountChildren(); i++) {
        MassSystem* child = system->ChildAt(i);
        if (dynamic_cast<Body*>(child) == nullptr)
            refused += RefuseIn(child);
        else if (!Holdable(child))
            bad.push_back(child);
    }
    // Removal waits until the walk has ended, because taking a child out during it could shift the
    // indices and skip a neighbour.
    for (MassSystem* body : bad) {
        system->RemoveChild(body);
        delete body;
    }
    return refused + int64(bad.size());
}

int64 CountIn(MassSystem* system)
{
    if (dynamic_cast<Body*>(system) != nullptr)
        return 1;
    int64 count = 0;
    for (long i = 0; i < system->CountChildren(); i++)
        count += CountIn(system->ChildAt(i));
    return count;
}

} // namespace

std::string ReadDamage::Describe() const
{
    std::string text;
    if (bodiesLost > 0)
        text = Bodies(bodiesLost) + " could not be read";
    if (bodiesDefaulted > 0)
        text += (text.empty() ? "" : "; ") + Bodies(bodiesDefaulted) + " lacked values and took defaults";
    return text;
}

void CountArchivedBodies(const BMessage& document, int64* bodies, int64* defaulted)
{
    const BMessage* epoch = nullptr;
    for (int32 i = 0; document.FindMessage(EPOCHS_FIELD, i, &epoch) == B_OK; i++)
        CountEpoch(*epoch, bodies, defaulted);
}

int64 RefuseBadBodies(AbEpoch* container)
{
    int64 refused = 0;
    EpochCursor cursor(container);
    for (cursor.Increment(); AbEpoch* epoch = cursor.GetEpoch(); cursor.Increment())
        refused += RefuseIn(epoch->RootSystem());
    return refused;
}

int64 CountBuiltBodies(AbEpoch* container)
{
    int64 count = 0;
    EpochCursor cursor(container);
    for (cursor.Increment(); AbEpoch* epoch = cursor.GetEpoch(); cursor.Increment())
        count += CountIn(epoch->RootSystem());
    return count;
}
