/*
 * Keeps a message's data as a list of named fields, each holding one or more items of a single
 * type, and adds, finds, replaces and removes those items. The typed calls turn a value into bytes
 * through an item codec and go on to AddItem, FindItem or ReplaceItem, which do the checking;
 * nested messages are kept as objects and take their own path. Checks come before changes, so a
 * refused call leaves the fields as they were. Pointers handed out by the find calls lead into the
 * message's own storage and last only until it changes.
 */
#include "platform/app/Message.h"

#include "platform/app/MessageField.h"

#include <array>
#include <cstring>

namespace {

// Room for the bytes of an item that are not the value's own.
struct ItemBuffer {
    // The largest user is a rectangle: four floats of 4 bytes fill all 16.
    char bytes[16];
    std::string text;
};

// How a value of the kit's types is kept as a field's item and read back: the type given
// and the one found, the type code, and whether the field's items are of one size. Each
// codec adds its Encode and Decode of the item's bytes.
template <typename V, type_code CODE, bool FIXED_SIZE, typename F = V>
struct ItemKind {
    using Value = V;
    using Found = F;
    // Stored with the field and compared on each typed find, so two codecs with the same code can
    // read each other's items.
    static constexpr type_code TYPE = CODE;
    // Counts when the first item creates the field; later items follow what the field already has.
    static constexpr bool FIXED = FIXED_SIZE;
};

// For numbers and pointers, whose item is the value's own memory. F differs from T only for
// pointers, which are added as const void* and found as void*.
template <typename T, type_code CODE, typename F = T>
struct PlainItem : ItemKind<T, CODE, true, F> {
    static std::string_view Encode(const T& value, ItemBuffer&)
    {
        // The view points at the caller's value, not a copy, so the value must live until the item
        // has been stored.
        return { reinterpret_cast<const char*>(&value), sizeof value };
    }
    // Copying bytes instead of casting the pointer lets an item lie at any alignment.
    static void Decode(std::string_view item, F* value) { std::memcpy(value, item.data(), sizeof *value); }
};

using Int8Item = PlainItem<int8, B_INT8_TYPE>;
using Int16Item = PlainItem<int16, B_INT16_TYPE>;
using Int32Item = PlainItem<int32, B_INT32_TYPE>;
using Int64Item = PlainItem<int64, B_INT64_TYPE>;
using FloatItem = PlainItem<float, B_FLOAT_TYPE>;
using DoubleItem = PlainItem<double, B_DOUBLE_TYPE>;
using PointerItem = PlainItem<const void*, B_POINTER_TYPE, void*>;

// A flag is one byte, 0 or 1.
struct BoolItem : ItemKind<bool, B_BOOL_TYPE, true> {
    static std::string_view Encode(bool value, ItemBuffer& buffer)
    {
        // Written out as 0 or 1 so that the stored byte does not depend on how the compiler lays
        // out a bool.
        buffer.bytes[0] = value ? 1 : 0;
        return { buffer.bytes, 1 };
    }
    // Any byte other than 0 reads as true, also one that was added as raw data.
    static void Decode(std::string_view item, bool* value) { *value = item[0] != 0; }
};

// A point is its x and y, a rectangle its left, top, right and bottom, as floats.
template <typename T, type_code CODE, size_t EDGES>
struct FloatsItem : ItemKind<T, CODE, true> {
    static std::string_view Encode(const T& value, ItemBuffer& buffer)
    {
        // The overload of Edges follows from the value's type, and EDGES has to agree with it: 2
        // for a point, 4 for a rectangle.
        std::array<float, EDGES> edges = Edges(value);
        std::memcpy(buffer.bytes, edges.data(), sizeof edges);
        return { buffer.bytes, sizeof edges };
    }
    static void Decode(std::string_view item, T* value)
    {
        std::array<float, EDGES> edges;
        // The array size picks the matching Make below.
        std::memcpy(edges.data(), item.data(), sizeof edges);
        *value = Make(edges);
    }

private:
    static std::array<float, 2> Edges(BPoint p) { return { p.x, p.y }; }
    static std::array<float, 4> Edges(BRect r) { return { r.left, r.top, r.right, r.bottom }; }
    static BPoint Make(const std::array<float, 2>& e) { return BPoint(e[0], e[1]); }
    static BRect Make(const std::array<float, 4>& e) { return BRect(e[0], e[1], e[2], e[3]); }
};

using PointItem = FloatsItem<BPoint, B_POINT_TYPE, 2>;
using RectItem = FloatsItem<BRect, B_RECT_TYPE, 4>;

// Text is kept without its terminating zero; the field adds its own.
struct StringItem : ItemKind<const char*, B_STRING_TYPE, false> {
    // The conversion measures the text up to its zero, so a null pointer must not get here;
    // AddString and ReplaceString refuse it first.
    static std::string_view Encode(const char* value, ItemBuffer&) { return value; }
    // Hands out the field's own bytes without a copy. The text ends correctly only because the
    // field keeps a zero after each item.
    static void Decode(std::string_view item, const char** value) { *value = item.data(); }
};

// Shares its type code with StringItem, so text added in one form can be found in the other. The
// result is a copy that stays valid when the message changes.
struct BStringItem : ItemKind<BString, B_STRING_TYPE, false> {
    static std::string_view Encode(const BString& value, ItemBuffer&)
    {
        return { value.String(), (size_t)value.Length() };
    }
    static void Decode(std::string_view item, BString* value) { *value = BString(std::string(item)); }
};

// A reference is kept as its folder, a zero, then its leaf name.
struct RefItem : ItemKind<entry_ref, B_REF_TYPE, false> {
    static std::string_view Encode(const entry_ref& ref, ItemBuffer& buffer)
    {
        // Folder "/a" and name "b" become the four bytes "/a", zero, "b". The text is built in the
        // buffer because the view returned must outlive this call.
        buffer.text = ref.directory;
        buffer.text += '\0';
        buffer.text += ref.name;
        return buffer.text;
    }
    static void Decode(std::string_view item, entry_ref* ref)
    {
        // The first zero is the divider, so the folder itself must not contain one.
        size_t zero = item.find('\0');
        *ref = entry_ref(std::string(item.substr(0, zero)), std::string(item.substr(zero + 1)));
    }
};

} // namespace

