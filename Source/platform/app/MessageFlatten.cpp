// The flattened form of a message, all numbers little-endian:
//
//   message  "OVM1", u32 size of the whole message, u32 what, u32 field count, the fields
//   field    u32 type, u8 flags (1: fixed size), u8 name length, the name, u32 item count,
//            then for a fixed-size field u32 item size and the items end to end, and for
//            any other field each item as u32 length and its bytes
//
// A nested message is an item of its field, flattened in place. Text is written without
// its terminating zero, a reference as its folder, a zero and its leaf name, and a pointer
// as zero bytes: it means nothing outside this process.
//
// Reading trusts nothing: every count and length is held against the bytes that remain
// before anything is reserved, nesting is bounded, every field needs a valid unique name
// and at least one item, and the kit's own types must have their own item form. A buffer
// must hold exactly one message, with nothing after it; a stream is read up to the end of
// one message and no further. A large nested message, whose extent its length gives, is
// read apart on another thread while its parent's reading goes on to what follows it.

#include "platform/app/Message.h"

#include "platform/app/MessageField.h"
#include "platform/kernel/TaskGroup.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>

static_assert(std::endian::native == std::endian::little, "the flattened form copies items in memory order");

namespace {

constexpr char MAGIC[4] = { 'O', 'V', 'M', '1' };
constexpr size_t HEADER_SIZE = 16;
constexpr uint8 FIXED_SIZE_FLAG = 1;
// The least a field takes: type, flags, a one-byte name, its length, count and one item.
constexpr size_t MIN_FIELD_SIZE = 4 + 1 + 1 + 1 + 4 + 4;
constexpr size_t MIN_NESTED_SIZE = 4 + HEADER_SIZE;
// Reading keeps its place in each open message on the heap, so depth costs no stack; each
// level also costs at least a header's bytes of input. The bound is far past any history a
// session logs one Go at a time, and keeps what a hostile input can ask for in proportion.
constexpr size_t MAX_NESTING = 1000000;
// A nested message this large is read as a task of its own: the epochs of a document,
// and the systems inside them, but not the thousands of small archives they hold.
constexpr size_t TASK_READ_SIZE = 256 * 1024;
// Writing, likewise, leaves a nested message this large to a task of its own.
constexpr size_t TASK_WRITE_SIZE = 256 * 1024;
// Measuring a message to write it leaves one that holds this many messages in one field to
// a task of its own.
constexpr size_t TASK_MEASURE_ITEMS = 1024;

uint32 LoadU32(const char* from)
{
    uint32 value;
    std::memcpy(&value, from, 4);
    return value;
}

char* StoreU32(char* to, uint32 value)
{
    std::memcpy(to, &value, 4);
    return to + 4;
}

char* StoreBytes(char* to, const void* from, size_t size)
{
    if (size > 0)
        std::memcpy(to, from, size);
    return to + size;
}

// Reads from a span of bytes, refusing to go past its end.
struct Reader {
    const char* at;
    const char* end;

    size_t Remaining() const { return (size_t)(end - at); }
    bool U8(uint8& value)
    {
        if (Remaining() < 1)
            return false;
        value = (uint8)*at++;
        return true;
    }
    bool U32(uint32& value)
    {
        if (Remaining() < 4)
            return false;
        value = LoadU32(at);
        at += 4;
        return true;
    }
    bool Take(size_t size, std::string_view& bytes)
    {
        if (Remaining() < size)
            return false;
        bytes = { at, size };
        at += size;
        return true;
    }
};

// Reads until the size is reached, the stream ends or it fails: the count, or the status.
ssize_t ReadFully(BDataIO* stream, char* to, size_t size)
{
    size_t done = 0;
    while (done < size) {
        ssize_t got = stream->Read(to + done, size - done);
        if (got < 0)
            return got;
        if (got == 0)
            break;
        done += (size_t)got;
    }
    return (ssize_t)done;
}

} // namespace

struct MessageCodec {
    using Field = BMessage::Field;

