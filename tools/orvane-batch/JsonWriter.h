#pragma once

// A JSON text built in order: objects, arrays, keys and values, with the commas between
// them. Numbers are written so that they read back exactly; a number that is not finite
// has no JSON form and is written as null.

#include "platform/support/SupportDefs.h"

#include <string>
#include <vector>

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The key of the next value, inside an object.
    void Key(const std::string& key);
    void Number(double value);
    void Integer(int64 value);
    void String(const std::string& value);
    void Bool(bool value);
    void Null();

    const std::string& Text() const { return text; }

private:
    void BeforeValue();

    std::string text;
    // Whether the open object or array already holds a value.
    std::vector<bool> filled;
    bool afterKey = false;
};