BMessage::BMessage() = default;

BMessage::BMessage(uint32 what_)
    : what(what_)
{
}

// The fields are copied in full, but the reply path is shared with the original. Code that makes
// an independent message from a copy calls ForgetDelivery on it.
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
        // The old contents leave with the temporary and are taken apart by its destructor. A
        // member added to the class has to be swapped here too, while the defaulted constructors
        // pick it up by themselves.
        std::swap(what, taken.what);
        std::swap(fields, taken.fields);
        std::swap(replyPath, taken.replyPath);
        std::swap(isReply, taken.isReply);
        std::swap(wasDelivered, taken.wasDelivered);
    }
    return *this;
}

BMessage::~BMessage()
{
    // Taken apart one level at a time, each nested message that holds messages of its own
    // emptied before it goes: a message read from a file may nest deeper than the stack.
    // One that holds none goes at once.
    auto holdsMessages = [](const std::vector<Field>& fields) {
        // Looks one level down and no further, so the test itself does not recurse.
        for (const Field& field : fields)
            if (field.type == B_MESSAGE_TYPE && !field.Messages().empty())
                return true;
        return false;
    };
    if (!holdsMessages(fields))
        return;
    // A list on the heap that stands in for recursion. For A holding B holding C holding D, B's
    // fields are moved here first, then C's when B's are looked through; D holds no messages and
    // goes along with C's fields.
    std::vector<std::vector<Field>> doomed;
    auto takeNested = [&](std::vector<Field>& from) {
        for (Field& field : from)
            if (field.type == B_MESSAGE_TYPE)
                for (BMessage& nested : field.Messages())
                    if (holdsMessages(nested.fields))
                        doomed.push_back(std::move(nested.fields));
    };
    takeNested(fields);
    while (!doomed.empty()) {
        // Moved out before the pop, because takeNested adds to the same list and could move its
        // elements. When last goes at the end of the round, the messages in it have already given
        // up any deeper ones.
        std::vector<Field> last = std::move(doomed.back());
        doomed.pop_back();
        takeNested(last);
    }
}

