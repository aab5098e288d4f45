#include "platform/app/Message.h"

#include "platform/app/MessageField.h"

#include <cstring>

BMessage::BMessage() = default;

BMessage::BMessage(uint32 what_)
    : what(what_)
{
}

BMessage::BMessage(const BMessage& other) = default;

BMessage::BMessage(BMessage&& other) noexcept = default;

BMessage& BMessage::operator=(const BMessage& other)
{
    // Copying first keeps us safe when other lives inside this message.
    if (this != &other)
        *this = BMessage(other);
    return *this;
}

BMessage& BMessage::operator=(BMessage&& other) noexcept
{
    if (this != &other) {
        // Taking other's contents out first keeps us safe when it lives inside this message.
        BMessage taken(std::move(other));
        std::swap(what, taken.what);
        std::swap(fields, taken.fields);
        std::swap(replyPath, taken.replyPath);
        std::swap(isReply, taken.isReply);
        std::swap(wasDelivered, taken.wasDelivered);
    }
    return *this;
}

BMessage::~BMessage() = default;

void BMessage::ForgetDelivery()
{
    replyPath.reset();
    isReply = false;
    wasDelivered = false;
}

BMessage::Field* BMessage::FieldNamed(const char* name)
{
    return const_cast<Field*>(static_cast<const BMessage*>(this)->FieldNamed(name));
}

const BMessage::Field* BMessage::FieldNamed(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (const Field& field : fields)
        if (field.name == name)
            return &field;
    return nullptr;
}

status_t BMessage::AddItem(const char* name, type_code type, const void* data, size_t size, bool fixedSize)
{
    if (name == nullptr || !Field::ValidName(name))
        return B_BAD_VALUE;
    if (type == B_ANY_TYPE)
        return B_BAD_TYPE;
    if (data == nullptr && size > 0)
        return B_BAD_VALUE;
    if (Field::CheckItem(type, { static_cast<const char*>(data), size }) != B_OK)
        return B_BAD_VALUE;
    Field* field = FieldNamed(name);
    if (field == nullptr) {
        uint32 kitSize = Field::KitItemSize(type);
        if (kitSize != 0)
            fixedSize = true;
        else if (Field::IsKitVariableType(type))
            fixedSize = false;
        if (fixedSize && (size == 0 || size > UINT32_MAX || (kitSize != 0 && size != kitSize)))
            return B_BAD_VALUE;
        field = &fields.emplace_back(name, type, fixedSize, fixedSize ? (uint32)size : 0);
    } else if (field->type != type) {
        return B_BAD_TYPE;
    } else if (field->fixedSize && size != field->itemSize) {
        return B_BAD_VALUE;
    }
    field->Append(data, size);
    return B_OK;
}

status_t BMessage::AddMessageItem(const char* name, BMessage&& message)
{
    if (name == nullptr || !Field::ValidName(name))
        return B_BAD_VALUE;
    Field* field = FieldNamed(name);
    if (field == nullptr)
        field = &fields.emplace_back(name, B_MESSAGE_TYPE, false, 0);
    else if (field->type != B_MESSAGE_TYPE)
        return B_BAD_TYPE;
    // A nested message answers nobody: only the message that was sent carries a reply path.
    message.ForgetDelivery();
    field->messages.push_back(std::move(message));
    return B_OK;
}

status_t BMessage::AddBool(const char* name, bool value)
{
    uint8 byte = value ? 1 : 0;
    return AddItem(name, B_BOOL_TYPE, &byte, 1, true);
}

status_t BMessage::AddInt8(const char* name, int8 value)
{
    return AddItem(name, B_INT8_TYPE, &value, sizeof value, true);
}

status_t BMessage::AddInt16(const char* name, int16 value)
{
    return AddItem(name, B_INT16_TYPE, &value, sizeof value, true);
}

status_t BMessage::AddInt32(const char* name, int32 value)
{
    return AddItem(name, B_INT32_TYPE, &value, sizeof value, true);
}

status_t BMessage::AddInt64(const char* name, int64 value)
{
    return AddItem(name, B_INT64_TYPE, &value, sizeof value, true);
}

status_t BMessage::AddFloat(const char* name, float value)
{
    return AddItem(name, B_FLOAT_TYPE, &value, sizeof value, true);
}

