/*
 * Stores the items of one message field in one of three layouts picked by type and fixedSize:
 * nested messages, equal-sized items end to end, or variable items that each end in a zero.
 * Positions in the last layout come from starts, which Append, Replace and Remove keep in step
 * with bytes and which Item and Start read back. Indexes are not checked here, so callers must
 * pass one below CountItems. The static checks judge types, items and names without touching a
 * field.
 */
#include "platform/app/MessageField.h"

#include <algorithm>
#include <cstring>

BMessage::Field::Field(std::string_view name_, type_code type_, bool fixedSize_, uint32 itemSize_)
    : name(name_)
    , type(type_)
    , fixedSize(fixedSize_)
    , itemSize(itemSize_)
{
}

int32 BMessage::Field::CountItems() const
{
    if (type == B_MESSAGE_TYPE)
        return (int32)messages.size();
    if (fixedSize)
        return (int32)(bytes.size() / itemSize);
    // Even an empty item leaves its zero in bytes, so empty bytes can only mean no items. The
    // first item has no entry in starts, hence the one added.
    return bytes.empty() ? 0 : (int32)starts.size() + 1;
}

size_t BMessage::Field::Start(int32 index) const
{
    return index == 0 ? 0 : starts[(size_t)index - 1];
}

std::string_view BMessage::Field::Item(int32 index) const
{
    if (fixedSize)
        return { bytes.data() + (size_t)index * itemSize, itemSize };
    size_t start = Start(index);
    // An item ends where the next one starts, and the last at the end of bytes; the zero before
    // that end is left out of the view.
    size_t end = (size_t)index < starts.size() ? starts[(size_t)index] : bytes.size();
    return { bytes.data() + start, end - start - 1 };
}

void BMessage::Field::Append(const void* data, size_t size)
{
    const char* from = static_cast<const char*>(data);
    if (size > 0 && from >= bytes.data() && from < bytes.data() + bytes.size()) {
        // An item copied from this very field: the bytes may move while they are appended.
        std::string item(from, size);
        Append(item.data(), size);
        return;
    }
    // The start is noted before the bytes grow, as the present size is where the new item will
    // begin. The first item begins at 0 and gets no entry.
    if (!fixedSize && !bytes.empty())
        starts.push_back(bytes.size());
    bytes.append(from, size);
    if (!fixedSize)
        bytes.push_back('\0');
}

void BMessage::Field::Replace(int32 index, const void* data, size_t size)
{
    const char* from = static_cast<const char*>(data);
    if (fixedSize) {
        // Exactly one slot is overwritten only if size equals itemSize. The source may overlap it.
        std::memmove(bytes.data() + (size_t)index * itemSize, from, size);
        return;
    }
    size_t oldSize = Item(index).size();
    // The new bytes are copied before the old ones go, in case they come from this field.
    bytes.replace(Start(index), oldSize, std::string(from, size));
    // Only later items move, and starts[index] belongs to the item after this one. Replacing "ab"
    // by "wxyz" at index 0 turns a next start of 3 into 3 - 2 + 4 = 5.
    for (size_t i = (size_t)index; i < starts.size(); i++)
        starts[i] = starts[i] - oldSize + size;
}

void BMessage::Field::Remove(int32 index)
{
    if (type == B_MESSAGE_TYPE) {
        messages.erase(messages.begin() + index);
        return;
    }
    if (fixedSize) {
        bytes.erase((size_t)index * itemSize, itemSize);
        return;
    }
    size_t length = Item(index).size() + 1;
    bytes.erase(Start(index), length);
    // The item that followed takes the removed one's start, or the first item's place.
    if (!starts.empty())
        starts.erase(starts.begin() + (index == 0 ? 0 : index - 1));
    // With "ab", "c", "def" the starts are 3 and 5. Removing index 1 erases 2 bytes and the entry
    // 3, then lowers 5 to 3, where "def" now begins.
    for (size_t i = index == 0 ? 0 : (size_t)index - 1; i < starts.size(); i++)
        starts[i] -= length;
}

bool BMessage::Field::SameItems(const Field& other) const
{
    // Equal bytes alone do not prove equal items: "a" and "b" are stored just like a single raw
    // item of a, zero, b, and only starts tells them apart.
    if (type != other.type || fixedSize != other.fixedSize || itemSize != other.itemSize || bytes != other.bytes
        || starts != other.starts || messages.size() != other.messages.size())
        return false;
    for (size_t i = 0; i < messages.size(); i++)
        if (!messages[i].HasSameData(other.messages[i]))
            return false;
    return true;
}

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
        // Zero covers the variable-size types as well as unknown ones, so it must not be used as a
        // divisor.
        return 0;
    }
}

bool BMessage::Field::IsKitVariableType(type_code type)
{
    return type == B_STRING_TYPE || type == B_REF_TYPE || type == B_MESSAGE_TYPE;
}

status_t BMessage::Field::CheckItem(type_code type, std::string_view item)
{
    if (type == B_BOOL_TYPE)
        return item.size() == 1 && (uint8)item[0] <= 1 ? B_OK : B_BAD_VALUE;
    size_t zeros = (size_t)std::count(item.begin(), item.end(), '\0');
    if (type == B_STRING_TYPE && zeros != 0)
        return B_BAD_VALUE;
    if (type == B_REF_TYPE && zeros != 1)
        return B_BAD_VALUE;
    return B_OK;
}

bool BMessage::Field::ValidName(std::string_view name)
{
    // The length limit also lets the flattened form keep a name's length in one byte.
    return !name.empty() && name.size() <= B_MAX_FIELD_NAME_LENGTH && name.find('\0') == std::string_view::npos;
}
