#pragma once

// The one-line results of a command: key=value pairs separated by blanks, or, with
// --json, one JSON object with the same keys. A value that does not exist (an energy
// error with no energy to compare it with, a speed with no pairs, a number that is not
// finite) is n/a, or null in JSON.

#include "platform/support/SupportDefs.h"

#include <cstdio>
#include <string>
#include <vector>

class Summary {
public:
    void Integer(const char* key, int64 value);
    // printf's format for the line; JSON takes every digit the double needs.
    void Number(const char* key, double value, const char* format = "%.17g");
    // A value that does not exist.
    void Missing(const char* key);
    void String(const char* key, const std::string& value);

    std::string Line() const;
    std::string Json() const;
    void Print(bool json, FILE* to = stdout) const;

private:
    enum class Kind { INTEGER, NUMBER, MISSING, STRING };
    struct Entry {
        std::string key;
        Kind kind;
        int64 integer;
        double number;
        std::string format;
        std::string text;
    };
    std::vector<Entry> entries;
};
