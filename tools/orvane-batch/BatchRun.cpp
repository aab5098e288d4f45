/*
 * Runs a document's focus epoch through the calculator, from reading it to leaving the bodies at
 * the last step. The constructor builds the calculator and a looper for collisions, Prepare sets
 * up the epoch and attaches the display, and Integrate then alternates between running and
 * merging. The looper is pumped by hand in Integrate, so merges happen on the caller's thread
 * while the calculator is paused.
 */
#include "BatchRun.h"

#include "BatchDisplay.h"
#include "Progress.h"

#include "commands/LockingCommand.h"
#include "commands/NewEpochCommand.h"
#include "commands/PortalReadLock.h"
#include "commands/merge/CenterOfMass.h"
#include "commands/merge/CollisionMerge.h"
#include "document/DocumentSimInfo.h"
#include "model/Labels.h"
#include "model/MassSystem.h"
#include "platform/app/Looper.h"
#include "platform/storage/Resources.h"

namespace {

// The text between the names of two merged bodies in the merged body's name.
constexpr long MERGED_NAME_JOINER_LABEL = 1513;
// How often the progress line is redrawn and Ctrl+C looked for.
constexpr bigtime_t PROGRESS_INTERVAL = 200000;

std::string MergedNameJoiner()
{
    BResources resources(embedded_resources());
    Labels labels;
    labels.AddAllLabels(&resources);
    const char* joiner = labels.InterfaceLabel(MERGED_NAME_JOINER_LABEL);
    // Falls back to " & " when the resources hold no such label.
    return joiner ? joiner : " & ";
}

} // namespace

// The simulation window's part in a collision: it merges the pairs, unless the run had
// already ended at a step before the collision.
class CollisionOwner : public BLooper {
public:
    CollisionOwner(EpochPortal* portal, const char* joiner)
        : BLooper("Batch Simulation")
        , portal(portal)
        , joiner(joiner)
    {
    }

    void MessageReceived(BMessage* message) override
    {
        // Handled before the merging check, so these IDs are still collected when Integrate drains
        // the queue at the end.
        if (message->what == NON_FINITE_MESSAGE) {
            int64 id;
            for (int32 k = 0; message->FindInt64(NON_FINITE_BODY_FIELD, k, &id) == B_OK; k++)
                nonFinite.push_back(id);
            stuck = true;
            return;
        }
        if (message->what != COLLISION_MESSAGE || !merging)
            return;
        int32 merged = MergeCollisions(portal, *message, joiner);
        collisions += merged;
        // Bodies that touch and merge into nothing (two bodies of one ID) would touch
        // again at once, for ever.
        stuck = stuck || merged == 0;
    }

    EpochPortal* portal;
    // Points into the string held by BatchRun, which must outlive this looper.
    const char* joiner;
    bool merging = true;
    bool stuck = false;
    int64 collisions = 0;
    std::vector<int64> nonFinite;
};

// The members are initialised in the order the class declares them, and that order matters: the
// epochs must be read before the focus epoch's time is taken, and the owner must exist before the
// calculator that is given it.
BatchRun::BatchRun(const BMessage& document)
    : damage(simulation.ReadEpochs(document))
    , joiner(MergedNameJoiner())
    , startTime(Portal()->FocusEpoch()->Time())
    , owner(new CollisionOwner(Portal(), joiner.c_str()))
    , calculator(std::make_unique<TaylorCalculator>(Portal(), &displays, owner))
{
    Portal()->SetCalculator(calculator.get());
    FindSimInfo(&document, calculator.get());
}

BatchRun::~BatchRun()
{
    if (attached)
        calculator->DetachDisplay(attached);
    // The portal lets go of the calculator before it is destroyed, and the owner goes last because
    // the calculator was given a pointer to it. Quit also deletes the looper.
    Portal()->SetCalculator(nullptr);
    calculator.reset();
    owner->Quit();
}

