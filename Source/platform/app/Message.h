#pragma once

// The typed message container: a `what` code and named fields, each of one type with one
// or more items kept in the order they were added. Messages travel between loopers,
// store archived objects and make up the document itself.

#include "platform/kernel/OS.h"
#include "platform/storage/EntryRef.h"
#include "platform/support/DataIO.h"
#include "platform/support/Point.h"
#include "platform/support/Rect.h"
#include "platform/support/String.h"
#include "platform/support/SupportDefs.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BHandler;
class BMessenger;
struct MessageReplyPath;

class BMessage {
public:
    uint32 what = 0;

    BMessage();
    explicit BMessage(uint32 what);
    BMessage(const BMessage& other);
    BMessage(BMessage&& other) noexcept;
    BMessage& operator=(const BMessage& other);
    BMessage& operator=(BMessage&& other) noexcept;
    virtual ~BMessage();

    // Fields. Adding to an existing name of another type fails with B_BAD_TYPE.
    status_t AddBool(const char* name, bool value);
    status_t AddInt8(const char* name, int8 value);
    status_t AddInt16(const char* name, int16 value);
    status_t AddInt32(const char* name, int32 value);
    status_t AddInt64(const char* name, int64 value);
    status_t AddFloat(const char* name, float value);
    status_t AddDouble(const char* name, double value);
    status_t AddString(const char* name, const char* value);
    status_t AddString(const char* name, const BString& value);
    status_t AddPoint(const char* name, BPoint value);
    status_t AddRect(const char* name, BRect value);
    status_t AddMessage(const char* name, const BMessage* message);
    // Moves the message in: archives nest deeply, and copying at every level is quadratic.
    status_t AddMessage(const char* name, BMessage&& message);
    // A pointer lives only within this process: it is flattened as a null pointer.
    status_t AddPointer(const char* name, const void* pointer);
    status_t AddRef(const char* name, const entry_ref* ref);
    // Raw bytes under a type code. Items of a fixed-size field must all be the same size;
    // the kit's own types keep their own form whatever the flag says. Data of B_MESSAGE_TYPE
    // is a flattened message and is added as a message.
    status_t AddData(const char* name, type_code type, const void* data, ssize_t numBytes, bool isFixedSize = true,
        int32 numItems = 1);

    // Each Find reads the first item, or the item at an index, and leaves the out
    // value untouched on error (B_NAME_NOT_FOUND, B_BAD_INDEX, B_BAD_TYPE, B_BAD_VALUE).
    status_t FindBool(const char* name, bool* value) const;
    status_t FindBool(const char* name, int32 index, bool* value) const;
    status_t FindInt8(const char* name, int8* value) const;
    status_t FindInt8(const char* name, int32 index, int8* value) const;
    status_t FindInt16(const char* name, int16* value) const;
    status_t FindInt16(const char* name, int32 index, int16* value) const;
    status_t FindInt32(const char* name, int32* value) const;
    status_t FindInt32(const char* name, int32 index, int32* value) const;
    status_t FindInt64(const char* name, int64* value) const;
    status_t FindInt64(const char* name, int32 index, int64* value) const;
    status_t FindFloat(const char* name, float* value) const;
    status_t FindFloat(const char* name, int32 index, float* value) const;
    status_t FindDouble(const char* name, double* value) const;
    status_t FindDouble(const char* name, int32 index, double* value) const;
    // The text stays owned by the message, valid until the field changes.
    status_t FindString(const char* name, const char** value) const;
    status_t FindString(const char* name, int32 index, const char** value) const;
    status_t FindString(const char* name, BString* value) const;
    status_t FindString(const char* name, int32 index, BString* value) const;
    status_t FindPoint(const char* name, BPoint* value) const;
    status_t FindPoint(const char* name, int32 index, BPoint* value) const;
    status_t FindRect(const char* name, BRect* value) const;
    status_t FindRect(const char* name, int32 index, BRect* value) const;
    status_t FindMessage(const char* name, BMessage* message) const;
    status_t FindMessage(const char* name, int32 index, BMessage* message) const;
    // Lends the nested message itself, valid until this field changes: reading an archive
    // need not copy every level.
    status_t FindMessage(const char* name, int32 index, const BMessage** message) const;
    // The same, to change or move out of; the field keeps the (maybe emptied) item.
    status_t FindMessage(const char* name, int32 index, BMessage** message);
    status_t FindPointer(const char* name, void** pointer) const;
    status_t FindPointer(const char* name, int32 index, void** pointer) const;
    status_t FindRef(const char* name, entry_ref* ref) const;
    status_t FindRef(const char* name, int32 index, entry_ref* ref) const;
    // The bytes stay owned by the message. B_ANY_TYPE matches any type. A nested message
    // is kept as a message, not as bytes: FindData answers B_BAD_TYPE for it.
    status_t FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const;
    status_t FindData(const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const;

    bool HasBool(const char* name, int32 index = 0) const;
    bool HasInt8(const char* name, int32 index = 0) const;
    bool HasInt16(const char* name, int32 index = 0) const;
    bool HasInt32(const char* name, int32 index = 0) const;
    bool HasInt64(const char* name, int32 index = 0) const;
    bool HasFloat(const char* name, int32 index = 0) const;
    bool HasDouble(const char* name, int32 index = 0) const;
    bool HasString(const char* name, int32 index = 0) const;
    bool HasPoint(const char* name, int32 index = 0) const;
    bool HasRect(const char* name, int32 index = 0) const;
    bool HasMessage(const char* name, int32 index = 0) const;
    bool HasPointer(const char* name, int32 index = 0) const;
    bool HasRef(const char* name, int32 index = 0) const;
    bool HasData(const char* name, type_code type, int32 index = 0) const;

    // Each Replace overwrites an existing item (the first, or the one at the index).
    status_t ReplaceBool(const char* name, bool value);
    status_t ReplaceBool(const char* name, int32 index, bool value);
    status_t ReplaceInt8(const char* name, int8 value);
    status_t ReplaceInt8(const char* name, int32 index, int8 value);
    status_t ReplaceInt16(const char* name, int16 value);
    status_t ReplaceInt16(const char* name, int32 index, int16 value);
    status_t ReplaceInt32(const char* name, int32 value);
    status_t ReplaceInt32(const char* name, int32 index, int32 value);
    status_t ReplaceInt64(const char* name, int64 value);
    status_t ReplaceInt64(const char* name, int32 index, int64 value);
    status_t ReplaceFloat(const char* name, float value);
    status_t ReplaceFloat(const char* name, int32 index, float value);
    status_t ReplaceDouble(const char* name, double value);
    status_t ReplaceDouble(const char* name, int32 index, double value);
    status_t ReplaceString(const char* name, const char* value);
    status_t ReplaceString(const char* name, int32 index, const char* value);
    status_t ReplacePoint(const char* name, BPoint value);
    status_t ReplacePoint(const char* name, int32 index, BPoint value);
    status_t ReplaceRect(const char* name, BRect value);
    status_t ReplaceRect(const char* name, int32 index, BRect value);
    status_t ReplaceMessage(const char* name, const BMessage* message);
    status_t ReplaceMessage(const char* name, int32 index, const BMessage* message);
    status_t ReplacePointer(const char* name, const void* pointer);
    status_t ReplacePointer(const char* name, int32 index, const void* pointer);
    status_t ReplaceRef(const char* name, const entry_ref* ref);
    status_t ReplaceRef(const char* name, int32 index, const entry_ref* ref);
    status_t ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes);
    status_t ReplaceData(const char* name, type_code type, int32 index, const void* data, ssize_t numBytes);