// Cuts the message loose from its sender while keeping its code and fields. Used wherever a copy
// starts a life of its own: posted by a looper, or nested in another message.
void BMessage::ForgetDelivery()
{
    replyPath.reset();
    isReply = false;
    wasDelivered = false;
}

BMessage::Field* BMessage::FieldNamed(const char* name)
{
    // The search is written once, in the const form. Casting the result back is allowed because
    // this message is not const.
    return const_cast<Field*>(static_cast<const BMessage*>(this)->FieldNamed(name));
}

// The result points into the fields vector, so adding or removing a field makes it stale.
const BMessage::Field* BMessage::FieldNamed(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    // Measured once: archives look up a dozen names among a dozen fields. Names of another
    // length or first letter, most of them, are passed over without a comparison.
    std::string_view wanted(name);
    for (const Field& field : fields) {
        std::string_view held = field.Name();
        if (held.size() == wanted.size() && held[0] == wanted[0] && held == wanted)
            return &field;
    }
    return nullptr;
}

// The caller has already checked that the name is valid and not in use; a second field of the same
// name would be hidden from FieldNamed behind the first.
BMessage::Field& BMessage::NewField(const char* name, type_code type, bool fixedSize, uint32 itemSize)
{
    // An archive adds a dozen fields one by one: room for several at once spares it most
    // of the moves of its fields as they grow.
    if (fields.capacity() == 0)
        fields.reserve(FIRST_FIELDS_ROOM);
    return fields.emplace_back(name, type, fixedSize, itemSize);
}

// The first item decides the field's type and whether its items share one size; later items must
// fit that, and their fixedSize argument is ignored. The field is created after every check that
// can fail, so no empty field is left behind.
status_t BMessage::AddItem(const char* name, type_code type, const void* data, size_t size, bool fixedSize)
{
    if (name == nullptr || !Field::ValidName(name))
        return B_BAD_VALUE;
    if (type == B_ANY_TYPE)
        return B_BAD_TYPE;
    // Null with size 0 passes, which allows an empty item in a field of variable size.
    if (data == nullptr && size > 0)
        return B_BAD_VALUE;
    if (Field::CheckItem(type, { static_cast<const char*>(data), size }) != B_OK)
        return B_BAD_VALUE;
    Field* field = FieldNamed(name);
    if (field == nullptr) {
        // For the kit's own types the type decides about the size, whatever the caller asked for;
        // the caller's flag counts only for other types.
        uint32 kitSize = Field::KitItemSize(type);
        if (kitSize != 0)
            fixedSize = true;
        else if (Field::IsKitVariableType(type))
            fixedSize = false;
        // The upper limit keeps the cast to uint32 below lossless. If a first item of 12 bytes in
        // a type of the caller's own is added as fixed, the field's size becomes 12 and a later
        // item of 8 bytes is refused.
        if (fixedSize && (size == 0 || size > UINT32_MAX || (kitSize != 0 && size != kitSize)))
            return B_BAD_VALUE;
        field = &NewField(name, type, fixedSize, fixedSize ? (uint32)size : 0);
    } else if (field->type != type) {
        return B_BAD_TYPE;
    } else if (field->fixedSize && size != field->itemSize) {
        return B_BAD_VALUE;
    }
    field->Append(data, size);
    return B_OK;
}

// Takes the message's contents only on success; after an error the caller still has them, reply
// path included.
status_t BMessage::AddMessageItem(const char* name, BMessage&& message)
{
    if (name == nullptr || !Field::ValidName(name))
        return B_BAD_VALUE;
    Field* field = FieldNamed(name);
    if (field == nullptr)
        field = &NewField(name, B_MESSAGE_TYPE, false, 0);
    else if (field->type != B_MESSAGE_TYPE)
        return B_BAD_TYPE;
    // A nested message answers nobody: only the message that was sent carries a reply path.
    message.ForgetDelivery();
    field->Messages().push_back(std::move(message));
    return B_OK;
}

status_t BMessage::AddString(const char* name, const char* value)
{
    return value ? AddTyped<StringItem>(name, value) : B_BAD_VALUE;
}

