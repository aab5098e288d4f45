/*
 * Turns the run command line into RunOptions. CommandLine splits the arguments by a table saying
 * which options take a value, then ParseRunOptions checks the operands and converts the values,
 * stopping at the first bad one with a message in error. Fields stored before a failure stay set,
 * so options is of use only after true.
 */
#include "RunOptions.h"

#include "CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace {

// The text must be used up, so "1.5s" fails. The test for empty text is needed because strtod then
// converts nothing and still leaves end at the terminator. The last check refuses "inf" and "nan",
// which strtod accepts.
bool Real(const std::string& text, double* value)
{
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // fail a good number.
    errno = 0;
    *value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && errno != ERANGE && std::isfinite(*value);
}

} // namespace

// Both bounds are included, and value is written even when the result is false. strtoll clamps a
// number that is too large to the greatest long long, which --steps would accept as its upper
// bound, so ERANGE has to be checked as well.
bool ParseWhole(const std::string& text, long long low, long long high, long long* value)
{
    char* end = nullptr;
    errno = 0;
    *value = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && errno != ERANGE && *value >= low && *value <= high;
}

bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error)
{
    CommandLine line;
    const std::vector<OptionSpec> specs = { { "--steps", true }, { "--time", true }, { "--order", true },
        { "--cutoff", true }, { "--threads", true }, { "--trace", true }, { "--save", true }, { "--json", false } };
    if (!line.Parse("run", argc, argv, specs, error))
        return false;
    // Returns before the operands are checked, so help needs no document. The other options are
    // then left unread.
    options->help = line.WantsHelp();
    if (options->help)
        return true;
    if (line.Operands().size() > 1) {
        *error = "run takes one document, not also " + line.Operands()[1];
        return false;
    }
    if (line.Operands().empty()) {
        *error = "run needs a document: run FILE [options]";
        return false;
    }
    options->file = line.Operands()[0];
    // Set by --steps or --time. The default step count applies when neither is given; with --time
    // alone, steps keeps the value it came with.
    bool limited = false;
    for (const auto& pair : line.Options()) {
        // Named copies, not a structured binding: the lambda below captures them.
        const std::string& option = pair.first;
        const std::string& value = pair.second;
        long long whole = 0;
        double real = 0;
        auto bad = [&](const char* wanted) {
            *error = option + " needs " + wanted + ", not " + value;
            return false;
        };
        if (option == "--steps") {
            if (!ParseWhole(value, 1, std::numeric_limits<int64>::max(), &whole))
                return bad("a whole number of steps above 0");
            options->steps = whole;
            limited = true;
        } else if (option == "--time") {
            if (!Real(value, &real) || real <= 0)
                return bad("a number of seconds above 0");
            options->span = real;
            limited = true;
        } else if (option == "--order") {
            if (!ParseWhole(value, 2, 4, &whole))
                return bad("an order of 2, 3 or 4");
            options->order = int32(whole);
        } else if (option == "--cutoff") {
            if (!Real(value, &real) || !(real > 0 && real < 0.001))
                return bad("a cutoff above 0 and below 0.001");
            options->cutoff = real;
        } else if (option == "--threads") {
            if (!ParseWhole(value, 0, 1024, &whole))
                return bad("a number of threads from 0 (one a processor) to 1024");
            options->threads = int32(whole);
        } else if (option == "--trace") {
            options->trace = value;
        } else if (option == "--save") {
            options->save = value;
        } else if (option == "--json") {
            options->json = true;
        }
    }
    if (!limited)
        options->steps = DEFAULT_RUN_STEPS;
    return true;
}
