// Pictures from orvane-batch render, compared with the stored ones: the template after
// one orbit seen along each axis, and three equal stars on their figure-eight orbit.

#include "GoldenFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// A small picture, so that a trail out of place is a large share of its pixels.
constexpr const char* SIZE = "320x240";
// The template's Earth-mass body goes round in about this many seconds.
constexpr const char* TEMPLATE_ORBIT = "4.85e7";
// Kept as text because it is pasted into the command line as the value of --time.
constexpr const char* FIGURE_EIGHT_PERIOD = "2.449e7";

// The renderer runs as a separate process, so these tests see only its exit status and the files
// it writes.
class RenderGolden : public golden::Golden {
protected:
    // Returns the raw status from system, not the exit code: 0 means success, but other codes must
    // be taken out with WEXITSTATUS. The arguments pass through a shell, so callers put paths in
    // single quotes.
    static int Run(const std::string& arguments)
    {
        std::string command = std::string("'") + ORVANE_BATCH_PATH + "' " + arguments + " > /dev/null";
        return std::system(command.c_str());
    }

    // The same name gives the same path in every test, so "template.nbs" is made anew by each test
    // that uses it.
    static std::string Temporary(const std::string& name) { return ::testing::TempDir() + "render-" + name; }

    // The name serves twice, in the temporary file's name and, after "render/", as the name of the
    // stored image.
    void CheckPicture(const std::string& name, const std::string& document, const std::string& options)
    {
        std::string picture = Temporary(name + ".png");
        ASSERT_EQ(Run("render '" + document + "' '" + picture + "' --size " + SIZE + " " + options), 0) << name;
        cairo_surface_t* drawn = cairo_image_surface_create_from_png(picture.c_str());
        // On failure cairo returns a surface carrying an error status, not a null pointer, so the
        // status is what tells whether the file was read.
        ASSERT_EQ(cairo_surface_status(drawn), CAIRO_STATUS_SUCCESS) << picture;
        int32 width = cairo_image_surface_get_width(drawn);
        int32 height = cairo_image_surface_get_height(drawn);
        const uint8* data = cairo_image_surface_get_data(drawn);
        // The stride is in bytes and may include padding, so it is added to the byte pointer
        // before the cast to pixels. With a stride of 1280, pixel (5, 2) begins at byte 2 * 1280 +
        // 5 * 4 = 2580. The copy has no padding.
        int32 stride = cairo_image_surface_get_stride(drawn);
        std::vector<uint32> pixels;
        for (int32 y = 0; y < height; y++)
            for (int32 x = 0; x < width; x++)
                pixels.push_back(reinterpret_cast<const uint32*>(data + y * stride)[x]);
        // The data belongs to the surface, which can go only after the last pixel is copied.
        cairo_surface_destroy(drawn);
        Compare("render/" + name, pixels, width, height);
    }
};

// One document is created and rendered three times; only the axis and the image name differ
// between the passes.
TEST_F(RenderGolden, TheTemplateAfterOneOrbitAlongEachAxis)
{
    std::string document = Temporary("template.nbs");
    ASSERT_EQ(Run("new '" + document + "'"), 0);
    for (const char* axis : { "x", "y", "z" })
        CheckPicture(std::string("template-") + axis, document,
            std::string("--time ") + TEMPLATE_ORBIT + " --fit --axis " + axis);
}

// The starting state comes from a CSV file, which import turns into a document that render can
// open.
TEST_F(RenderGolden, ThreeStarsOnTheirFigureEight)
{
    std::string document = Temporary("figure-eight.nbs");
    ASSERT_EQ(Run(std::string("import '") + RENDER_FIXTURES + "/figure-eight.csv' '" + document + "'"), 0);
    CheckPicture("figure-eight", document, std::string("--time ") + FIGURE_EIGHT_PERIOD + " --fit");
}

// Here --scale stands in place of --fit, as the two together are refused.
TEST_F(RenderGolden, AFixedScaleAndASegmentLengthAreTaken)
{
    std::string document = Temporary("template.nbs");
    ASSERT_EQ(Run("new '" + document + "'"), 0);
    // 2e-10 px/m: the orbit is a small ellipse about the middle, drawn in jagged 20 px pieces.
    CheckPicture("template-jagged", document, std::string("--time ") + TEMPLATE_ORBIT + " --scale 2e-10 --segment 20");
}

// Code 2 is expected for a command line that is refused, and code 1 for a well-formed one that
// fails on its files.
TEST_F(RenderGolden, ABadCommandLineOrDocumentWritesNoPicture)
{
    std::string document = Temporary("template.nbs");
    ASSERT_EQ(Run("new '" + document + "'"), 0);
    // Six of the cases name this one path, so a single check after the loop covers them all.
    std::string picture = Temporary("never.png");
    struct Case {
        std::string arguments;
        int code;
    } cases[] = {
        { "render '" + document + "'", 2 },
        { "render '" + document + "' '" + picture + "' --axis w", 2 },
        { "render '" + document + "' '" + picture + "' --scale 1e-9 --fit", 2 },
        { "render '" + document + "' '" + picture + "' --size 0x10", 2 },
        { "render '" + document + "' '" + picture + "' --size 100000x10", 2 },
        { "render '" + document + "' '" + picture + "' --scale -1", 2 },
        { "render /nonexistent.nbs '" + picture + "'", 1 },
        { "render '" + document + "' /nonexistent/folder/out.png --steps 10", 1 },
    };
    for (const Case& c : cases) {
        // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is tested first. EXPECT
        // lets the remaining cases run after a mismatch.
        int status = Run(c.arguments + " 2> /dev/null");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.code) << c.arguments;
    }
    EXPECT_NE(access(picture.c_str(), F_OK), 0) << "no picture from a failed render";
}

} // namespace