status_t BMessage::AddDouble(const char* name, double value)
{
    return AddItem(name, B_DOUBLE_TYPE, &value, sizeof value, true);
}

status_t BMessage::AddString(const char* name, const char* value)
{
    if (value == nullptr)
        return B_BAD_VALUE;
    return AddItem(name, B_STRING_TYPE, value, std::strlen(value), false);
}

status_t BMessage::AddString(const char* name, const BString& value)
{
    return AddItem(name, B_STRING_TYPE, value.String(), (size_t)value.Length(), false);
}

status_t BMessage::AddPoint(const char* name, BPoint value)
{
    float xy[2] = { value.x, value.y };
    return AddItem(name, B_POINT_TYPE, xy, sizeof xy, true);
}

status_t BMessage::AddRect(const char* name, BRect value)
{
    float edges[4] = { value.left, value.top, value.right, value.bottom };
    return AddItem(name, B_RECT_TYPE, edges, sizeof edges, true);
}

status_t BMessage::AddMessage(const char* name, const BMessage* message)
{
    if (message == nullptr)
        return B_BAD_VALUE;
    return AddMessageItem(name, BMessage(*message));
}

status_t BMessage::AddMessage(const char* name, BMessage&& message)
{
    return AddMessageItem(name, std::move(message));
}

status_t BMessage::AddPointer(const char* name, const void* pointer)
{
    return AddItem(name, B_POINTER_TYPE, &pointer, sizeof pointer, true);
}

// A reference is kept as its folder, a zero, then its leaf name.
static std::string RefItem(const entry_ref& ref)
{
    std::string item = ref.directory;
    item += '\0';
    item += ref.name;
    return item;
}

status_t BMessage::AddRef(const char* name, const entry_ref* ref)
{
    if (ref == nullptr)
        return B_BAD_VALUE;
    std::string item = RefItem(*ref);
    return AddItem(name, B_REF_TYPE, item.data(), item.size(), false);
}

status_t BMessage::AddData(
    const char* name, type_code type, const void* data, ssize_t numBytes, bool isFixedSize, int32 numItems)
{
    if (numBytes < 0 || (data == nullptr && numBytes > 0))
        return B_BAD_VALUE;
    if (type == B_MESSAGE_TYPE) {
        BMessage nested;
        if (nested.Unflatten(static_cast<const char*>(data), numBytes) != B_OK)
            return B_BAD_DATA;
        return AddMessageItem(name, std::move(nested));
    }
    // Text handed over as data may bring its terminating zero; the field keeps its own.
    if (type == B_STRING_TYPE && numBytes > 0 && static_cast<const char*>(data)[numBytes - 1] == '\0')
        numBytes--;
    return AddItem(name, type, data, (size_t)numBytes, isFixedSize);
}

status_t BMessage::FindItem(const char* name, type_code type, int32 index, std::string_view* item) const
{
    if (name == nullptr)
        return B_BAD_VALUE;
    const Field* field = FieldNamed(name);
    if (field == nullptr)
        return B_NAME_NOT_FOUND;
    if ((type != B_ANY_TYPE && field->type != type) || field->type == B_MESSAGE_TYPE)
        return B_BAD_TYPE;
    if (index < 0 || index >= field->CountItems())
        return B_BAD_INDEX;
    *item = field->Item(index);
    return B_OK;
}

status_t BMessage::FindValue(const char* name, type_code type, int32 index, void* value, size_t size) const
{
    if (value == nullptr)
        return B_BAD_VALUE;
    std::string_view item;
    status_t status = FindItem(name, type, index, &item);
    if (status == B_OK)
        std::memcpy(value, item.data(), size);
    return status;
}

status_t BMessage::FindBool(const char* name, bool* value) const
{
    return FindBool(name, 0, value);
}

status_t BMessage::FindBool(const char* name, int32 index, bool* value) const
{
    uint8 byte = 0;
    status_t status = value ? FindValue(name, B_BOOL_TYPE, index, &byte, 1) : B_BAD_VALUE;
    if (status == B_OK)
        *value = byte != 0;
    return status;
}

status_t BMessage::FindInt8(const char* name, int8* value) const
{
    return FindValue(name, B_INT8_TYPE, 0, value, sizeof *value);
}

