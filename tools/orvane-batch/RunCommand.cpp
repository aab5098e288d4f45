// orvane-batch run: integrates the focus epoch of a document through the calculator and
// its thread, as Go does in a simulation window but with no display and no pacing, merges
// the bodies that touch, and prints one line of key=value results.

#include "BatchCommands.h"
#include "BatchDisplay.h"
#include "BatchDocuments.h"
#include "BatchSimulation.h"
#include "Energy.h"
#include "Progress.h"
#include "RunOptions.h"
#include "Summary.h"
#include "TraceWriter.h"
#include "Usage.h"

#include "commands/LockingCommand.h"
#include "commands/NewEpochCommand.h"
#include "commands/PortalReadLock.h"
#include "commands/merge/CenterOfMass.h"
#include "commands/merge/CollisionMerge.h"
#include "document/DocumentFields.h"
#include "document/DocumentSimInfo.h"
#include "engine/PairPasses.h"
#include "engine/PairTile.h"
#include "engine/TaylorCalculator.h"
#include "model/Body.h"
#include "model/Labels.h"
#include "model/MassSystem.h"
#include "platform/app/Looper.h"
#include "platform/storage/Resources.h"
#include "platform/support/Errors.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <memory>

namespace {

// Batches of a fixed length, so that a run does not depend on the machine's speed: long
// enough that handing a batch over costs little next to its steps, and short enough
// (about this many pair steps) that a batch running past the run's end wastes little.
constexpr double PAIR_STEPS_PER_BATCH = 2e6;
constexpr int32 MOST_REPORTS_PER_BATCH = 1000;
// The text between the names of two merged bodies in the merged body's name.
constexpr long MERGED_NAME_JOINER_LABEL = 1513;

int32 BatchReports(EpochPortal* portal, int64 steps)
{
    double pairs;
    {
        PortalReadLock reading(portal);
        std::vector<Body*> bodies = portal->BodiesInMassOrder();
        int64 massive = std::count_if(bodies.begin(), bodies.end(), [](const Body* body) { return body->M() > 0; });
        pairs = std::max(1.0, double(PairPasses::CountPairs(int64(bodies.size()), massive)));
    }
    double reports = std::min({ PAIR_STEPS_PER_BATCH / pairs, double(MOST_REPORTS_PER_BATCH), double(steps) });
    return int32(std::max(reports, double(MIN_REPORTS_PER_DRAW)));
}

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
    const char* joiner;
    bool merging = true;
    bool stuck = false;
    int64 collisions = 0;
    // The bodies whose next step would not have been finite.
    std::vector<int64> nonFinite;
};

// What Go does before the calculator runs: the stored accumulators go back to the
// integrator, the run continues in a writable copy of the focus epoch, and the centre of
// mass goes to the origin when the epoch asks for it.
void PrepareRun(EpochPortal* portal, TaylorCalculator* calculator, const RunOptions& options)
{
    if (portal->WriteLock()) {
        calculator->Regenerate(portal->FocusEpoch()->CalculatorState());
        portal->WriteUnlock();
    }
    LockingCommand::Run(std::make_unique<NewEpochCommand>(portal), portal, true);
    portal->WriteLock();
    AbEpoch* epoch = portal->FocusEpoch();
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

double Energy(EpochPortal* portal, size_t* bodies = nullptr)
{
    std::vector<Body*> all;
    double energy;
    {
        PortalReadLock reading(portal);
        all = portal->BodiesInMassOrder();
        energy = TotalEnergy(all);
    }
    if (bodies)
        *bodies = all.size();
    return energy;
}

struct RunResult {
    bigtime_t wall = 0;
    int64 collisions = 0;
    bool stuck = false;
    bool interrupted = false;
    std::vector<int64> nonFinite;
};

// How often the progress line is redrawn and Ctrl+C looked for.
constexpr bigtime_t PROGRESS_INTERVAL = 200000;

// Runs the calculator until the display has seen the run's last step, merging the bodies
// that touch on the way, then puts the bodies back to that step. Ctrl+C stops it after the
// batch under way.
RunResult Integrate(
    EpochPortal* portal, TaylorCalculator* calculator, BatchDisplay* display, CollisionOwner* owner, Progress* progress)
{
    bigtime_t start = system_time();
    bool interrupted = false;
    calculator->UnPause();
    for (;;) {
        if (!display->WaitForStop(PROGRESS_INTERVAL)) {
            interrupted = Interrupted();
            if (interrupted) {
                calculator->Pause();
                break;
            }
            progress->Update(display->StepsSoFar(), display->TimeSoFar());
            continue;
        }
        calculator->Pause();
        if (display->Finished())
            break;
        while (owner->PumpOnce(0)) { }
        if (owner->stuck)
            break;
        calculator->UnPause();
    }
    progress->Clear();
    RunResult result { system_time() - start, owner->collisions, owner->stuck, interrupted, owner->nonFinite };
    // A collision after the run's last step, in the same batch, is not part of the run.
    owner->merging = false;
    while (owner->PumpOnce(0)) { }
    result.nonFinite = owner->nonFinite;
    portal->WriteLock();
    double time = 0;
    if (display->RestoreLastStep(&time))
        portal->FocusEpoch()->SetTime(time);
    // As after a pause, the next edit branches a new epoch.
    portal->FocusEpoch()->SetWriteable(false);
    portal->WriteUnlock();
    return result;
}

// "A", "A and B", "A, B and C", each with its ID.
std::string BodyNames(EpochPortal* portal, const std::vector<int64>& ids)
{
    PortalReadLock reading(portal);
    std::string names;
    for (size_t k = 0; k < ids.size(); k++) {
        if (k > 0)
            names += k + 1 == ids.size() ? " and " : ", ";
        MassSystem* body = portal->FocusEpoch()->RootSystem()->SystemFromID(ids[k]);
        names += std::string("\"") + (body ? body->Name().String() : "") + "\" (ID " + std::to_string(ids[k]) + ")";
    }
    return names;
}

bool Save(const char* path, BatchSimulation* simulation, const Calculator* calculator, const BMessage& original)
{
    BMessage document;
    status_t status = simulation->AddEpochs(&document);
    if (status == B_OK)
        status = SetSimInfo(&document, calculator, simulation->Naming().bodyNameIndex);
    if (status == B_OK)
        status = CopyApplicationFields(original, &document);
    if (status != B_OK) {
        Fail("cannot make the document: out of memory");
        return false;
    }
    return SaveDocument(path, document);
}

} // namespace

