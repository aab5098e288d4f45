/*
 * Appends JSON to one string as the calls come in. Values and opening brackets go through
 * BeforeValue, which decides on a comma from a stack holding one flag per open object or array.
 * Key writes its name as a string, then makes BeforeValue skip the comma once for the value that
 * follows. An End call pops the flag its Begin pushed, so the two must pair up.
 */
#include "JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

void JsonWriter::BeforeValue()
{
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (!filled.empty()) {
        if (filled.back())
            text += ',';
        filled.back() = true;
    }
}

void JsonWriter::BeginObject()
{
    BeforeValue();
    text += '{';
    filled.push_back(false);
}

void JsonWriter::EndObject()
{
    text += '}';
    filled.pop_back();
}

void JsonWriter::BeginArray()
{
    BeforeValue();
    text += '[';
    filled.push_back(false);
}

void JsonWriter::EndArray()
{
    text += ']';
    filled.pop_back();
}

void JsonWriter::Key(const std::string& key)
{
    String(key);
    text += ':';
    afterKey = true;
}

void JsonWriter::Number(double value)
{
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    BeforeValue();
    char digits[32];
    // Without a precision, to_chars gives the shortest digits that read back to the same double,
    // at most 24 characters. It writes no terminating zero, so its end pointer sets the length.
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void JsonWriter::Integer(int64 value)
{
    BeforeValue();
    text += std::to_string(value);
}

void JsonWriter::String(const std::string& value)
{
    BeforeValue();
    text += '"';
    // As unsigned char, UTF-8 bytes from 0x80 up are not negative and so are not mistaken for
    // control characters.
    for (unsigned char c : value) {
        if (c == '"' || c == '\\') {
            text += '\\';
            text += char(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            text += escape;
        } else {
            text += char(c);
        }
    }
    text += '"';
}

void JsonWriter::Bool(bool value)
{
    BeforeValue();
    text += value ? "true" : "false";
}

void JsonWriter::Null()
{
    BeforeValue();
    text += "null";
}
