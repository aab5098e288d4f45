/*
 * Collects a command's results as typed entries and writes them out as one line of text or one
 * JSON object. The four adding methods append to entries, and Line and Json then walk that list
 * without changing it, so the output keeps the order of the calls and a key added twice appears
 * twice. Print picks one of the two forms and ends it with a newline.
 */
#include "Summary.h"

#include "JsonWriter.h"

#include <cmath>

void Summary::Integer(const char* key, int64 value)
{
    // The braces fill Entry by position, here and in the methods below, so the values must follow
    // the order of its fields; those the kind does not use are left zero or empty.
    entries.push_back({ key, Kind::INTEGER, value, 0, {}, {} });
}

void Summary::Number(const char* key, double value, const char* format)
{
    entries.push_back({ key, Kind::NUMBER, 0, value, format, {} });
}

void Summary::Missing(const char* key)
{
    entries.push_back({ key, Kind::MISSING, 0, 0, {}, {} });
}

void Summary::String(const char* key, const std::string& value)
{
    entries.push_back({ key, Kind::STRING, 0, 0, {}, value });
}

std::string Summary::Line() const
{
    std::string line;
    for (const Entry& entry : entries) {
        // The blank goes before every pair but the first, so the line has none at either end.
        if (!line.empty())
            line += ' ';
        line += entry.key + '=';
        char number[64];
        switch (entry.kind) {
        case Kind::INTEGER:
            line += std::to_string(entry.integer);
            break;
        case Kind::NUMBER:
            if (std::isfinite(entry.number)) {
                // The default %.17g needs at most 24 characters; a format that yields more than 63
                // is cut there.
                std::snprintf(number, sizeof number, entry.format.c_str(), entry.number);
                line += number;
            } else {
                line += "n/a";
            }
            break;
        case Kind::MISSING:
            line += "n/a";
            break;
        case Kind::STRING:
            line += '"' + entry.text + '"';
            break;
        }
    }
    return line;
}

std::string Summary::Json() const
{
    JsonWriter json;
    json.BeginObject();
    for (const Entry& entry : entries) {
        json.Key(entry.key);
        switch (entry.kind) {
        case Kind::INTEGER:
            json.Integer(entry.integer);
            break;
        case Kind::NUMBER:
            json.Number(entry.number);
            break;
        case Kind::MISSING:
            json.Null();
            break;
        case Kind::STRING:
            json.String(entry.text);
            break;
        }
    }
    json.EndObject();
    return json.Text();
}

void Summary::Print(bool json, FILE* to) const
{
    // The temporary string lives until fprintf returns, so the pointer from c_str stays valid.
    std::fprintf(to, "%s\n", (json ? Json() : Line()).c_str());
}
