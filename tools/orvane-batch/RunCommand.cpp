// orvane-batch run: integrates the focus epoch of a document through the calculator and
// its thread, as Go does in a simulation window but with no display and no pacing, merges
// the bodies that touch, and prints one line of key=value results.

#include "BatchCommands.h"
#include "BatchDisplay.h"
#include "BatchDocuments.h"
#include "BatchRun.h"
#include "Energy.h"
#include "Progress.h"
#include "RunOptions.h"
#include "Summary.h"
#include "TraceWriter.h"
#include "Usage.h"

#include "commands/PortalReadLock.h"
#include "document/DocumentFields.h"
#include "document/DocumentSimInfo.h"
#include "engine/PairPasses.h"
#include "engine/PairTile.h"
#include "model/Body.h"
#include "platform/support/Errors.h"

#include <algorithm>
#include <cstdio>

namespace {

// Batches of a fixed length, so that a run does not depend on the machine's speed: long
// enough that handing a batch over costs little next to its steps, and short enough
// (about this many pair steps) that a batch running past the run's end wastes little.
constexpr double PAIR_STEPS_PER_BATCH = 2e6;
constexpr int32 MOST_REPORTS_PER_BATCH = 1000;

// Picks the batch length from the pair count: 10,000 pairs give 2e6 / 1e4 = 200 reports, while 100
// pairs would give 20,000 and are held to 1000. A shorter run lowers it to its own steps, but
// MIN_REPORTS_PER_DRAW is the floor even then.
int32 BatchReports(EpochPortal* portal, int64 steps)
{
    double pairs;
    {
        PortalReadLock reading(portal);
        std::vector<Body*> bodies = portal->BodiesInMassOrder();
        int64 massive = std::count_if(bodies.begin(), bodies.end(), [](const Body* body) { return body->M() > 0; });
        // At least one pair, so that the division below is defined for a document with no pairs to
        // compute.
        pairs = std::max(1.0, double(PairPasses::CountPairs(int64(bodies.size()), massive)));
    }
    double reports = std::min({ PAIR_STEPS_PER_BATCH / pairs, double(MOST_REPORTS_PER_BATCH), double(steps) });
    return int32(std::max(reports, double(MIN_REPORTS_PER_DRAW)));
}

// The bodies are listed and summed under one read lock, so the count handed back belongs to the
// same state as the energy. Pass no pointer when the count is not needed.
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

// Builds a new document from the epochs reached, the calculator's settings and the application
// fields of the original. A step runs only if those before it succeeded, and after a failure the
// file at path is not touched.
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
    // Both clashes are refused before the trace is opened. Saving over the input document is
    // allowed, since it has already been read into memory.
    if (tracing && SameFile(options.trace.c_str(), file))
        return Fail("the trace " + options.trace + " would replace the document it runs", EXIT_USAGE);
    if (tracing && saving && SameFile(options.trace.c_str(), options.save.c_str()))
        return Fail("the trace and the saved document would both be " + options.save, EXIT_USAGE);
    TraceWriter trace;
    if (tracing) {
        if (status_t status = trace.Open(options.trace.c_str()); status != B_OK)
            return Fail("cannot write the trace " + options.trace + ": " + strerror_status(status));
    }

    BatchRun run(document);
    WarnOfDamage(file, run.Damage());
    EpochPortal* portal = run.Portal();
    BatchDisplay display(options.steps, run.EndTime(options), tracing ? &trace : nullptr);
    // The same object serves as the calculator's display and as the step counter.
    run.Prepare(options, &display, &display);
    // Measured before Integrate, because the bodies change in place and the starting energy could
    // not be had afterwards.
    double energyBefore = Energy(portal);
    run.Calculator()->SetFixedReportsPerDraw(BatchReports(portal, options.steps));
    // Caught from here on, just before the loop that can stop in good order. Earlier, Ctrl+C still
    // has its usual effect.
    CatchInterrupt();
    Progress progress(options.steps, run.StartTime(), run.EndTime(options));
    RunResult result = run.Integrate(&progress);
    size_t bodies = 0;
    double energyAfter = Energy(portal, &bodies);

    // A run that stops early still goes on to close its trace, print the summary and save. Later
    // failures replace this code, so the exit status is that of the last one.
    int code = 0;
    if (!result.nonFinite.empty()) {
        code = Fail("the next step would take " + run.BodyNames(result.nonFinite)
            + " beyond the numbers a double holds; the run stops at step " + std::to_string(display.Steps()));
    } else if (result.stuck) {
        code = Fail("bodies touch that cannot be merged (they share an ID); the run stops at step "
            + std::to_string(display.Steps()));
    }
    if (tracing) {
        // Checked even after a good run, so that a trace that could not be completed makes the
        // command fail.
        if (status_t status = trace.Close(); status != B_OK)
            code = Fail("cannot write the trace " + options.trace + ": " + strerror_status(status));
    }
    Summary summary;
    summary.Integer("steps", display.Steps());
    summary.Number("t", portal->FocusEpoch()->Time());
    summary.Integer("bodies", int64(bodies));
    summary.Integer("collisions", result.collisions);
    // Divided by the magnitude, so the sign shows the direction of the drift: from -2.0 to -1.9 is
    // +0.05. A starting energy of 0 has no relative error.
    if (energyBefore != 0)
        summary.Number("energy_rel_error", (energyAfter - energyBefore) / std::fabs(energyBefore), "%.6e");
    else
        summary.Missing("energy_rel_error");
    summary.Number("wall_s", double(result.wall) * 1e-6, "%.6f");
    // Microseconds times 1000 are nanoseconds: 2 s over 1e9 pair steps is 2e6 * 1e3 / 1e9 = 2 ns.
    // A run that counted no pair steps has no such figure.
    if (display.PairSteps() > 0)
        summary.Number("ns_per_pair_step", double(result.wall) * 1e3 / display.PairSteps(), "%.4f");
    else
        summary.Missing("ns_per_pair_step");
    summary.String("kernels", BestPairKernels().name);
    summary.Print(options.json);
    bool saved = saving && Save(options.save.c_str(), &run.Simulation(), run.Calculator(), document);
    if (saving && !saved)
        code = EXIT_FAILED;
    // Comes last because the message depends on whether the save worked. EXIT_INTERRUPTED replaces
    // the code of an earlier failure, a failed save included.
    if (result.interrupted) {
        std::string at = "at step " + std::to_string(display.Steps());
        code = Fail(
            saved ? "interrupted " + at + "; the state reached is saved in " + options.save : "interrupted " + at,
            EXIT_INTERRUPTED);
    }
    return code;
}