status_t BMessage::FindInt8(const char* name, int32 index, int8* value) const
{
    return FindValue(name, B_INT8_TYPE, index, value, sizeof *value);
}

status_t BMessage::FindInt16(const char* name, int16* value) const
{
    return FindValue(name, B_INT16_TYPE, 0, value, sizeof *value);
}

status_t BMessage::FindInt16(const char* name, int32 index, int16* value) const
{
    return FindValue(name, B_INT16_TYPE, index, value, sizeof *value);
}

status_t BMessage::FindInt32(const char* name, int32* value) const
{
    return FindValue(name, B_INT32_TYPE, 0, value, sizeof *value);
}

status_t BMessage::FindInt32(const char* name, int32 index, int32* value) const
{
    return FindValue(name, B_INT32_TYPE, index, value, sizeof *value);
}

status_t BMessage::FindInt64(const char* name, int64* value) const
{
    return FindValue(name, B_INT64_TYPE, 0, value, sizeof *value);
}

status_t BMessage::FindInt64(const char* name, int32 index, int64* value) const
{
    return FindValue(name, B_INT64_TYPE, index, value, sizeof *value);
}

status_t BMessage::FindFloat(const char* name, float* value) const
{
    return FindValue(name, B_FLOAT_TYPE, 0, value, sizeof *value);
}

status_t BMessage::FindFloat(const char* name, int32 index, float* value) const
{
    return FindValue(name, B_FLOAT_TYPE, index, value, sizeof *value);
}

status_t BMessage::FindDouble(const char* name, double* value) const
{
    return FindValue(name, B_DOUBLE_TYPE, 0, value, sizeof *value);
}

status_t BMessage::FindDouble(const char* name, int32 index, double* value) const
{
    return FindValue(name, B_DOUBLE_TYPE, index, value, sizeof *value);
}

status_t BMessage::FindString(const char* name, const char** value) const
{
    return FindString(name, 0, value);
}

status_t BMessage::FindString(const char* name, int32 index, const char** value) const
{
    if (value == nullptr)
        return B_BAD_VALUE;
    std::string_view item;
    status_t status = FindItem(name, B_STRING_TYPE, index, &item);
    if (status == B_OK)
        *value = item.data();
    return status;
}

status_t BMessage::FindString(const char* name, BString* value) const
{
    return FindString(name, 0, value);
}

status_t BMessage::FindString(const char* name, int32 index, BString* value) const
{
    if (value == nullptr)
        return B_BAD_VALUE;
    std::string_view item;
    status_t status = FindItem(name, B_STRING_TYPE, index, &item);
    if (status == B_OK)
        *value = BString(std::string(item));
    return status;
}

status_t BMessage::FindPoint(const char* name, BPoint* value) const
{
    return FindPoint(name, 0, value);
}

status_t BMessage::FindPoint(const char* name, int32 index, BPoint* value) const
{
    float xy[2];
    status_t status = value ? FindValue(name, B_POINT_TYPE, index, xy, sizeof xy) : B_BAD_VALUE;
    if (status == B_OK)
        value->Set(xy[0], xy[1]);
    return status;
}

status_t BMessage::FindRect(const char* name, BRect* value) const
{
    return FindRect(name, 0, value);
}

status_t BMessage::FindRect(const char* name, int32 index, BRect* value) const
{
    float edges[4];
    status_t status = value ? FindValue(name, B_RECT_TYPE, index, edges, sizeof edges) : B_BAD_VALUE;
    if (status == B_OK)
        value->Set(edges[0], edges[1], edges[2], edges[3]);
    return status;
}

status_t BMessage::FindMessage(const char* name, BMessage* message) const
{
    return FindMessage(name, 0, message);
}

status_t BMessage::FindMessage(const char* name, int32 index, BMessage* message) const
{
    if (message == nullptr)
        return B_BAD_VALUE;
    const BMessage* found = nullptr;
    status_t status = FindMessage(name, index, &found);
    if (status == B_OK)
        *message = *found;
    return status;
}