    // Walks a message's tree in the order it is written, handing a state from step to step:
    // enter for each message, head for each field before its items (and before the messages
    // it holds), then leave with the state enter gave and whether the message is nested.
    // skip, asked before each nested message, may take the message's part itself and so
    // keep the walk out of it. Followed with a stack of its own, since a message may nest
    // deeper than the thread's stack; the message being walked and the state stay locals.
    template <typename State, typename Enter, typename Head, typename Leave, typename Skip>
    static State WalkInOrder(const BMessage& top, State state, Enter enter, Head head, Leave leave, Skip skip)
    {
        // Where a message's walk stands: the next field, and within a message field whose
        // head is done, the next message item (null while the head is to come).
        struct Frame {
            const Field* field;
            const Field* fieldsEnd;
            const BMessage* item;
            State entered;
        };
        auto start = [](const BMessage& message, State entered) {
            return Frame { message.fields.data(), std::to_address(message.fields.end()), nullptr, entered };
        };
        std::vector<Frame> parents;
        Frame current = start(top, enter(top, state, false));
        state = current.entered;
        for (;;) {
            const BMessage* nested = nullptr;
            // The fields up to the next message item, in one go.
            for (; current.field != current.fieldsEnd; ++current.field, current.item = nullptr) {
                const Field& field = *current.field;
                if (current.item == nullptr) {
                    state = head(field, state);
                    if (field.type != B_MESSAGE_TYPE)
                        continue;
                    current.item = field.Messages().data();
                }
                const BMessage* itemsEnd = std::to_address(field.Messages().end());
                while (current.item != itemsEnd && skip(*current.item, state))
                    current.item++;
                if (current.item != itemsEnd) {
                    nested = current.item++;
                    break;
                }
            }
            if (nested != nullptr) {
                parents.push_back(current);
                state = enter(*nested, state, true);
                current = start(*nested, state);
                continue;
            }
            state = leave(state, current.entered, !parents.empty());
            if (parents.empty())
                return state;
            current = parents.back();
            parents.pop_back();
        }
    }

    static size_t FieldSize(const Field& field)
    {
        size_t size = 4 + 1 + 1 + field.Name().size() + 4;
        if (field.type == B_MESSAGE_TYPE)
            return size + 4 * field.Messages().size();
        if (field.fixedSize)
            return size + 4 + field.Bytes().size();
        // Each item loses its zero and gains a length.
        return size + field.Bytes().size() + 3 * (size_t)field.CountItems();
    }

    static bool NeverSkip(const BMessage&, const auto&) { return false; }

    static size_t Size(const BMessage& top)
    {
        auto enter = [](const BMessage&, size_t size, bool) { return size + HEADER_SIZE; };
        auto head = [](const Field& field, size_t size) { return size + FieldSize(field); };
        auto leave = [](size_t size, size_t, bool) { return size; };
        return WalkInOrder(top, size_t(0), enter, head, leave, NeverSkip<size_t>);
    }

    // A message's flattened size and how many messages it holds, nested at any depth: the
    // messages that follow it in the order of writing up to the next that it does not hold.
    struct Extent {
        size_t size;
        size_t nested;
    };

    struct Measured {
        size_t size;
        // Where the message being measured has its extent.
        size_t index;
    };

    // The size, with every message's extent in the order of writing added to extents;
    // skip may add a nested message's extents itself.
    template <typename Skip>
    static size_t MeasureInOrder(const BMessage& top, std::vector<Extent>& extents, Skip skip)
    {
        auto enter = [&extents](const BMessage&, Measured at, bool) {
            extents.push_back({ 0, 0 });
            return Measured { at.size + HEADER_SIZE, extents.size() - 1 };
        };
        auto head = [](const Field& field, Measured at) { return Measured { at.size + FieldSize(field), at.index }; };
        auto leave = [&extents](Measured at, Measured entered, bool) {
            extents[entered.index] = { at.size - (entered.size - HEADER_SIZE), extents.size() - entered.index - 1 };
            return at;
        };
        return WalkInOrder(top, Measured { 0, 0 }, enter, head, leave, skip).size;
    }