    // A field's type and item count (and whether its items have a fixed size).
    status_t GetInfo(const char* name, type_code* type, int32* count = nullptr) const;
    status_t GetInfo(const char* name, type_code* type, bool* fixedSize) const;
    // The index-th field (in order of first addition) of a type, B_ANY_TYPE for all.
    status_t GetInfo(
        type_code type, int32 index, const char** nameFound, type_code* typeFound, int32* countFound = nullptr) const;
    int32 CountNames(type_code type) const;
    bool IsEmpty() const;

    status_t RemoveName(const char* name);
    status_t RemoveData(const char* name, int32 index = 0);
    status_t Rename(const char* oldName, const char* newName);
    status_t MakeEmpty();

    // The flattened form: ours, little-endian, self-describing and checked on reading.
    ssize_t FlattenedSize() const;
    status_t Flatten(char* buffer, ssize_t size) const;
    status_t Flatten(BDataIO* stream, ssize_t* size = nullptr) const;
    // Reading hostile bytes gives an error status, never a crash; the message is then empty.
    // A buffer must hold exactly one message; a stream is read to the end of one message.
    status_t Unflatten(const char* buffer, ssize_t size);
    status_t Unflatten(BDataIO* stream);

    // Replies. A message that was sent synchronously is answered once with SendReply;
    // a message posted with a reply handler is answered by posting to that handler.
    status_t SendReply(BMessage* reply, BHandler* replyTo = nullptr, bigtime_t timeout = B_INFINITE_TIMEOUT);
    status_t SendReply(uint32 command, BHandler* replyTo = nullptr);
    bool IsSourceWaiting() const;
    bool IsReply() const { return isReply; }
    bool WasDelivered() const { return wasDelivered; }
    BMessenger ReturnAddress() const;

    // Fields and items, one a line, for diagnostics.
    std::string ToString() const;
    void PrintToStream() const;

    // Two messages with the same code and the same fields (in the same order), types and items.
    bool HasSameData(const BMessage& other) const;

private:
    friend class BLooper;
    friend class BMessenger;
    friend struct MessageCodec;

    struct Field;
    std::vector<Field> fields;

    static constexpr size_t FIRST_FIELDS_ROOM = 8;
    Field& NewField(const char* name, type_code type, bool fixedSize, uint32 itemSize);
    Field* FieldNamed(const char* name);
    const Field* FieldNamed(const char* name) const;
    status_t AddItem(const char* name, type_code type, const void* data, size_t size, bool fixedSize);
    status_t AddMessageItem(const char* name, BMessage&& message);
    status_t FindItem(const char* name, type_code type, int32 index, std::string_view* item) const;
    // The typed Add, Find and Replace forms, each through an item codec of Message.cpp.
    template <typename Item>
    status_t AddTyped(const char* name, const typename Item::Value& value);
    template <typename Item>
    status_t FindTyped(const char* name, int32 index, typename Item::Found* value) const;
    template <typename Item>
    status_t ReplaceTyped(const char* name, int32 index, const typename Item::Value& value);
    status_t ReplaceItem(const char* name, type_code type, int32 index, const void* data, size_t size);
    bool HasItem(const char* name, type_code type, int32 index) const;
    void AppendText(std::string& text, int depth) const;
    // A copy that is kept or posted anew answers nobody and has not been delivered.
    void ForgetDelivery();

    std::shared_ptr<MessageReplyPath> replyPath;
    bool isReply = false;
    bool wasDelivered = false;
};
