// orvane-batch render: runs a document's focus epoch headless, as run does, and draws it
// through the display windows' trajectory view into a picture, written as a PNG.

#include "BatchCommands.h"
#include "BatchDocuments.h"
#include "BatchRun.h"
#include "Progress.h"
#include "RenderOptions.h"
#include "RenderPasses.h"
#include "Summary.h"
#include "Usage.h"

#include <cairo.h>

#include <cstdio>

namespace {

// Batches as a display window at the default pacing sees them on a fast machine.
constexpr int32 RENDER_REPORTS_PER_DRAW = 128;
// Room for a disc at the picture's edge when the scale is fitted to the paths.
constexpr float FIT_MARGIN = 8;

// One run of the document from its focus epoch, its batches going to the pass.
RunResult RunPass(BatchRun* run, const RenderOptions& options, RenderPass* pass)
{
    TaylorCalculator* calculator = run->Calculator();
    if (options.segment > 0)
        calculator->SetSegmentLength(options.segment);
    pass->SetCalculator(calculator);
    run->Prepare(options.run, pass, &pass->Run());
    calculator->SetFixedReportsPerDraw(RENDER_REPORTS_PER_DRAW);
    Progress progress(options.run.steps, run->StartTime(), run->EndTime(options.run));
    return run->Integrate(&progress);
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
    if (options.run.help)
        return PrintUsage("render");
    const char* file = options.run.file.c_str();
    BMessage document;
    if (!LoadDocument(file, &document))
        return EXIT_FAILED;

    bigtime_t start = system_time();
    Projection projection { options.scale, options.axis };
    if (options.fit) {
        BatchRun run(document);
        FitPass fitting(options.run.steps, run.EndTime(options.run), options.axis);
        RunPass(&run, options, &fitting);
        double fitted = fitting.Scale(options.width, options.height, FIT_MARGIN);
        projection.scale = fitted > 0 ? fitted : projection.scale;
    }
    BatchRun run(document);
    WarnOfDamage(file, run.Damage());
    DrawPass drawing(options.run.steps, run.EndTime(options.run), projection, options.width, options.height);
    RunResult result = RunPass(&run, options, &drawing);
    bigtime_t wall = system_time() - start;
    if (!drawing.Picture().IsValid())
        return Fail("cannot make a picture of that size: out of memory");
    if (!WritePicture(drawing.Picture(), options.picture.c_str()))
        return EXIT_FAILED;
    int64 steps = drawing.Run().Steps();
    Summary summary;
    summary.Integer("steps", steps);
    summary.Number("t", run.Portal()->FocusEpoch()->Time());
    summary.Number("scale", projection.scale, "%.6e");
    summary.Number("wall_s", double(wall) * 1e-6, "%.6f");
    summary.Number("draw_s", double(drawing.DrawTime()) * 1e-6, "%.6f");
    summary.Number("integrate_s", double(wall - drawing.DrawTime()) * 1e-6, "%.6f");
    summary.Print(options.run.json);
    if (!result.nonFinite.empty()) {
        return Fail("the next step would take " + run.BodyNames(result.nonFinite)
            + " beyond the numbers a double holds; the picture stops at step " + std::to_string(steps));
    }
    if (result.stuck)
        return Fail("bodies touch that cannot be merged (they share an ID); the picture stops at step "
            + std::to_string(steps));
    return 0;
}
