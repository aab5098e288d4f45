/*
 * Sorts a command's arguments into operands and options in one pass, checking each option against
 * the caller's specs and --help. An unknown name fails with the spec nearest by edit distance.
 * Parse adds to what the object already holds, so each command line needs a fresh object, and the
 * accessors have results only after it.
 */
#include "CommandLine.h"

#include <algorithm>

namespace {

// Levenshtein distance kept in a single row: before pass i, row[j] is the distance from the first
// i - 1 characters of a to the first j of b. `diagonal` saves the value to the upper left before
// it is overwritten.
size_t EditDistance(const std::string& a, const std::string& b)
{
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); j++)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); i++) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); j++) {
            size_t above = row[j];
            row[j] = std::min({ row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1) });
            diagonal = above;
        }
    }
    return row[b.size()];
}

const OptionSpec HELP = { "--help", false };

} // namespace

const char* NearestOption(const std::string& name, const std::vector<OptionSpec>& specs)
{
    // Only a smaller distance replaces the nearest so far, so a tie goes to --help, then to the
    // earlier spec.
    const char* nearest = HELP.name;
    size_t best = EditDistance(name, nearest);
    for (const OptionSpec& spec : specs) {
        size_t distance = EditDistance(name, spec.name);
        if (distance < best) {
            best = distance;
            nearest = spec.name;
        }
    }
    return nearest;
}

bool CommandLine::Parse(
    const char* command, int argc, char** argv, const std::vector<OptionSpec>& specs, std::string* error)
{
    for (int i = 0; i < argc; i++) {
        std::string argument = argv[i];
        // A lone "--" and anything with a single dash, such as -1, are operands.
        if (argument.compare(0, 2, "--") != 0 || argument == "--") {
            operands.push_back(argument);
            continue;
        }
        size_t equals = argument.find('=');
        std::string name = argument.substr(0, equals);
        const OptionSpec* spec = name == HELP.name ? &HELP : nullptr;
        for (const OptionSpec& candidate : specs) {
            if (name == candidate.name)
                spec = &candidate;
        }
        if (spec == nullptr) {
            *error = std::string(command) + " has no option " + name + "; did you mean " + NearestOption(name, specs)
                + "?";
            return false;
        }
        std::string value;
        if (equals != std::string::npos) {
            if (!spec->takesValue) {
                *error = name + " takes no value";
                return false;
            }
            value = argument.substr(equals + 1);
        } else if (spec->takesValue) {
            if (i + 1 == argc) {
                *error = name + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like, even if it begins with "--".
            value = argv[++i];
        }
        // When an option is repeated, the map keeps its last value and `given` keeps them all.
        values[name] = value;
        given.emplace_back(name, value);
    }
    return true;
}

const std::string& CommandLine::Value(const std::string& option) const
{
    static const std::string none;
    auto found = values.find(option);
    return found == values.end() ? none : found->second;
}
