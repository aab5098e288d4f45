/*
 * Keeps a field's name and items in one buffer: the name, a zero byte, then the items back to
 * back. Fixed-size items are found by multiplying the index by the item size; variable ones each
 * end in a zero byte, and Apart lists where the second and later ones start. Nested messages live
 * in Apart as objects, not bytes. Indexes and sizes are not checked here, so callers must pass
 * ones that fit the field.
 */
#include "platform/app/MessageField.h"

#include <algorithm>
#include <cstring>
#include <utility>

BMessage::Field::Field(std::string_view name, type_code type_, bool fixedSize_, uint32 itemSize_)
    : type(type_)
    , itemSize(itemSize_)
    , fixedSize(fixedSize_)
    , nameLength((uint8)name.size())
{
    data.reserve(name.size() + 1);
    data.append(name);
    data.push_back('\0');
}

// Copies everything but the content of nested messages, leaving as many empty ones for CopyNested
// to fill.
BMessage::Field::Field(const Field& other, WithoutNested)
    : type(other.type)
    , itemSize(other.itemSize)
    , fixedSize(other.fixedSize)
    , nameLength(other.nameLength)
    , data(other.data)
    , apart(other.apart ? std::make_unique<Apart>(
                Apart { other.apart->starts, std::vector<BMessage>(other.apart->messages.size()) })
                        : nullptr)
{
}

BMessage::Field::Field(const Field& other)
    : Field(other, WithoutNested {})
{
    if (type == B_MESSAGE_TYPE && apart)
        CopyNested(other);
}

// Walks the nested messages with a list of its own instead of recursion, so deep nesting does not
// use up the call stack.
void BMessage::Field::CopyNested(const Field& other)
{
    std::vector<std::pair<const BMessage*, BMessage*>> pending;
    for (size_t i = 0; i < apart->messages.size(); i++)
        pending.push_back({ &other.apart->messages[i], &apart->messages[i] });
    // Each copy's fields are reserved whole before its nested messages are listed, so
    // neither they nor the messages in them move while the copy goes on.
    while (!pending.empty()) {
        // Taken by value, since pop_back ends the life of the entry.
        auto [source, copy] = pending.back();
        pending.pop_back();
        copy->what = source->what;
        copy->replyPath = source->replyPath;
        copy->isReply = source->isReply;
        copy->wasDelivered = source->wasDelivered;
        copy->fields.reserve(source->fields.size());
        for (const Field& field : source->fields) {
            Field& made = copy->fields.emplace_back(field, WithoutNested {});
            if (made.type == B_MESSAGE_TYPE && made.apart)
                for (size_t i = 0; i < made.apart->messages.size(); i++)
                    pending.push_back({ &field.apart->messages[i], &made.apart->messages[i] });
        }
    }
}

BMessage::Field& BMessage::Field::operator=(const Field& other)
{
    // The copy is finished before the old content goes, which matters when the other field is
    // nested inside this one.
    if (this != &other)
        *this = Field(other);
    return *this;
}

BMessage::Field::~Field() = default;

void BMessage::Field::Rename(std::string_view name)
{
    // Starts count from the first item, not from the buffer's beginning, so a longer or shorter
    // name leaves them valid.
    data.replace(0, nameLength, name);
    nameLength = (uint8)name.size();
}

BMessage::Field::Apart& BMessage::Field::Kept()
{
    if (!apart)
        apart = std::make_unique<Apart>();
    return *apart;
}

const std::vector<BMessage>& BMessage::Field::NoMessages()
{
    static const std::vector<BMessage> none;
    return none;
}

std::vector<BMessage>& BMessage::Field::Messages()
{
    return Kept().messages;
}

int32 BMessage::Field::CountItems() const
{
    if (type == B_MESSAGE_TYPE)
        return (int32)Messages().size();
    size_t size = data.size() - ItemsAt();
    if (fixedSize)
        return (int32)(size / itemSize);
    // The first item has no entry in starts, hence the one added. An empty string still counts, as
    // its zero byte makes the size 1.
    return size == 0 ? 0 : (int32)(apart ? apart->starts.size() : 0) + 1;
}

size_t BMessage::Field::Start(int32 index) const
{
    return index == 0 ? 0 : apart->starts[(size_t)index - 1];
}

void BMessage::Field::Reserve(uint32 items, size_t size)
{
    // Append adds a zero byte to each variable item, so size should include those to avoid growing
    // again. Three items for an empty field need room for two starts.
    data.reserve(data.size() + size);
    if (!fixedSize && items > 1)
        Kept().starts.reserve(Kept().starts.size() + items - (data.size() > ItemsAt() ? 0 : 1));
}

std::string_view BMessage::Field::Item(int32 index) const
{
    std::string_view bytes = Bytes();
    if (fixedSize)
        return bytes.substr((size_t)index * itemSize, itemSize);
    // With "ab" and "cde" the bytes are ab0cde0 (0 being the zero byte) and starts is {3}: item 0
    // spans 0 to 3, item 1 spans 3 to 7, each less its final zero.
    size_t start = Start(index);
    size_t end = apart && (size_t)index < apart->starts.size() ? apart->starts[(size_t)index] : bytes.size();
    return bytes.substr(start, end - start - 1);
}