    // Whether a message holds so many others in one field, a system of many bodies, that
    // measuring it is worth a task of its own.
    static bool Crowded(const BMessage& message)
    {
        for (const Field& field : message.fields)
            if (field.type == B_MESSAGE_TYPE && field.Messages().size() >= TASK_MEASURE_ITEMS)
                return true;
        return false;
    }

    // The size, with every message's extent in the order of writing. The crowded nested
    // messages are measured first, side by side, and their extents then put in place.
    static size_t Measure(const BMessage& top, std::vector<Extent>& extents)
    {
        std::vector<const BMessage*> crowded;
        auto find = [&crowded](const BMessage& nested, const auto&) {
            if (!Crowded(nested))
                return false;
            crowded.push_back(&nested);
            return true;
        };
        auto none = [](const auto&, int, auto...) { return 0; };
        WalkInOrder(
            top, 0, none, none, [](int, int, bool) { return 0; }, find);

        std::vector<std::vector<Extent>> parts(crowded.size());
        TaskGroup group;
        for (size_t i = 0; i < crowded.size(); i++)
            group.Add(
                [&part = parts[i], message = crowded[i]] { MeasureInOrder(*message, part, NeverSkip<Measured>); });
        group.Run(int32(std::min<size_t>(size_t(TaskGroup::CountUsableCPUs()), crowded.size())));

        size_t next = 0;
        auto putInPlace = [&](const BMessage& nested, Measured& at) {
            if (next == crowded.size() || &nested != crowded[next])
                return false;
            std::vector<Extent> part = std::move(parts[next++]);
            at.size += part.front().size;
            extents.insert(extents.end(), part.begin(), part.end());
            return true;
        };
        return MeasureInOrder(top, extents, putInPlace);
    }

    static char* WriteHeader(const BMessage& message, char* to)
    {
        to = StoreBytes(to, MAGIC, sizeof MAGIC);
        to += 4;
        to = StoreU32(to, message.what);
        return StoreU32(to, (uint32)message.fields.size());
    }

    static char* WriteFieldHead(const Field& field, char* to)
    {
        to = StoreU32(to, field.type);
        *to++ = (char)(field.fixedSize ? FIXED_SIZE_FLAG : 0);
        *to++ = (char)field.Name().size();
        to = StoreBytes(to, field.Name().data(), field.Name().size());
        return StoreU32(to, (uint32)field.CountItems());
    }

    static char* WriteItems(const Field& field, char* to)
    {
        if (field.fixedSize) {
            to = StoreU32(to, field.itemSize);
            std::string_view items = field.Bytes();
            if (field.type == B_POINTER_TYPE)
                std::memset(to, 0, items.size());
            else
                StoreBytes(to, items.data(), items.size());
            return to + items.size();
        }
        for (int32 i = 0; i < field.CountItems(); i++) {
            std::string_view item = field.Item(i);
            to = StoreU32(to, (uint32)item.size());
            to = StoreBytes(to, item.data(), item.size());
        }
        return to;
    }

    // Where writing stands, and the number in the order of writing of the next message.
    struct Written {
        char* at;
        size_t index;
    };

    // A nested message is its item's length and then the message; both sizes are known
    // once its last field is written. Given the extents, a nested message of
    // TASK_WRITE_SIZE or more is left to a task of its own, written where it will end up.
    static void Write(const BMessage& top, Written to, const std::vector<Extent>* extents, TaskGroup* tasks)
    {
        auto enter = [](const BMessage& message, Written at, bool nested) {
            return Written { WriteHeader(message, nested ? at.at + 4 : at.at), at.index + 1 };
        };
        auto head = [](const Field& field, Written at) {
            at.at = WriteFieldHead(field, at.at);
            return field.type == B_MESSAGE_TYPE ? at : Written { WriteItems(field, at.at), at.index };
        };
        auto leave = [](Written at, Written entered, bool nested) {
            char* start = entered.at - HEADER_SIZE;
            uint32 size = (uint32)(at.at - start);
            StoreU32(start + sizeof MAGIC, size);
            if (nested)
                StoreU32(start - 4, size);
            return at;
        };
        auto skip = [extents, tasks](const BMessage& nested, Written& at) {
            if (extents == nullptr || (*extents)[at.index].size < TASK_WRITE_SIZE)
                return false;
            Extent extent = (*extents)[at.index];
            StoreU32(at.at, (uint32)extent.size);
            Written start { at.at + 4, at.index };
            tasks->Add([&nested, start, extents, tasks] { Write(nested, start, extents, tasks); });
            at = Written { start.at + extent.size, at.index + 1 + extent.nested };
            return true;
        };
        WalkInOrder(top, to, enter, head, leave, skip);
    }

