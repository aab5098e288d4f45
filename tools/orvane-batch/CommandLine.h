#pragma once

// The arguments of one command: its operands, and options written --name value or
// --name=value, or --name alone for a switch. --help is every command's. An option the
// command lacks is answered with the nearest one it has.

#include <map>
#include <string>
#include <vector>

struct OptionSpec {
    const char* name;
    // False for a switch.
    bool takesValue;
};

class CommandLine {
public:
    // False, with error saying why, when an option is unknown, lacks its value or is
    // given a value it does not take.
    bool Parse(const char* command, int argc, char** argv, const std::vector<OptionSpec>& specs, std::string* error);

    const std::vector<std::string>& Operands() const { return operands; }
    bool Has(const std::string& option) const { return values.count(option) != 0; }
    // The value given to an option; empty when it has none.
    const std::string& Value(const std::string& option) const;
    // In the order given, each with its value.
    const std::vector<std::pair<std::string, std::string>>& Options() const { return given; }
    bool WantsHelp() const { return Has("--help"); }

private:
    std::vector<std::string> operands;
    std::map<std::string, std::string> values;
    std::vector<std::pair<std::string, std::string>> given;
};

// The spec of those given whose name is nearest to name, by edits of one character.
const char* NearestOption(const std::string& name, const std::vector<OptionSpec>& specs);
