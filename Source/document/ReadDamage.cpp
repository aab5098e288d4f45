/*
 * Gauges how much of a document survived reading. One walk counts the bodies in the archived
 * messages, another counts those in the built epochs, and a third removes built bodies whose
 * values are unusable, so a built count taken after the removal leaves those out. The archive walk
 * mirrors the shape of the messages and never builds a model object, which lets it count bodies
 * whose class name is damaged.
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

// Fields are indexed from 0, so asking for item 2 of "r" and "v" requires all three coordinates; a
// body with only x and y counts as lacking values.
bool LacksValues(const BMessage& body)
{
    return !body.HasInt64("ID") || !body.HasDouble("Mass") || !body.HasDouble("Radius") || !body.HasDouble("r", 2)
        || !body.HasDouble("v", 2);
}

// Counts the bodies of an epoch archive and of its descendants. A system's archive: a
// composite holds its members in "Bodies"; anything else stands for one body, whether or
// not its class still reads. Walked with a stack of its own: histories and crafted
// documents nest deeper than the thread's stack.
void CountEpoch(const BMessage& top, int64* bodies, int64* defaulted)
{
    struct Pending {
        const BMessage* archive;
        bool isEpoch;
    };
    std::vector<Pending> pending { { &top, true } };
    while (!pending.empty()) {
        Pending next = pending.back();
        pending.pop_back();
        const BMessage& archive = *next.archive;
        const BMessage* item = nullptr;
        if (next.isEpoch) {
            // A "Root" system takes precedence: bodies listed directly in the epoch are counted
            // only when it has none.
            if (archive.FindMessage("Root", 0, &item) == B_OK) {
                pending.push_back({ item, false });
            } else {
                for (int32 i = 0; archive.FindMessage("Bodies", i, &item) == B_OK; i++)
                    pending.push_back({ item, false });
            }
            for (int32 i = 0; archive.FindMessage("Children", i, &item) == B_OK; i++)
                pending.push_back({ item, true });
            continue;
        }
        // Either sign makes a composite, its class name or a held body. An empty CompositeSystem
        // thus adds nothing, and one with a damaged name but two members adds 2, not 3.
        bool composite = IsClass(archive, "CompositeSystem");
        for (int32 i = 0; archive.FindMessage("Bodies", i, &item) == B_OK; i++) {
            composite = true;
            pending.push_back({ item, false });
        }
        if (composite)
            continue;
        *bodies += 1;
        // Missing values are looked for only where the class still reads "Body"; other archives
        // add to the body count alone.
        if (IsClass(archive, "Body") && LacksValues(archive))
            *defaulted += 1;
    }
}

bool Holdable(const MassSystem* body)
{
    ThreeVector r = body->Position();
    ThreeVector v = body->Velocity();
    for (double value : { r.x, r.y, r.z, v.x, v.y, v.z, body->M() }) {
        if (!std::isfinite(value))
            return false;
    }
    // A radius of zero passes.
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
    // Removal waits until the loop over the children is done, since taking one out earlier would
    // shift the indices still to be visited.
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

// Both counters are added to, not reset, so the caller must set them to zero first.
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
    // The cursor is advanced once before the first epoch is taken, and the walk ends when it
    // yields null.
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