    // Writes the message into a buffer of its size: a large one, measured, on several threads.
    static void WriteAll(const BMessage& top, char* to, const std::vector<Extent>& extents)
    {
        if (extents.empty()) {
            Write(top, { to, 0 }, nullptr, nullptr);
            return;
        }
        TaskGroup tasks;
        tasks.Add([&] { Write(top, { to, 0 }, &extents, &tasks); });
        tasks.Run();
    }

    // A message being read: its bytes after the header, and the fields still to come. While
    // a message field's items are read, the field and the items still to come.
    struct ReadFrame {
        BMessage* message;
        Reader body;
        uint32 fieldsLeft;
        Field* messages = nullptr;
        uint32 messagesLeft = 0;
    };

    // The large nested messages of one reading, read side by side, and whether all of
    // them have read.
    struct Tasks {
        TaskGroup group;
        std::atomic<status_t> status { B_OK };

        void Read(std::string_view bytes, BMessage& message, size_t depth)
        {
            group.Add([this, bytes, &message, depth] {
                if (status.load() != B_OK)
                    return;
                if (status_t read = MessageCodec::Read(bytes, message, depth, this); read != B_OK)
                    status.store(read);
            });
        }
    };

    // Checks a message's header, which must say it takes exactly the bytes given. depth
    // is how deep the readings that handed this one on had gone.
    static status_t BeginRead(std::string_view bytes, BMessage& message, std::vector<ReadFrame>& stack, size_t depth)
    {
        if (depth + stack.size() >= MAX_NESTING || bytes.size() < HEADER_SIZE
            || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0
            || LoadU32(bytes.data() + sizeof MAGIC) != bytes.size())
            return B_BAD_DATA;
        Reader body { bytes.data() + 8, bytes.data() + bytes.size() };
        uint32 fieldCount = 0;
        body.U32(message.what);
        body.U32(fieldCount);
        if (fieldCount > body.Remaining() / MIN_FIELD_SIZE)
            return B_BAD_DATA;
        message.fields.reserve(fieldCount);
        stack.push_back({ &message, body, fieldCount });
        return B_OK;
    }

    // Reads a whole message, handing its large nested ones to the tasks when there are any.
    static status_t ReadAll(std::string_view bytes, BMessage& top)
    {
        if (bytes.size() < 2 * TASK_READ_SIZE)
            return Read(bytes, top, 0, nullptr);
        Tasks tasks;
        status_t status = Read(bytes, top, 0, &tasks);
        // Tasks of a reading that failed are not run: the messages they would fill are
        // gone with it.
        if (status != B_OK)
            return status;
        tasks.group.Run();
        return tasks.status.load();
    }

    // The nested messages are kept in place as they are read: each field reserved room for
    // all its items first, and a message's fields do not move while its nested ones are read.
    static status_t Read(std::string_view bytes, BMessage& top, size_t depth, Tasks* tasks)
    {
        std::vector<ReadFrame> stack;
        status_t status = BeginRead(bytes, top, stack, depth);
        while (status == B_OK && !stack.empty()) {
            ReadFrame& frame = stack.back();
            if (frame.messagesLeft > 0) {
                frame.messagesLeft--;
                uint32 length = 0;
                std::string_view item;
                if (!frame.body.U32(length) || !frame.body.Take(length, item))
                    return B_BAD_DATA;
                BMessage& nested = frame.messages->Messages().emplace_back();
                // A large message with as much again still to come after it is left to a
                // task; the last large part of a message is read here, where there would
                // otherwise be nothing left to do.
                if (tasks != nullptr && item.size() >= TASK_READ_SIZE && frame.body.Remaining() >= TASK_READ_SIZE)
                    tasks->Read(item, nested, depth + stack.size());
                else
                    status = BeginRead(item, nested, stack, depth);
            } else if (frame.fieldsLeft > 0) {
                frame.fieldsLeft--;
                status = ReadField(frame);
            } else {
                if (frame.body.Remaining() != 0 || HasRepeatedNames(frame.message->fields))
                    return B_BAD_DATA;
                stack.pop_back();
            }
        }
        return status;
    }