status_t BMessage::AddString(const char* name, const BString& value)
{
    return AddTyped<BStringItem>(name, value);
}

status_t BMessage::AddMessage(const char* name, const BMessage* message)
{
    if (message == nullptr)
        return B_BAD_VALUE;
    // The copy is complete before the field list grows, so a message can even be added to itself.
    return AddMessageItem(name, BMessage(*message));
}

status_t BMessage::AddMessage(const char* name, BMessage&& message)
{
    return AddMessageItem(name, std::move(message));
}

status_t BMessage::AddRef(const char* name, const entry_ref* ref)
{
    return ref ? AddTyped<RefItem>(name, *ref) : B_BAD_VALUE;
}

status_t BMessage::AddData(
    const char* name, type_code type, const void* data, ssize_t numBytes, bool isFixedSize, int32 numItems)
{
    if (numBytes < 0 || (data == nullptr && numBytes > 0))
        return B_BAD_VALUE;
    // A nested message arrives here in flattened form and is rebuilt first, because message fields
    // hold objects rather than bytes. Data that cannot be rebuilt adds nothing.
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

// The shared read path for items kept as bytes. B_ANY_TYPE accepts such a field whatever its type,
// but message fields are refused even then, since they have no bytes to show. A missing name, a
// wrong type and a bad index are told apart by status, in that order.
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

// Expects a codec as Item. The buffer is a local because the encoded view may point into it, and
// it has to last until AddItem returns.
template <typename Item>
status_t BMessage::AddTyped(const char* name, const typename Item::Value& value)
{
    ItemBuffer buffer;
    std::string_view item = Item::Encode(value, buffer);
    return AddItem(name, Item::TYPE, item.data(), item.size(), Item::FIXED);
}

// The value is written only on success, so a caller can set a default beforehand and ignore the
// status.
template <typename Item>
status_t BMessage::FindTyped(const char* name, int32 index, typename Item::Found* value) const
{
    if (value == nullptr)
        return B_BAD_VALUE;
    std::string_view item;
    status_t status = FindItem(name, Item::TYPE, index, &item);
    if (status == B_OK)
        Item::Decode(item, value);
    return status;
}

template <typename Item>
status_t BMessage::ReplaceTyped(const char* name, int32 index, const typename Item::Value& value)
{
    ItemBuffer buffer;
    std::string_view item = Item::Encode(value, buffer);
    // No FIXED is passed, unlike in AddTyped: the field exists already and its own size rule
    // applies.
    return ReplaceItem(name, Item::TYPE, index, item.data(), item.size());
}

// Each type's typed forms are written once, through its item codec: Find (the first item or
// the one at an index) and Has for every type, and Add and Replace besides for the types
// passed by value. The forms that check a pointer they are given stand on their own.
#define BMESSAGE_FIND_FORMS(Name, Item)                                                                                \
    status_t BMessage::Find##Name(const char* name, Item::Found* value) const                                          \
    {                                                                                                                  \
        return FindTyped<Item>(name, 0, value);                                                                        \
    }                                                                                                                  \
    status_t BMessage::Find##Name(const char* name, int32 index, Item::Found* value) const                             \
    {                                                                                                                  \
        return FindTyped<Item>(name, index, value);                                                                    \
    }

// Takes the type code from the codec, so two codecs with the same code need only one Has form.
#define BMESSAGE_HAS_FORM(Name, Item)                                                                                  \
    bool BMessage::Has##Name(const char* name, int32 index) const                                                      \
    {                                                                                                                  \
        return HasItem(name, Item::TYPE, index);                                                                       \
    }

// For Int32 this gives AddInt32, two forms each of FindInt32 and ReplaceInt32, and HasInt32. The
// forms without an index work on item 0.
#define BMESSAGE_VALUE_FORMS(Name, Item)                                                                               \
    status_t BMessage::Add##Name(const char* name, Item::Value value)                                                  \
    {                                                                                                                  \
        return AddTyped<Item>(name, value);                                                                            \
    }                                                                                                                  \
    BMESSAGE_FIND_FORMS(Name, Item)                                                                                    \
    BMESSAGE_HAS_FORM(Name, Item)                                                                                      \
    status_t BMessage::Replace##Name(const char* name, Item::Value value)                                              \
    {                                                                                                                  \
        return ReplaceTyped<Item>(name, 0, value);                                                                     \
    }                                                                                                                  \
    status_t BMessage::Replace##Name(const char* name, int32 index, Item::Value value)                                 \
    {                                                                                                                  \
        return ReplaceTyped<Item>(name, index, value);                                                                 \
    }

// Strings and references get only the Find and Has forms, as their Add and Replace are written out
// by hand. String has Find for two codecs, one lending a pointer and one copying into a BString.
BMESSAGE_VALUE_FORMS(Bool, BoolItem)
BMESSAGE_VALUE_FORMS(Int8, Int8Item)
BMESSAGE_VALUE_FORMS(Int16, Int16Item)
BMESSAGE_VALUE_FORMS(Int32, Int32Item)
BMESSAGE_VALUE_FORMS(Int64, Int64Item)
BMESSAGE_VALUE_FORMS(Float, FloatItem)
BMESSAGE_VALUE_FORMS(Double, DoubleItem)
BMESSAGE_VALUE_FORMS(Point, PointItem)
BMESSAGE_VALUE_FORMS(Rect, RectItem)
BMESSAGE_VALUE_FORMS(Pointer, PointerItem)
BMESSAGE_FIND_FORMS(String, StringItem)
BMESSAGE_FIND_FORMS(String, BStringItem)
BMESSAGE_HAS_FORM(String, StringItem)
BMESSAGE_FIND_FORMS(Ref, RefItem)
BMESSAGE_HAS_FORM(Ref, RefItem)

#undef BMESSAGE_VALUE_FORMS
#undef BMESSAGE_HAS_FORM
#undef BMESSAGE_FIND_FORMS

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
    // A full copy, which the caller may change freely. The target stays as it was when nothing is
    // found.
    if (status == B_OK)
        *message = *found;
    return status;
}