int RunCommand(int argc, char** argv)
{
    RunOptions options;
    std::string error;
    if (!ParseRunOptions(argc, argv, &options, &error))
        return Fail(error, EXIT_USAGE);
    if (options.help)
        return PrintUsage("run");
    const char* file = options.file.c_str();
    BMessage document;
    if (!LoadDocument(file, &document))
        return EXIT_FAILED;
    bool tracing = !options.trace.empty();
    bool saving = !options.save.empty();
    if (tracing && SameFile(options.trace.c_str(), file))
        return Fail("the trace " + options.trace + " would replace the document it runs", EXIT_USAGE);
    if (tracing && saving && SameFile(options.trace.c_str(), options.save.c_str()))
        return Fail("the trace and the saved document would both be " + options.save, EXIT_USAGE);
    TraceWriter trace;
    if (tracing) {
        if (status_t status = trace.Open(options.trace.c_str()); status != B_OK)
            return Fail("cannot write the trace " + options.trace + ": " + strerror_status(status));
    }

    BResources resources(embedded_resources());
    Labels labels;
    labels.AddAllLabels(&resources);
    const char* joiner = labels.InterfaceLabel(MERGED_NAME_JOINER_LABEL);

    BatchSimulation simulation;
    WarnOfDamage(file, simulation.ReadEpochs(document));
    EpochPortal* portal = simulation.Portal();
    auto* owner = new CollisionOwner(portal, joiner ? joiner : " & ");
    double startTime = portal->FocusEpoch()->Time();
    double endTime = std::isnan(options.span) ? INFINITY : startTime + options.span;
    BatchDisplay display(options.steps, endTime, tracing ? &trace : nullptr);
    std::vector<CalculatorDisplay*> displays;
    auto calculator = std::make_unique<TaylorCalculator>(portal, &displays, owner);
    calculator->SetStopTime(endTime);
    display.SetCalculator(calculator.get());
    calculator->AttachDisplay(&display);
    portal->SetCalculator(calculator.get());
    FindSimInfo(&document, calculator.get());

    PrepareRun(portal, calculator.get(), options);
    double energyBefore = Energy(portal);
    calculator->SetFixedReportsPerDraw(BatchReports(portal, options.steps));
    CatchInterrupt();
    Progress progress(options.steps, startTime, endTime);
    RunResult result = Integrate(portal, calculator.get(), &display, owner, &progress);
    size_t bodies = 0;
    double energyAfter = Energy(portal, &bodies);

    int code = 0;
    if (!result.nonFinite.empty()) {
        code = Fail("the next step would take " + BodyNames(portal, result.nonFinite)
            + " beyond the numbers a double holds; the run stops at step " + std::to_string(display.Steps()));
    } else if (result.stuck) {
        code = Fail("bodies touch that cannot be merged (they share an ID); the run stops at step "
            + std::to_string(display.Steps()));
    }
    if (tracing) {
        if (status_t status = trace.Close(); status != B_OK)
            code = Fail("cannot write the trace " + options.trace + ": " + strerror_status(status));
    }
    Summary summary;
    summary.Integer("steps", display.Steps());
    summary.Number("t", portal->FocusEpoch()->Time());
    summary.Integer("bodies", int64(bodies));
    summary.Integer("collisions", result.collisions);
    if (energyBefore != 0)
        summary.Number("energy_rel_error", (energyAfter - energyBefore) / std::fabs(energyBefore), "%.6e");
    else
        summary.Missing("energy_rel_error");
    summary.Number("wall_s", double(result.wall) * 1e-6, "%.6f");
    if (display.PairSteps() > 0)
        summary.Number("ns_per_pair_step", double(result.wall) * 1e3 / display.PairSteps(), "%.4f");
    else
        summary.Missing("ns_per_pair_step");
    summary.String("kernels", BestPairKernels().name);
    summary.Print(options.json);
    bool saved = saving && Save(options.save.c_str(), &simulation, calculator.get(), document);
    if (saving && !saved)
        code = EXIT_FAILED;
    if (result.interrupted) {
        std::string at = "at step " + std::to_string(display.Steps());
        code = Fail(
            saved ? "interrupted " + at + "; the state reached is saved in " + options.save : "interrupted " + at,
            EXIT_INTERRUPTED);
    }

    portal->SetCalculator(nullptr);
    calculator.reset();
    owner->Quit();
    return code;
}