status_t BMessage::FindMessage(const char* name, int32 index, const BMessage** message) const
{
    if (name == nullptr || message == nullptr)
        return B_BAD_VALUE;
    const Field* field = FieldNamed(name);
    if (field == nullptr)
        return B_NAME_NOT_FOUND;
    if (field->type != B_MESSAGE_TYPE)
        return B_BAD_TYPE;
    if (index < 0 || index >= field->CountItems())
        return B_BAD_INDEX;
    *message = &field->messages[index];
    return B_OK;
}

status_t BMessage::FindMessage(const char* name, int32 index, BMessage** message)
{
    const BMessage* found = nullptr;
    status_t status = static_cast<const BMessage*>(this)->FindMessage(name, index, &found);
    if (status == B_OK && message != nullptr)
        *message = const_cast<BMessage*>(found);
    return message == nullptr ? B_BAD_VALUE : status;
}

status_t BMessage::FindPointer(const char* name, void** pointer) const
{
    return FindValue(name, B_POINTER_TYPE, 0, pointer, sizeof *pointer);
}

status_t BMessage::FindPointer(const char* name, int32 index, void** pointer) const
{
    return FindValue(name, B_POINTER_TYPE, index, pointer, sizeof *pointer);
}

status_t BMessage::FindRef(const char* name, entry_ref* ref) const
{
    return FindRef(name, 0, ref);
}

status_t BMessage::FindRef(const char* name, int32 index, entry_ref* ref) const
{
    if (ref == nullptr)
        return B_BAD_VALUE;
    std::string_view item;
    status_t status = FindItem(name, B_REF_TYPE, index, &item);
    if (status == B_OK) {
        size_t zero = item.find('\0');
        *ref = entry_ref(std::string(item.substr(0, zero)), std::string(item.substr(zero + 1)));
    }
    return status;
}

status_t BMessage::FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const
{
    return FindData(name, type, 0, data, numBytes);
}

