#include "commands/merge/CollisionMerge.h"

#include "commands/DeleteSystemCommand.h"
#include "commands/PortalLock.h"
#include "model/AbEpoch.h"
#include "model/Body.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// A channel weighted from two, cut to a byte. Masses that are no numbers give no colour.
uint8 Blend(uint8 p, uint8 s, double weightP, double weightS, double w)
{
    double channel = (weightP * p + weightS * s) * w;
    return channel >= 0 && channel < 256 ? uint8(channel) : 0;
}

rgb_color Blend(rgb_color p, rgb_color s, double weightP, double weightS, double w)
{
    return { Blend(p.red, s.red, weightP, weightS, w), Blend(p.green, s.green, weightP, weightS, w),
        Blend(p.blue, s.blue, weightP, weightS, w), 255 };
}

// Makes s the body that holds both: p's mass, momentum, volume and colour join s's.
void Absorb(MassSystem* s, MassSystem* p, const char* joiner)
{
    double massP = p->M();
    double massS = s->M();
    double total = massP + massS;
    // Two massless bodies meet at their midpoint.
    double weightP = total == 0 ? 1 : massP;
    double weightS = total == 0 ? 1 : massS;
    double w = 1 / (weightP + weightS);
    s->SetPosition((w * weightP) * p->Position() + (w * weightS) * s->Position());
    s->SetVelocity((w * weightP) * p->Velocity() + (w * weightS) * s->Velocity());
    s->SetM(total);
    double radiusP = p->Radius();
    double radiusS = s->Radius();
    s->SetRadius(std::pow(radiusP * radiusP * radiusP + radiusS * radiusS * radiusS, 1.0 / 3.0));
    s->SetTrailColor(Blend(p->TrailColor(), s->TrailColor(), weightP, weightS, w));
    s->SetDiscColor(Blend(p->DiscColor(), s->DiscColor(), weightP, weightS, w));
    BString name = s->Name();
    name << joiner << p->Name();
    s->SetName(name);
}

// Under the portal's write lock: the merges, and the absorbed bodies' removal.
int32 MergeLocked(EpochPortal* portal, const BMessage& collision, const char* joiner)
{
    // Every body of the epoch, mapped to the body that now holds it.
    std::unordered_map<int64, int64> holder;
    for (Body* body : portal->BodiesInMassOrder())
        holder.emplace(body->ID(), body->ID());
    std::vector<int64> absorbed;
    int64 focusID = portal->FocusSystem()->ID();
    MassSystem* root = portal->FocusEpoch()->RootSystem();

    int64 p = 0;
    int64 q = 0;
    for (int32 k = 0; collision.FindInt64("p", k, &p) == B_OK; k++) {
        if (collision.FindInt64("q", k, &q) != B_OK)
            continue;
        auto survivor = holder.find(q);
        auto victim = holder.find(p);
        if (survivor == holder.end() || victim == holder.end() || victim->second != p)
            continue;
        // The calculator's order of pairs needs one step from a body to its holder; the
        // walk stays right for any order.
        int64 s = survivor->second;
        while (holder[s] != s)
            s = holder[s];
        if (s == p)
            continue;
        MassSystem* bodyP = root->SystemFromID(p);
        MassSystem* bodyS = root->SystemFromID(s);
        if (bodyP == nullptr || bodyS == nullptr)
            continue;
        Absorb(bodyS, bodyP, joiner);
        if (focusID == p)
            focusID = s;
        absorbed.push_back(p);
        victim->second = s;
    }

    // The merges change the epoch in place, as the motion that led to them did, so the
    // removals must too: an epoch paused meanwhile is not branched for them.
    AbEpoch* epoch = portal->FocusEpoch();
    bool writeable = epoch->Writeable();
    epoch->SetWriteable(true);
    for (int64 id : absorbed) {
        DeleteSystemCommand removal(portal, id, focusID);
        removal.Execute();
    }
    epoch->SetWriteable(writeable);
    return int32(absorbed.size());
}

} // namespace

int32 MergeCollisions(EpochPortal* portal, const BMessage& collision, const char* joiner)
{
    portal->CommitChanges();
    int32 merged = 0;
    {
        PortalWriteLock hold(portal);
        merged = MergeLocked(portal, collision, joiner);
    }
    portal->TellObservers(
        NAME_CHANGED | MASS_CHANGED | RADIUS_CHANGED | POSITION_CHANGED | VELOCITY_CHANGED | TRAIL_DISC_CHANGED);
    return merged;
}