double BatchRun::EndTime(const RunOptions& options) const
{
    // A NaN span means no time limit. Otherwise a start of 10 and a span of 5 end at 15.
    return std::isnan(options.span) ? INFINITY : startTime + options.span;
}

void BatchRun::Prepare(const RunOptions& options, CalculatorDisplay* display, BatchDisplay* batchPart)
{
    EpochPortal* portal = Portal();
    batch = batchPart;
    calculator->SetStopTime(EndTime(options));
    batch->SetCalculator(calculator.get());
    calculator->AttachDisplay(display);
    attached = display;
    if (portal->WriteLock()) {
        calculator->Regenerate(portal->FocusEpoch()->CalculatorState());
        portal->WriteUnlock();
    }
    LockingCommand::Run(std::make_unique<NewEpochCommand>(portal), portal, true);
    portal->WriteLock();
    // Fetched only after the command above, which puts a new epoch in focus; the order and cutoff
    // are meant for that copy.
    AbEpoch* epoch = portal->FocusEpoch();
    // Zero for order or cutoff keeps the epoch's own value; for threads, a negative number leaves
    // the calculator's setting alone.
    if (options.order != 0)
        epoch->SetOrder(options.order);
    if (options.cutoff != 0)
        epoch->SetCutoff(options.cutoff);
    bool centre = epoch->COMOnGo();
    portal->WriteUnlock();
    if (centre)
        ToCenterOfMass(portal, false);
    if (options.threads >= 0)
        calculator->SetThreadCount(options.threads);
}

RunResult BatchRun::Integrate(Progress* progress)
{
    bigtime_t start = system_time();
    bool interrupted = false;
    calculator->UnPause();
    for (;;) {
        // The wait runs out every 200000 µs, so the progress line and Ctrl+C are looked at about
        // five times a second while the calculator goes on.
        if (!batch->WaitForStop(PROGRESS_INTERVAL)) {
            interrupted = Interrupted();
            if (interrupted) {
                calculator->Pause();
                break;
            }
            progress->Update(batch->StepsSoFar(), batch->TimeSoFar());
            continue;
        }
        calculator->Pause();
        // Checked before the queue is pumped, so that a collision past the run's last step is not
        // merged.
        if (batch->Finished())
            break;
        // A timeout of 0 takes what is already queued and does not wait for more.
        while (owner->PumpOnce(0)) { }
        if (owner->stuck)
            break;
        calculator->UnPause();
    }
    progress->Clear();
    calculator->DetachDisplay(attached);
    attached = nullptr;
    RunResult result { system_time() - start, owner->collisions, owner->stuck, interrupted, {} };
    // A collision after the run's last step, in the same batch, is not part of the run.
    owner->merging = false;
    while (owner->PumpOnce(0)) { }
    // Copied only after the last pumping, which may have added IDs.
    result.nonFinite = owner->nonFinite;
    EpochPortal* portal = Portal();
    portal->WriteLock();
    double time = 0;
    // False when there was no step since the last start, for instance when the run got stuck right
    // after a merge; bodies and time then stay as they are.
    if (batch->RestoreLastStep(&time))
        portal->FocusEpoch()->SetTime(time);
    // As after a pause, the next edit branches a new epoch.
    portal->FocusEpoch()->SetWriteable(false);
    portal->WriteUnlock();
    return result;
}

std::string BatchRun::BodyNames(const std::vector<int64>& ids)
{
    EpochPortal* portal = Portal();
    PortalReadLock reading(portal);
    std::string names;
    for (size_t k = 0; k < ids.size(); k++) {
        // Of three names, the second is preceded by ", " and the third by " and ".
        if (k > 0)
            names += k + 1 == ids.size() ? " and " : ", ";
        // An ID with no body in the epoch still gets an entry, with an empty name between the
        // quotes.
        MassSystem* body = portal->FocusEpoch()->RootSystem()->SystemFromID(ids[k]);
        names += std::string("\"") + (body ? body->Name().String() : "") + "\" (ID " + std::to_string(ids[k]) + ")";
    }
    return names;
}