status_t BMessage::FindData(const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const
{
    if (data == nullptr || numBytes == nullptr)
        return B_BAD_VALUE;
    std::string_view item;
    status_t status = FindItem(name, type, index, &item);
    if (status == B_OK) {
        *data = item.data();
        *numBytes = (ssize_t)item.size();
    }
    return status;
}

bool BMessage::HasItem(const char* name, type_code type, int32 index) const
{
    const Field* field = FieldNamed(name);
    return field != nullptr && (type == B_ANY_TYPE || field->type == type) && index >= 0 && index < field->CountItems();
}

bool BMessage::HasBool(const char* name, int32 index) const
{
    return HasItem(name, B_BOOL_TYPE, index);
}

bool BMessage::HasInt32(const char* name, int32 index) const
{
    return HasItem(name, B_INT32_TYPE, index);
}

bool BMessage::HasInt64(const char* name, int32 index) const
{
    return HasItem(name, B_INT64_TYPE, index);
}

bool BMessage::HasFloat(const char* name, int32 index) const
{
    return HasItem(name, B_FLOAT_TYPE, index);
}

bool BMessage::HasDouble(const char* name, int32 index) const
{
    return HasItem(name, B_DOUBLE_TYPE, index);
}

bool BMessage::HasString(const char* name, int32 index) const
{
    return HasItem(name, B_STRING_TYPE, index);
}

bool BMessage::HasPoint(const char* name, int32 index) const
{
    return HasItem(name, B_POINT_TYPE, index);
}

bool BMessage::HasRect(const char* name, int32 index) const
{
    return HasItem(name, B_RECT_TYPE, index);
}

bool BMessage::HasMessage(const char* name, int32 index) const
{
    return HasItem(name, B_MESSAGE_TYPE, index);
}

bool BMessage::HasPointer(const char* name, int32 index) const
{
    return HasItem(name, B_POINTER_TYPE, index);
}

bool BMessage::HasRef(const char* name, int32 index) const
{
    return HasItem(name, B_REF_TYPE, index);
}

bool BMessage::HasData(const char* name, type_code type, int32 index) const
{
    return HasItem(name, type, index);
}

status_t BMessage::ReplaceItem(const char* name, type_code type, int32 index, const void* data, size_t size)
{
    if (name == nullptr || (data == nullptr && size > 0))
        return B_BAD_VALUE;
    Field* field = FieldNamed(name);
    if (field == nullptr)
        return B_NAME_NOT_FOUND;
    if (field->type != type || type == B_MESSAGE_TYPE)
        return B_BAD_TYPE;
    if (index < 0 || index >= field->CountItems())
        return B_BAD_INDEX;
    if ((field->fixedSize && size != field->itemSize)
        || Field::CheckItem(type, { static_cast<const char*>(data), size }) != B_OK)
        return B_BAD_VALUE;
    field->Replace(index, data, size);
    return B_OK;
}

status_t BMessage::ReplaceBool(const char* name, bool value)
{
    return ReplaceBool(name, 0, value);
}

status_t BMessage::ReplaceBool(const char* name, int32 index, bool value)
{
    uint8 byte = value ? 1 : 0;
    return ReplaceItem(name, B_BOOL_TYPE, index, &byte, 1);
}

status_t BMessage::ReplaceInt32(const char* name, int32 value)
{
    return ReplaceItem(name, B_INT32_TYPE, 0, &value, sizeof value);
}

status_t BMessage::ReplaceInt32(const char* name, int32 index, int32 value)
{
    return ReplaceItem(name, B_INT32_TYPE, index, &value, sizeof value);
}

status_t BMessage::ReplaceInt64(const char* name, int64 value)
{
    return ReplaceItem(name, B_INT64_TYPE, 0, &value, sizeof value);
}

status_t BMessage::ReplaceInt64(const char* name, int32 index, int64 value)
{
    return ReplaceItem(name, B_INT64_TYPE, index, &value, sizeof value);
}

status_t BMessage::ReplaceFloat(const char* name, float value)
{
    return ReplaceItem(name, B_FLOAT_TYPE, 0, &value, sizeof value);
}

status_t BMessage::ReplaceFloat(const char* name, int32 index, float value)
{
    return ReplaceItem(name, B_FLOAT_TYPE, index, &value, sizeof value);
}

status_t BMessage::ReplaceDouble(const char* name, double value)
{
    return ReplaceItem(name, B_DOUBLE_TYPE, 0, &value, sizeof value);
}

status_t BMessage::ReplaceDouble(const char* name, int32 index, double value)
{
    return ReplaceItem(name, B_DOUBLE_TYPE, index, &value, sizeof value);
}

status_t BMessage::ReplaceString(const char* name, const char* value)
{
    return ReplaceString(name, 0, value);
}

status_t BMessage::ReplaceString(const char* name, int32 index, const char* value)
{
    if (value == nullptr)
        return B_BAD_VALUE;
    return ReplaceItem(name, B_STRING_TYPE, index, value, std::strlen(value));
}

status_t BMessage::ReplacePoint(const char* name, BPoint value)
{
    return ReplacePoint(name, 0, value);
}

status_t BMessage::ReplacePoint(const char* name, int32 index, BPoint value)
{
    float xy[2] = { value.x, value.y };
    return ReplaceItem(name, B_POINT_TYPE, index, xy, sizeof xy);
}

status_t BMessage::ReplaceRect(const char* name, BRect value)
{
    return ReplaceRect(name, 0, value);
}

status_t BMessage::ReplaceRect(const char* name, int32 index, BRect value)
{
    float edges[4] = { value.left, value.top, value.right, value.bottom };
    return ReplaceItem(name, B_RECT_TYPE, index, edges, sizeof edges);
}

status_t BMessage::ReplaceMessage(const char* name, const BMessage* message)
{
    return ReplaceMessage(name, 0, message);
}

status_t BMessage::ReplaceMessage(const char* name, int32 index, const BMessage* message)
{
    BMessage* found = nullptr;
    status_t status = message ? FindMessage(name, index, &found) : B_BAD_VALUE;
    if (status != B_OK)
        return status;
    // Copying first keeps us safe when the message lives inside the one it replaces.
    BMessage copy(*message);
    copy.ForgetDelivery();
    *found = std::move(copy);
    return B_OK;
}

status_t BMessage::ReplacePointer(const char* name, const void* pointer)
{
    return ReplaceItem(name, B_POINTER_TYPE, 0, &pointer, sizeof pointer);
}

status_t BMessage::ReplacePointer(const char* name, int32 index, const void* pointer)
{
    return ReplaceItem(name, B_POINTER_TYPE, index, &pointer, sizeof pointer);
}

status_t BMessage::ReplaceRef(const char* name, const entry_ref* ref)
{
    return ReplaceRef(name, 0, ref);
}

status_t BMessage::ReplaceRef(const char* name, int32 index, const entry_ref* ref)
{
    if (ref == nullptr)
        return B_BAD_VALUE;
    std::string item = RefItem(*ref);
    return ReplaceItem(name, B_REF_TYPE, index, item.data(), item.size());
}

status_t BMessage::ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes)
{
    return ReplaceData(name, type, 0, data, numBytes);
}