// Lends the nested message itself instead of copying it; the caller must not delete it.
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
    *message = &field->Messages()[(size_t)index];
    return B_OK;
}

// Lets a caller edit a nested message in place. The const form is given a local pointer, so its
// null check never sees the caller's, and that is tested here instead.
status_t BMessage::FindMessage(const char* name, int32 index, BMessage** message)
{
    const BMessage* found = nullptr;
    status_t status = static_cast<const BMessage*>(this)->FindMessage(name, index, &found);
    if (status == B_OK && message != nullptr)
        *message = const_cast<BMessage*>(found);
    return message == nullptr ? B_BAD_VALUE : status;
}

status_t BMessage::FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const
{
    return FindData(name, type, 0, data, numBytes);
}

// Both results are written together and only on success. A nested message cannot be read this way:
// FindItem answers B_BAD_TYPE.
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

// Looser than FindItem: message fields count too, also under B_ANY_TYPE. A null name finds no
// field and gives false.
bool BMessage::HasItem(const char* name, type_code type, int32 index) const
{
    const Field* field = FieldNamed(name);
    return field != nullptr && (type == B_ANY_TYPE || field->type == type) && index >= 0 && index < field->CountItems();
}

bool BMessage::HasMessage(const char* name, int32 index) const
{
    return HasItem(name, B_MESSAGE_TYPE, index);
}

bool BMessage::HasData(const char* name, type_code type, int32 index) const
{
    return HasItem(name, type, index);
}

// Changes an item that exists and never adds one. The type must match exactly, as B_ANY_TYPE is no
// wildcard here, and message fields are left to ReplaceMessage.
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
    // In a field of fixed size the new item needs the same size as the old one; elsewhere it may
    // be longer or shorter.
    if ((field->fixedSize && size != field->itemSize)
        || Field::CheckItem(type, { static_cast<const char*>(data), size }) != B_OK)
        return B_BAD_VALUE;
    field->Replace(index, data, size);
    return B_OK;
}

status_t BMessage::ReplaceString(const char* name, const char* value)
{
    return ReplaceString(name, 0, value);
}

status_t BMessage::ReplaceString(const char* name, int32 index, const char* value)
{
    return value ? ReplaceTyped<StringItem>(name, index, value) : B_BAD_VALUE;
}

