// The command line of orvane-batch's commands.

#include "CommandLine.h"
#include "RunOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes the words by value because the parser wants writable strings; argv points into them and is
// good for this call. There is no program name in front: the first word is already an argument.
bool ParseRun(std::vector<std::string> words, RunOptions* options, std::string* error)
{
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    return ParseRunOptions(int(argv.size()), argv.data(), options, error);
}

TEST(CommandLine, TakesBothFormsAndSwitches)
{
    RunOptions options;
    std::string error;
    // A value may follow "=" or be the next word. The split is at the first "=", so
    // "--trace=a=b.csv" gives "a=b.csv".
    ASSERT_TRUE(ParseRun({ "doc", "--steps=10", "--time", "5", "--json", "--trace=a=b.csv" }, &options, &error))
        << error;
    EXPECT_EQ(options.file, "doc");
    EXPECT_EQ(options.steps, 10);
    EXPECT_EQ(options.span, 5.0);
    EXPECT_TRUE(options.json);
    EXPECT_EQ(options.trace, "a=b.csv");
}

TEST(CommandLine, RefusesWithTheReason)
{
    struct Case {
        std::vector<std::string> words;
        const char* error;
    };
    // A misspelt name is answered with the nearest option, even when a value is attached to it.
    // The message for "--steps=" is checked up to "not ", leaving open how an empty value is
    // shown.
    const Case cases[] = {
        { { "doc", "--stpes", "3" }, "run has no option --stpes; did you mean --steps?" },
        { { "doc", "--sav=x" }, "run has no option --sav; did you mean --save?" },
        { { "doc", "--hlep" }, "run has no option --hlep; did you mean --help?" },
        { { "doc", "--json=yes" }, "--json takes no value" },
        { { "doc", "--save" }, "--save needs a value" },
        { { "doc", "--steps=" }, "--steps needs a whole number of steps above 0, not " },
        { { "doc", "--order=1" }, "--order needs an order of 2, 3 or 4, not 1" },
        { { "doc", "other" }, "run takes one document, not also other" },
        { {}, "run needs a document" },
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so a document taken in one cannot count in the next.
        RunOptions options;
        std::string error;
        EXPECT_FALSE(ParseRun(c.words, &options, &error)) << c.error;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "said \"" << error << "\", not \"" << c.error << "\"";
    }
}

TEST(CommandLine, HelpNeedsNothingElse)
{
    RunOptions options;
    std::string error;
    // Without --help, a line that names no document is refused, as the last case above shows.
    ASSERT_TRUE(ParseRun({ "--help" }, &options, &error)) << error;
    EXPECT_TRUE(options.help);
}

} // namespace