    // Reads a field's head and its items, or, for a message field, readies its items.
    static status_t ReadField(ReadFrame& frame)
    {
        Reader& in = frame.body;
        uint32 type = 0;
        uint8 flags = 0;
        uint8 nameLength = 0;
        uint32 count = 0;
        std::string_view name;
        if (!in.U32(type) || !in.U8(flags) || !in.U8(nameLength) || !in.Take(nameLength, name) || !in.U32(count))
            return B_BAD_DATA;
        bool fixedSize = (flags & FIXED_SIZE_FLAG) != 0;
        uint32 kitSize = Field::KitItemSize(type);
        if (!Field::ValidName(name) || (flags & ~FIXED_SIZE_FLAG) != 0 || type == B_ANY_TYPE || count == 0
            || count > (uint32)std::numeric_limits<int32>::max() || (kitSize != 0 && !fixedSize)
            || (Field::IsKitVariableType(type) && fixedSize))
            return B_BAD_DATA;
        Field& field = frame.message->fields.emplace_back(name, type, fixedSize, 0);
        if (fixedSize)
            return ReadFixedItems(in, field, count, kitSize);
        if (type != B_MESSAGE_TYPE)
            return ReadVariableItems(in, field, count);
        if (count > in.Remaining() / MIN_NESTED_SIZE)
            return B_BAD_DATA;
        field.Messages().reserve(count);
        frame.messages = &field;
        frame.messagesLeft = count;
        return B_OK;
    }

    static status_t ReadVariableItems(Reader& in, Field& field, uint32 count)
    {
        // A first pass checks the items and measures them, so that the field is allocated once.
        if (count > in.Remaining() / 4)
            return B_BAD_DATA;
        Reader first = in;
        size_t total = 0;
        for (uint32 i = 0; i < count; i++) {
            uint32 length = 0;
            std::string_view item;
            if (!first.U32(length) || !first.Take(length, item) || Field::CheckItem(field.type, item) != B_OK)
                return B_BAD_DATA;
            total += length + 1;
        }
        field.Reserve(count, total);
        for (uint32 i = 0; i < count; i++) {
            uint32 length = 0;
            std::string_view item;
            in.U32(length);
            in.Take(length, item);
            field.Append(item.data(), item.size());
        }
        return B_OK;
    }

    static status_t ReadFixedItems(Reader& in, Field& field, uint32 count, uint32 kitSize)
    {
        uint32 itemSize = 0;
        std::string_view items;
        if (!in.U32(itemSize) || itemSize == 0 || (kitSize != 0 && itemSize != kitSize)
            || count > in.Remaining() / itemSize || !in.Take((size_t)count * itemSize, items))
            return B_BAD_DATA;
        if (field.type == B_POINTER_TYPE && items.find_first_not_of('\0') != std::string_view::npos)
            return B_BAD_DATA;
        for (size_t at = 0; at < items.size(); at += itemSize)
            if (Field::CheckItem(field.type, items.substr(at, itemSize)) != B_OK)
                return B_BAD_DATA;
        field.itemSize = itemSize;
        field.Reserve(count, items.size());
        field.Append(items.data(), items.size());
        return B_OK;
    }

    static bool HasRepeatedNames(const std::vector<Field>& fields)
    {
        // Pairs for the usual few dozen fields, sorting for the rare message with many.
        if (fields.size() <= 32) {
            for (size_t i = 0; i < fields.size(); i++)
                for (size_t j = i + 1; j < fields.size(); j++)
                    if (fields[i].Name() == fields[j].Name())
                        return true;
            return false;
        }
        std::vector<std::string_view> names;
        names.reserve(fields.size());
        for (const Field& field : fields)
            names.push_back(field.Name());
        std::sort(names.begin(), names.end());
        return std::adjacent_find(names.begin(), names.end()) != names.end();
    }
};