status_t BMessage::ReplaceData(const char* name, type_code type, int32 index, const void* data, ssize_t numBytes)
{
    if (numBytes < 0)
        return B_BAD_VALUE;
    if (type == B_STRING_TYPE && numBytes > 0 && data && static_cast<const char*>(data)[numBytes - 1] == '\0')
        numBytes--;
    return ReplaceItem(name, type, index, data, (size_t)numBytes);
}

status_t BMessage::GetInfo(const char* name, type_code* type, int32* count) const
{
    if (name == nullptr)
        return B_BAD_VALUE;
    const Field* field = FieldNamed(name);
    if (field == nullptr)
        return B_NAME_NOT_FOUND;
    if (type)
        *type = field->type;
    if (count)
        *count = field->CountItems();
    return B_OK;
}

status_t BMessage::GetInfo(const char* name, type_code* type, bool* fixedSize) const
{
    if (name == nullptr)
        return B_BAD_VALUE;
    const Field* field = FieldNamed(name);
    if (field == nullptr)
        return B_NAME_NOT_FOUND;
    if (type)
        *type = field->type;
    if (fixedSize)
        *fixedSize = field->fixedSize;
    return B_OK;
}

status_t BMessage::GetInfo(
    type_code type, int32 index, const char** nameFound, type_code* typeFound, int32* countFound) const
{
    if (index < 0)
        return B_BAD_INDEX;
    int32 seen = 0;
    for (const Field& field : fields) {
        if (type != B_ANY_TYPE && field.type != type)
            continue;
        if (seen++ == index) {
            if (nameFound)
                *nameFound = field.name.c_str();
            if (typeFound)
                *typeFound = field.type;
            if (countFound)
                *countFound = field.CountItems();
            return B_OK;
        }
    }
    return seen == 0 ? B_BAD_TYPE : B_BAD_INDEX;
}

int32 BMessage::CountNames(type_code type) const
{
    int32 count = 0;
    for (const Field& field : fields)
        if (type == B_ANY_TYPE || field.type == type)
            count++;
    return count;
}

bool BMessage::IsEmpty() const
{
    return fields.empty();
}

status_t BMessage::RemoveName(const char* name)
{
    if (name == nullptr)
        return B_BAD_VALUE;
    Field* field = FieldNamed(name);
    if (field == nullptr)
        return B_NAME_NOT_FOUND;
    fields.erase(fields.begin() + (field - fields.data()));
    return B_OK;
}

status_t BMessage::RemoveData(const char* name, int32 index)
{
    if (name == nullptr)
        return B_BAD_VALUE;
    Field* field = FieldNamed(name);
    if (field == nullptr)
        return B_NAME_NOT_FOUND;
    if (index < 0 || index >= field->CountItems())
        return B_BAD_INDEX;
    // A field never stands empty: its last item takes the field with it.
    if (field->CountItems() == 1)
        return RemoveName(name);
    field->Remove(index);
    return B_OK;
}

status_t BMessage::Rename(const char* oldName, const char* newName)
{
    if (oldName == nullptr || newName == nullptr || !Field::ValidName(newName))
        return B_BAD_VALUE;
    Field* field = FieldNamed(oldName);
    if (field == nullptr)
        return B_NAME_NOT_FOUND;
    if (field->name == newName)
        return B_OK;
    if (FieldNamed(newName) != nullptr)
        return B_NAME_IN_USE;
    field->name = newName;
    return B_OK;
}

status_t BMessage::MakeEmpty()
{
    fields.clear();
    return B_OK;
}

bool BMessage::HasSameData(const BMessage& other) const
{
    if (what != other.what || fields.size() != other.fields.size())
        return false;
    for (size_t i = 0; i < fields.size(); i++)
        if (fields[i].name != other.fields[i].name || !fields[i].SameItems(other.fields[i]))
            return false;
    return true;
}