status_t BMessage::ReplaceMessage(const char* name, const BMessage* message)
{
    return ReplaceMessage(name, 0, message);
}

// The item is looked up before anything is copied, so a failed call costs no copy. The pointer
// found stays good because nothing in between touches the field list.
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

status_t BMessage::ReplaceRef(const char* name, const entry_ref* ref)
{
    return ReplaceRef(name, 0, ref);
}

status_t BMessage::ReplaceRef(const char* name, int32 index, const entry_ref* ref)
{
    return ref ? ReplaceTyped<RefItem>(name, index, *ref) : B_BAD_VALUE;
}

status_t BMessage::ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes)
{
    return ReplaceData(name, type, 0, data, numBytes);
}

status_t BMessage::ReplaceData(const char* name, type_code type, int32 index, const void* data, ssize_t numBytes)
{
    if (numBytes < 0)
        return B_BAD_VALUE;
    // Same rule as in AddData: "ab" given as 3 bytes with its zero is stored as 2. Data is tested
    // for null here because ReplaceItem refuses a null pointer only afterwards.
    if (type == B_STRING_TYPE && numBytes > 0 && data && static_cast<const char*>(data)[numBytes - 1] == '\0')
        numBytes--;
    return ReplaceItem(name, type, index, data, (size_t)numBytes);
}

// Each result pointer may be null when the caller does not need that answer.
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
    // The cast picks the overload with a count; a bare nullptr would fit the bool form as well.
    status_t status = GetInfo(name, type, static_cast<int32*>(nullptr));
    // The name was just found, so this second lookup cannot return null.
    if (status == B_OK && fixedSize)
        *fixedSize = FieldNamed(name)->fixedSize;
    return status;
}

// Lists fields by position among those of one type. With fields a (int32), b (string) and c
// (int32), B_INT32_TYPE and index 1 give c, while B_ANY_TYPE and index 1 give b.
status_t BMessage::GetInfo(
    type_code type, int32 index, const char** nameFound, type_code* typeFound, int32* countFound) const
{
    if (index < 0)
        return B_BAD_INDEX;
    int32 seen = 0;
    for (const Field& field : fields) {
        if (type != B_ANY_TYPE && field.type != type)
            continue;
        // Compares first and counts after, so the first match has position 0.
        if (seen++ == index) {
            if (nameFound)
                *nameFound = field.NameText();
            if (typeFound)
                *typeFound = field.type;
            if (countFound)
                *countFound = field.CountItems();
            return B_OK;
        }
    }
    // The status tells a type with no field at all from an index past the last one; an empty
    // message answers B_BAD_TYPE even for B_ANY_TYPE.
    return seen == 0 ? B_BAD_TYPE : B_BAD_INDEX;
}

// Gives the end of the index range that GetInfo accepts for the same type.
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
    // The pointer's distance from the start of the vector is the field's index. The remaining
    // fields keep their order, but those behind it move, so pointers to them go stale.
    fields.erase(fields.begin() + (field - fields.data()));
    return B_OK;
}

// Callers can rely on a field that is found having at least one item.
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
    // Must come before the check for a name in use, which would otherwise find this very field and
    // refuse.
    if (field->Name() == newName)
        return B_OK;
    if (FieldNamed(newName) != nullptr)
        return B_NAME_IN_USE;
    // The field keeps its place in the list, and with it its position for GetInfo and HasSameData.
    field->Rename(newName);
    return B_OK;
}

status_t BMessage::MakeEmpty()
{
    // Clears the fields alone: the code and the reply path stay, so a received message can be
    // emptied and still be answered.
    fields.clear();
    return B_OK;
}

// Fields are compared pairwise by position, so the same fields added in another order count as
// different. Reply path and delivery marks play no part.
bool BMessage::HasSameData(const BMessage& other) const
{
    if (what != other.what || fields.size() != other.fields.size())
        return false;
    for (size_t i = 0; i < fields.size(); i++)
        if (fields[i].Name() != other.fields[i].Name() || !fields[i].SameItems(other.fields[i]))
            return false;
    return true;
}
