// The command line of orvane-batch render, where the program is built with its windows.

#ifdef ORVANE_BATCH_RENDER

#include "RenderOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// As with run, argv points into the copied words and starts with the first argument, not a program
// name.
bool ParseRender(std::vector<std::string> words, RenderOptions* options, std::string* error)
{
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    return ParseRenderOptions(int(argv.size()), argv.data(), options, error);
}

TEST(RenderOptions, SharesRunsOptionsAndAddsItsOwn)
{
    RenderOptions options;
    std::string error;
    // The document and the picture are told apart by their order, even with options between them.
    // Options of run land in options.run, the others beside it.
    ASSERT_TRUE(
        ParseRender({ "doc", "--order=2", "out.png", "--time", "5", "--size=20x10", "--axis", "y", "--fit", "--json" },
            &options, &error))
        << error;
    EXPECT_EQ(options.run.file, "doc");
    EXPECT_EQ(options.picture, "out.png");
    EXPECT_EQ(options.run.order, 2);
    EXPECT_EQ(options.run.span, 5.0);
    // Given a time and no steps, the step count is set to the largest value so that it cannot end
    // the run first.
    EXPECT_EQ(options.run.steps, std::numeric_limits<int64>::max()) << "--time alone limits the run";
    EXPECT_TRUE(options.run.json && options.fit);
    EXPECT_EQ(options.width, 20);
    EXPECT_EQ(options.height, 10);
    // Axes are counted from 1 here, so y is 2.
    EXPECT_EQ(options.axis, 2);

    // --save belongs to run and is refused here, so the options are not simply all passed through.
    // Which option is suggested instead is left open.
    const std::pair<std::vector<std::string>, const char*> refused[] = {
        { { "doc", "out.png", "--save", "x" }, "render has no option --save; did you mean " },
        { { "doc", "out.png", "--scale=1", "--fit" }, "--fit and --scale exclude each other" },
        { { "doc", "out.png", "--size", "20x" }, "--size needs a size WxH" },
        { { "doc", "out.png", "--steps", "0" }, "--steps needs a whole number of steps above 0" },
        { { "doc", "out.png", "more" }, "render takes a document and a picture, not also more" },
        { { "doc" }, "render needs a document and a picture" },
    };
    for (const auto& [words, reason] : refused) {
        // New options each time; otherwise a --fit or a document from one case could change the
        // refusal of the next.
        RenderOptions refusedOptions;
        EXPECT_FALSE(ParseRender(words, &refusedOptions, &error)) << reason;
        EXPECT_EQ(error.rfind(reason, 0), 0u) << "said \"" << error << "\", not \"" << reason << "\"";
    }
}
} // namespace

#endif
