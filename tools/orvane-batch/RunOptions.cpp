#include "RunOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool Whole(const char* text, long long low, long long high, long long* value)
{
    char* end = nullptr;
    errno = 0;
    *value = std::strtoll(text, &end, 10);
    return *text != '\0' && *end == '\0' && errno != ERANGE && *value >= low && *value <= high;
}

bool Real(const char* text, double* value)
{
    char* end = nullptr;
    errno = 0;
    *value = std::strtod(text, &end);
    return *text != '\0' && *end == '\0' && errno != ERANGE && std::isfinite(*value);
}

} // namespace

bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error)
{
    bool limited = false;
    for (int i = 0; i < argc; i++) {
        const char* option = argv[i];
        if (std::strncmp(option, "--", 2) != 0) {
            if (options->file != nullptr) {
                *error = std::string("run takes one document, not also ") + option;
                return false;
            }
            options->file = option;
            continue;
        }
        if (i + 1 == argc) {
            *error = std::string(option) + " needs a value";
            return false;
        }
        const char* value = argv[++i];
        long long whole = 0;
        double real = 0;
        auto bad = [&](const char* wanted) {
            *error = std::string(option) + " needs " + wanted + ", not " + value;
            return false;
        };
        if (std::strcmp(option, "--steps") == 0) {
            if (!Whole(value, 1, std::numeric_limits<int64>::max(), &whole))
                return bad("a whole number of steps above 0");
            options->steps = whole;
            limited = true;
        } else if (std::strcmp(option, "--time") == 0) {
            if (!Real(value, &real) || real <= 0)
                return bad("a number of seconds above 0");
            options->span = real;
            limited = true;
        } else if (std::strcmp(option, "--order") == 0) {
            if (!Whole(value, 2, 4, &whole))
                return bad("an order of 2, 3 or 4");
            options->order = int32(whole);
        } else if (std::strcmp(option, "--cutoff") == 0) {
            if (!Real(value, &real) || !(real > 0 && real < 0.001))
                return bad("a cutoff above 0 and below 0.001");
            options->cutoff = real;
        } else if (std::strcmp(option, "--threads") == 0) {
            if (!Whole(value, 0, 1024, &whole))
                return bad("a number of threads from 0 (one a processor) to 1024");
            options->threads = int32(whole);
        } else if (std::strcmp(option, "--trace") == 0) {
            options->trace = value;
        } else if (std::strcmp(option, "--save") == 0) {
            options->save = value;
        } else {
            *error = std::string("run has no option ") + option;
            return false;
        }
    }
    if (options->file == nullptr) {
        *error = "run needs a document: run FILE [options]";
        return false;
    }
    if (!limited)
        options->steps = DEFAULT_RUN_STEPS;
    return true;
}
