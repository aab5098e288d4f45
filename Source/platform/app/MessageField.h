#pragma once

// The inside of a message field, shared by the field operations and the flattened form.
//
// Documents hold hundreds of thousands of small archives whose fields mostly have one
// short item, so a field is kept small: one std::string holds the name, a zero and then
// the items, which for most fields fits the string's inline buffer and needs no
// allocation at all. A fixed-size field keeps its items end to end there. A field of
// variable-size items keeps each item followed by a zero (so that text can be handed out
// as a C string), and, from its second item on, where each item starts. A message field
// keeps its items as messages, so that pointers inside them live on within the process.
// Those starts and messages live apart, allocated only for the fields that have them.

#include "platform/app/Message.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Field names are C strings of 1 to this many bytes.
inline constexpr size_t B_MAX_FIELD_NAME_LENGTH = 255;

struct BMessage::Field {
    type_code type = 0;
    uint32 itemSize = 0;
    bool fixedSize = true;

    Field(std::string_view name, type_code type, bool fixedSize, uint32 itemSize);
    // A deep copy; the nested messages are copied level by level, not by each copying its
    // own, so that a message nested deeper than the stack copies too.
    Field(const Field& other);
    // A copy whose message items are empty messages, for a copy that fills them itself.
    struct WithoutNested { };
    Field(const Field& other, WithoutNested);
    Field(Field&& other) noexcept = default;
    Field& operator=(const Field& other);
    Field& operator=(Field&& other) noexcept = default;
    ~Field();

    std::string_view Name() const { return { data.data(), nameLength }; }
    // The name as a C string, valid until the field changes.
    const char* NameText() const { return data.c_str(); }
    void Rename(std::string_view name);

    int32 CountItems() const;
    // Every non-message item end to end, variable-size ones each followed by a zero.
    std::string_view Bytes() const { return std::string_view(data).substr(nameLength + 1); }
    // Room for this many more items of this many bytes in all, so that reading a field
    // allocates once.
    void Reserve(uint32 items, size_t size);
    // The bytes of a non-message item; variable-size items are followed by a zero.
    std::string_view Item(int32 index) const;
    void Append(const void* data, size_t size);
    void Replace(int32 index, const void* data, size_t size);
    void Remove(int32 index);
    bool SameItems(const Field& other) const;

    // The items of a message field (empty for any other field).
    const std::vector<BMessage>& Messages() const { return apart ? apart->messages : NoMessages(); }
    std::vector<BMessage>& Messages();

    // The item size of the kit's fixed-size types, or 0 for any other type.
    static uint32 KitItemSize(type_code type);
    // The kit's types whose items vary in size and have a form of their own.
    static bool IsKitVariableType(type_code type);
    // B_OK when the bytes make a well-formed item of the type: a bool is 0 or 1, a string
    // holds no zero, a reference exactly one (between its folder and its leaf name).
    static status_t CheckItem(type_code type, std::string_view item);
    static bool ValidName(std::string_view name);

private:
    struct Apart {
        std::vector<size_t> starts;
        std::vector<BMessage> messages;
    };

    static const std::vector<BMessage>& NoMessages();
    // Fills the empty message items of a copy made WithoutNested.
    void CopyNested(const Field& other);
    size_t ItemsAt() const { return size_t(nameLength) + 1; }
    size_t Start(int32 index) const;
    Apart& Kept();

    uint8 nameLength = 0;
    std::string data;
    std::unique_ptr<Apart> apart;
};