ssize_t BMessage::FlattenedSize() const
{
    size_t size = MessageCodec::Size(*this);
    if (size > std::numeric_limits<uint32>::max())
        return B_BAD_VALUE;
    return (ssize_t)size;
}

// The size of a message to be written into room bytes, measured with the extents of its
// messages when it is large enough to be written on several threads, which need them to
// know where to write. A buffer too small for that needs only the size.
static size_t MeasureToWrite(const BMessage& message, size_t room, std::vector<MessageCodec::Extent>& extents)
{
    if (room < 2 * TASK_WRITE_SIZE)
        return MessageCodec::Size(message);
    size_t size = MessageCodec::Measure(message, extents);
    if (size < 2 * TASK_WRITE_SIZE)
        extents.clear();
    return size;
}

status_t BMessage::Flatten(char* buffer, ssize_t size) const
{
    if (buffer == nullptr || size < 0)
        return B_BAD_VALUE;
    std::vector<MessageCodec::Extent> extents;
    size_t needed = MeasureToWrite(*this, (size_t)size, extents);
    if (needed > std::numeric_limits<uint32>::max() || (size_t)size < needed)
        return B_BAD_VALUE;
    MessageCodec::WriteAll(*this, buffer, extents);
    return B_OK;
}

status_t BMessage::Flatten(BDataIO* stream, ssize_t* size) const
{
    if (stream == nullptr)
        return B_BAD_VALUE;
    std::vector<MessageCodec::Extent> extents;
    size_t needed = MeasureToWrite(*this, std::numeric_limits<size_t>::max(), extents);
    if (needed > std::numeric_limits<uint32>::max())
        return B_BAD_VALUE;
    // Not cleared first: every byte is written.
    std::unique_ptr<char[]> buffer(new char[needed]);
    MessageCodec::WriteAll(*this, buffer.get(), extents);
    size_t done = 0;
    while (done < needed) {
        ssize_t wrote = stream->Write(buffer.get() + done, needed - done);
        if (wrote < 0)
            return (status_t)wrote;
        if (wrote == 0)
            return B_IO_ERROR;
        done += (size_t)wrote;
    }
    if (size)
        *size = (ssize_t)needed;
    return B_OK;
}

status_t BMessage::Unflatten(const char* buffer, ssize_t size)
{
    BMessage parsed;
    status_t status = B_BAD_VALUE;
    if (buffer != nullptr && size >= 0) {
        status = MessageCodec::ReadAll({ buffer, (size_t)size }, parsed);
    }
    *this = status == B_OK ? std::move(parsed) : BMessage();
    return status;
}

status_t BMessage::Unflatten(BDataIO* stream)
{
    if (stream == nullptr) {
        *this = BMessage();
        return B_BAD_VALUE;
    }
    // The header gives the message's size; the rest is read as it comes, so that a size
    // that lies about a short stream costs no more memory than the bytes that came.
    std::vector<char> data(8);
    ssize_t got = ReadFully(stream, data.data(), data.size());
    status_t status = got < 0 ? (status_t)got : B_OK;
    size_t size = 0;
    if (status == B_OK && ((size_t)got < data.size() || std::memcmp(data.data(), MAGIC, sizeof MAGIC) != 0))
        status = B_BAD_DATA;
    if (status == B_OK)
        size = LoadU32(data.data() + sizeof MAGIC);
    while (status == B_OK && data.size() < size) {
        size_t have = data.size();
        data.resize(std::min(size, std::max(have * 2, (size_t)65536)));
        got = ReadFully(stream, data.data() + have, data.size() - have);
        if (got < 0)
            status = (status_t)got;
        else if ((size_t)got < data.size() - have)
            status = B_BAD_DATA;
    }
    if (status != B_OK) {
        *this = BMessage();
        return status;
    }
    return Unflatten(data.data(), (ssize_t)data.size());
}