void BMessage::Field::Append(const void* from_, size_t size)
{
    const char* from = static_cast<const char*>(from_);
    if (size > 0 && from >= data.data() && from < data.data() + data.size()) {
        // An item copied from this very field: the bytes may move while they are appended.
        std::string item(from, size);
        Append(item.data(), size);
        return;
    }
    // Noted before the bytes go in, while the buffer's end is still where the new item begins.
    if (!fixedSize && data.size() > ItemsAt())
        Kept().starts.push_back(data.size() - ItemsAt());
    data.append(from, size);
    if (!fixedSize)
        data.push_back('\0');
}

void BMessage::Field::Replace(int32 index, const void* from_, size_t size)
{
    const char* from = static_cast<const char*>(from_);
    if (fixedSize) {
        // Size must equal itemSize, or the next item is overwritten. The source may overlap this
        // buffer, hence memmove.
        std::memmove(data.data() + ItemsAt() + (size_t)index * itemSize, from, size);
        return;
    }
    size_t oldSize = Item(index).size();
    // The new bytes are copied before the old ones go, in case they come from this field.
    data.replace(ItemsAt() + Start(index), oldSize, std::string(from, size));
    // Entry i is the start of item i + 1, so only later items shift. Replacing "ab" by "wxyz"
    // before "cde" turns the start 3 into 5.
    if (apart)
        for (size_t i = (size_t)index; i < apart->starts.size(); i++)
            apart->starts[i] = apart->starts[i] - oldSize + size;
}

void BMessage::Field::Remove(int32 index)
{
    if (type == B_MESSAGE_TYPE) {
        Messages().erase(Messages().begin() + index);
        return;
    }
    if (fixedSize) {
        data.erase(ItemsAt() + (size_t)index * itemSize, itemSize);
        return;
    }
    size_t length = Item(index).size() + 1;
    data.erase(ItemsAt() + Start(index), length);
    if (!apart || apart->starts.empty())
        return;
    // The item that followed takes the removed one's start, or the first item's place.
    std::vector<size_t>& starts = apart->starts;
    // For "ab", "cde", "f" starts is {3, 7}. Removing item 1 drops the 3 and lowers 7 by 4, so "f"
    // begins at 3.
    starts.erase(starts.begin() + (index == 0 ? 0 : index - 1));
    for (size_t i = index == 0 ? 0 : (size_t)index - 1; i < starts.size(); i++)
        starts[i] -= length;
}

bool BMessage::Field::SameItems(const Field& other) const
{
    if (type != other.type || fixedSize != other.fixedSize || itemSize != other.itemSize || Bytes() != other.Bytes()
        || CountItems() != other.CountItems())
        return false;
    // Equal bytes and counts can still be split differently when items contain zero bytes: a0b, c
    // and a, b0c both give a0b0c0, but the second item starts at 4 or at 2.
    if (!fixedSize && type != B_MESSAGE_TYPE) {
        for (int32 i = 1; i < CountItems(); i++)
            if (Start(i) != other.Start(i))
                return false;
        return true;
    }
    const std::vector<BMessage>& mine = Messages();
    const std::vector<BMessage>& theirs = other.Messages();
    for (size_t i = 0; i < mine.size(); i++)
        if (!mine[i].HasSameData(theirs[i]))
            return false;
    return true;
}

// Gives 0 for a type without a set size; that must not become the itemSize of a fixed-size field,
// as CountItems divides by it.
uint32 BMessage::Field::KitItemSize(type_code type)
{
    switch (type) {
    case B_BOOL_TYPE:
    case B_CHAR_TYPE:
    case B_INT8_TYPE:
        return 1;
    case B_INT16_TYPE:
        return 2;
    case B_INT32_TYPE:
    case B_UINT32_TYPE:
    case B_FLOAT_TYPE:
    case B_RGB_COLOR_TYPE:
        return 4;
    case B_INT64_TYPE:
    case B_DOUBLE_TYPE:
    case B_POINT_TYPE:
        return 8;
    case B_RECT_TYPE:
        return 16;
    case B_POINTER_TYPE:
        return sizeof(void*);
    default:
        return 0;
    }
}

bool BMessage::Field::IsKitVariableType(type_code type)
{
    return type == B_STRING_TYPE || type == B_REF_TYPE || type == B_MESSAGE_TYPE;
}

status_t BMessage::Field::CheckItem(type_code type, std::string_view item)
{
    // Only these types have a form to keep; the numbers of an archive pass at once.
    switch (type) {
    case B_BOOL_TYPE:
        // Without the cast, a byte such as 0xFF could be negative where char is signed and pass as
        // at most 1.
        return item.size() == 1 && (uint8)item[0] <= 1 ? B_OK : B_BAD_VALUE;
    case B_STRING_TYPE:
        // Readers get the text as a C string, which an inner zero would cut short.
        return item.find('\0') == std::string_view::npos ? B_OK : B_BAD_VALUE;
    case B_REF_TYPE:
        return std::count(item.begin(), item.end(), '\0') == 1 ? B_OK : B_BAD_VALUE;
    default:
        return B_OK;
    }
}

bool BMessage::Field::ValidName(std::string_view name)
{
    // A zero byte inside would end the name early for anyone reading it from the buffer as a C
    // string.
    return !name.empty() && name.size() <= B_MAX_FIELD_NAME_LENGTH && name.find('\0') == std::string_view::npos;
}
