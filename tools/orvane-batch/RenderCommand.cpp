// orvane-batch render: runs a document's focus epoch headless, as run does, and draws it
// through the display windows' trajectory view into a picture, written as a PNG.

#include "BatchCommands.h"
#include "BatchDocuments.h"
#include "BatchSimulation.h"
#include "RenderOptions.h"
#include "RenderPasses.h"

#include "commands/merge/CenterOfMass.h"
#include "commands/merge/CollisionMerge.h"
#include "document/DocumentSimInfo.h"
#include "engine/TaylorCalculator.h"
#include "model/Labels.h"
#include "platform/app/Looper.h"
#include "platform/storage/Resources.h"

#include <cairo.h>

#include <cinttypes>
#include <cstdio>
#include <memory>

namespace {

// Batches as a display window at the default pacing sees them on a fast machine.
constexpr int32 RENDER_REPORTS_PER_DRAW = 128;
// Room for a disc at the picture's edge when the scale is fitted to the paths.
constexpr float FIT_MARGIN = 8;
constexpr long MERGED_NAME_JOINER_LABEL = 1513;

// The simulation window's part in a collision: merging the pairs.
class MergingOwner : public BLooper {
public:
    MergingOwner(EpochPortal* portal, const char* joiner)
        : BLooper("Render Simulation")
        , portal(portal)
        , joiner(joiner)
    {
    }

    void MessageReceived(BMessage* message) override
    {
        if (message->what != COLLISION_MESSAGE)
            return;
        // Bodies that touch and merge into nothing (two of one ID) would touch for ever.
        stuck = stuck || MergeCollisions(portal, *message, joiner) == 0;
    }

    EpochPortal* portal;
    const char* joiner;
    bool stuck = false;
};

struct PassResult {
    int64 steps = 0;
    double time = 0;
    bool stuck = false;
};

// One run of the document from its focus epoch, its batches going to the pass.
PassResult RunPass(const BMessage& document, const RenderOptions& options, const char* joiner, RenderPass* pass)
{
    BatchSimulation simulation;
    simulation.ReadEpochs(document);
    EpochPortal* portal = simulation.Portal();
    auto* owner = new MergingOwner(portal, joiner);
    std::vector<CalculatorDisplay*> displays;
    auto calculator = std::make_unique<TaylorCalculator>(portal, &displays, owner);
    portal->SetCalculator(calculator.get());
    FindSimInfo(&document, calculator.get());
    if (options.segment > 0)
        calculator->SetSegmentLength(options.segment);
    calculator->SetFixedReportsPerDraw(RENDER_REPORTS_PER_DRAW);
    bool centre = false;
    if (portal->WriteLock()) {
        calculator->Regenerate(portal->FocusEpoch()->CalculatorState());
        centre = portal->FocusEpoch()->COMOnGo();
        portal->WriteUnlock();
    }
    if (centre)
        ToCenterOfMass(portal, false);
    pass->SetCalculator(calculator.get());
    calculator->AttachDisplay(pass);

    calculator->UnPause();
    for (;;) {
        pass->Run().WaitForStop();
        calculator->Pause();
        if (pass->Run().Finished())
            break;
        while (owner->PumpOnce(0)) { }
        if (owner->stuck)
            break;
        calculator->UnPause();
    }
    PassResult result { pass->Run().Steps(), portal->FocusEpoch()->Time(), owner->stuck };
    calculator->DetachDisplay(pass);
    portal->SetCalculator(nullptr);
    calculator.reset();
    owner->Quit();
    return result;
}

// Writes the picture beside its place first, so that a failed write keeps the old file.
bool WritePicture(const BBitmap& picture, const char* path)
{
    std::string temporary = std::string(path) + ".part";
    cairo_surface_t* surface = picture.SourceSurface();
    bool written = surface && cairo_surface_write_to_png(surface, temporary.c_str()) == CAIRO_STATUS_SUCCESS;
    if (surface)
        cairo_surface_destroy(surface);
    if (written && std::rename(temporary.c_str(), path) == 0)
        return true;
    std::remove(temporary.c_str());
    Fail(std::string("cannot write the picture ") + path);
    return false;
}

} // namespace

int RenderCommand(int argc, char** argv)
{
    RenderOptions options;
    std::string error;
    if (!ParseRenderOptions(argc, argv, &options, &error))
        return Fail(error, EXIT_USAGE);
    BMessage document;
    if (!LoadDocument(options.file, &document))
        return EXIT_FAILED;
    BResources resources(embedded_resources());
    Labels labels;
    labels.AddAllLabels(&resources);
    const char* joiner = labels.InterfaceLabel(MERGED_NAME_JOINER_LABEL);
    joiner = joiner ? joiner : " & ";
    double startTime;
    {
        BatchSimulation reading;
        reading.ReadEpochs(document);
        startTime = reading.Portal()->FocusEpoch()->Time();
    }
    double endTime = startTime + options.span;

    bigtime_t start = system_time();
    Projection projection { options.scale, options.axis };
    if (options.fit) {
        FitPass fitting(options.steps, endTime, options.axis);
        RunPass(document, options, joiner, &fitting);
        double fitted = fitting.Scale(options.width, options.height, FIT_MARGIN);
        projection.scale = fitted > 0 ? fitted : projection.scale;
    }
    DrawPass drawing(options.steps, endTime, projection, options.width, options.height);
    PassResult result = RunPass(document, options, joiner, &drawing);
    bigtime_t wall = system_time() - start;
    if (!drawing.Picture().IsValid())
        return Fail("cannot make a picture of that size: out of memory");
    if (!WritePicture(drawing.Picture(), options.picture))
        return EXIT_FAILED;
    std::printf("steps=%" PRId64 " t=%.17g scale=%.6e wall_s=%.6f draw_s=%.6f integrate_s=%.6f\n", result.steps,
        result.time, projection.scale, double(wall) * 1e-6, double(drawing.DrawTime()) * 1e-6,
        double(wall - drawing.DrawTime()) * 1e-6);
    if (result.stuck)
        return Fail("bodies touch that cannot be merged (they share an ID); the picture stops at step "
            + std::to_string(result.steps));
    return 0;
}
