#include "RunOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {

const std::vector<OptionSpec> SHARED = { { "--steps", true }, { "--time", true }, { "--order", true },
    { "--cutoff", true }, { "--threads", true }, { "--json", false } };

// False, with error saying why, for a value that makes no sense; true, changing nothing,
// for an option that is not a shared one.
bool TakeShared(
    const std::string& option, const std::string& value, RunOptions* options, bool* limited, std::string* error)
{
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
        *limited = true;
    } else if (option == "--time") {
        if (!ParseReal(value, &real) || real <= 0)
            return bad("a number of seconds above 0");
        options->span = real;
        *limited = true;
    } else if (option == "--order") {
        if (!ParseWhole(value, 2, 4, &whole))
            return bad("an order of 2, 3 or 4");
        options->order = int32(whole);
    } else if (option == "--cutoff") {
        if (!ParseReal(value, &real) || !(real > 0 && real < 0.001))
            return bad("a cutoff above 0 and below 0.001");
        options->cutoff = real;
    } else if (option == "--threads") {
        if (!ParseWhole(value, 0, 1024, &whole))
            return bad("a number of threads from 0 (one a processor) to 1024");
        options->threads = int32(whole);
    } else if (option == "--json") {
        options->json = true;
    }
    return true;
}

bool IsShared(const std::string& option)
{
    for (const OptionSpec& spec : SHARED) {
        if (option == spec.name)
            return true;
    }
    return false;
}

} // namespace

bool ParseWhole(const std::string& text, long long low, long long high, long long* value)
{
    char* end = nullptr;
    errno = 0;
    *value = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && errno != ERANGE && *value >= low && *value <= high;
}

bool ParseReal(const std::string& text, double* value)
{
    char* end = nullptr;
    errno = 0;
    *value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && errno != ERANGE && std::isfinite(*value);
}

bool ParseIntegratingOptions(const IntegratingCommand& command, int argc, char** argv, RunOptions* options,
    std::vector<std::string>* operands, std::string* error)
{
    std::vector<OptionSpec> specs = SHARED;
    specs.insert(specs.end(), command.options.begin(), command.options.end());
    CommandLine line;
    if (!line.Parse(command.name, argc, argv, specs, error))
        return false;
    options->help = line.WantsHelp();
    if (options->help)
        return true;
    const std::vector<std::string>& given = line.Operands();
    if (given.size() > command.operandCount) {
        *error = std::string(command.name) + " takes " + command.takes + ", not also " + given[command.operandCount];
        return false;
    }
    if (given.size() < command.operandCount) {
        *error = std::string(command.name) + " needs " + command.needs;
        return false;
    }
    options->file = given[0];
    operands->assign(given.begin() + 1, given.end());
    bool limited = false;
    for (const auto& [option, value] : line.Options()) {
        bool taken = IsShared(option) ? TakeShared(option, value, options, &limited, error)
                                      : command.take(option, value, error);
        if (!taken)
            return false;
    }
    if (!limited)
        options->steps = DEFAULT_RUN_STEPS;
    return true;
}

bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error)
{
    IntegratingCommand run { "run", 1, "one document", "a document: run FILE [options]",
        { { "--trace", true }, { "--save", true } },
        [options](const std::string& option, const std::string& value, std::string*) {
            (option == "--trace" ? options->trace : options->save) = value;
            return true;
        } };
    std::vector<std::string> none;
    return ParseIntegratingOptions(run, argc, argv, options, &none, error);
}
