#pragma once

// The inside of a message field, shared by the field operations and the flattened form.
//
// A fixed-size field keeps its items end to end in `bytes`. A field of variable-size items
// keeps each item followed by a zero in `bytes` (so that text can be handed out as a C
// string) and where each item after the first starts in `starts`. A message field keeps
// its items as messages, so that pointers inside them live on within the process.
//
// Documents hold thousands of small archives whose fields mostly have one short item: the
// bytes live in a std::string, whose inline buffer spares those fields an allocation, and
// a field of one variable-size item needs no `starts` at all.

#include "platform/app/Message.h"

#include <string>
#include <string_view>
#include <vector>

// Field names are C strings of 1 to this many bytes.
inline constexpr size_t B_MAX_FIELD_NAME_LENGTH = 255;

struct BMessage::Field {
    std::string name;
    type_code type = 0;
    bool fixedSize = true;
    uint32 itemSize = 0;
    std::string bytes;
    std::vector<size_t> starts;
    std::vector<BMessage> messages;

    Field(std::string_view name, type_code type, bool fixedSize, uint32 itemSize);

    int32 CountItems() const;
    size_t Start(int32 index) const;
    // The bytes of a non-message item; variable-size items are followed by a zero.
    std::string_view Item(int32 index) const;
    void Append(const void* data, size_t size);
    void Replace(int32 index, const void* data, size_t size);
    void Remove(int32 index);
    bool SameItems(const Field& other) const;

    // The item size of the kit's fixed-size types, or 0 for any other type.
    static uint32 KitItemSize(type_code type);
    // The kit's types whose items vary in size and have a form of their own.
    static bool IsKitVariableType(type_code type);
    // B_OK when the bytes make a well-formed item of the type: a bool is 0 or 1, a string
    // holds no zero, a reference exactly one (between its folder and its leaf name).
    static status_t CheckItem(type_code type, std::string_view item);
    static bool ValidName(std::string_view name);
};
