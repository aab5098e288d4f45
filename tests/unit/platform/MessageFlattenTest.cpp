/*
 * Tests the flattened byte form of BMessage in both directions: round trips, exact layout, refusal
 * of damaged input, and behaviour at great depth and size. Flat gives the bytes the real writer
 * makes, while Bytes assembles the same format by hand, so the writer can be compared with an
 * independent result and the reader can be fed shapes the writer does not make. A message is a
 * 16-byte header (magic, total size, what, field count) followed by its fields, and a nested
 * message is an item holding such a block. Reading either yields the whole message or fails and
 * leaves the target empty.
 */
#include "platform/app/Message.h"
#include "support/SmallStack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<char> Flat(const BMessage& m)
{
    // The buffer has exactly the size FlattenedSize reports, so that size and the writer's output
    // have to agree for Flatten to succeed.
    ssize_t size = m.FlattenedSize();
    // EXPECT and not ASSERT, because a fatal assertion returns from the function without a value
    // and so compiles only in void functions.
    EXPECT_GE(size, 0);
    std::vector<char> bytes((size_t)size);
    EXPECT_EQ(m.Flatten(bytes.data(), size), B_OK);
    return bytes;
}

// Writes flattened messages by hand, for the shapes our writer never makes.
class Bytes {
public:
    Bytes& U8(uint8 v) { return Put(&v, 1); }
    // Copies the value as it lies in memory, which gives the format's little-endian order on a
    // little-endian host.
    Bytes& U32(uint32 v) { return Put(&v, 4); }
    Bytes& Text(const std::string& s) { return Put(s.data(), s.size()); }
    Bytes& Raw(const std::vector<char>& v) { return Put(v.data(), v.size()); }
    // A message header whose size the caller patches with End, or gives outright.
    Bytes& Header(uint32 fieldCount, uint32 what = 'test')
    {
        // Remembers where this message begins. Headers can be opened inside one another, so the
        // offsets form a stack, and they are offsets instead of pointers because data may
        // reallocate as it grows.
        starts.push_back(data.size());
        return Text("OVM1").U32(0).U32(what).U32(fieldCount);
    }
    Bytes& End()
    {
        // The size counts from the magic and includes the header, so Header(0).End() stores 16. It
        // goes at offset 4, right behind the magic. Each End closes the innermost open Header, and
        // calling it without one would read from an empty stack.
        uint32 size = (uint32)(data.size() - starts.back());
        std::memcpy(data.data() + starts.back() + 4, &size, 4);
        starts.pop_back();
        return *this;
    }
    Bytes& FieldHead(type_code type, uint8 flags, const std::string& name, uint32 count)
    {
        // The name's length takes one byte, so names are limited to 255 bytes here. For the name
        // "f" the head is 4 + 1 + 1 + 1 + 4 = 11 bytes; item sizes and items are left to the
        // caller.
        return U32(type).U8(flags).U8((uint8)name.size()).Text(name).U32(count);
    }
    std::vector<char> data;

private:
    Bytes& Put(const void* p, size_t n)
    {
        data.insert(data.end(), (const char*)p, (const char*)p + n);
        return *this;
    }
    std::vector<size_t> starts;
};

status_t UnflattenBytes(const std::vector<char>& bytes)
{
    BMessage m;
    // Returns only the status; the message read is dropped, for tests that ask just whether the
    // bytes are accepted.
    return m.Unflatten(bytes.data(), (ssize_t)bytes.size());
}

// A message like the ones documents hold: an epoch with bodies.
BMessage SampleDocument()
{
    // Mixes what the format treats differently: fixed and variable items, a field with two items
    // ("r"), raw data, text outside ASCII and repeated nested messages. The truncation test cuts
    // this at each byte, so its variety decides how many kinds of boundary are covered.
    BMessage epoch('ARCV');
    epoch.AddString("Epoch Name", "First");
    epoch.AddDouble("Time", 86400.5);
    for (int i = 0; i < 3; i++) {
        BMessage body('ARCV');
        body.AddInt64("ID", i);
        body.AddString("Body Name", "Body \xC3\xA9");
        uint8 colour[4] = { 10, 20, 30, 255 };
        body.AddData("Trail Color", B_RGB_COLOR_TYPE, colour, 4);
        body.AddBool("Trail On", i % 2 == 0);
        body.AddDouble("r", i * 1.5e11);
        body.AddDouble("r", -2.0);
        body.AddString("class", "Body");
        epoch.AddMessage("Bodies", &body);
    }
    epoch.AddString("class", "Epoch");
    return epoch;
}

} // namespace

TEST(MessageFlatten, EveryFieldTypeSurvivesARoundTrip)
{
    // One field type per case: add fills a message, and check looks at the copy read back from its
    // bytes, not at the original.
    struct Case {
        const char* label;
        std::function<void(BMessage&)> add;
        std::function<void(const BMessage&)> check;
    };
    int local = 0;
    const std::vector<Case> cases = {
        { "bool", [](BMessage& m) { m.AddBool("f", true), m.AddBool("f", false); },
            [](const BMessage& m) {
                // Each output starts at the opposite of the expected value, so a lookup that
                // reports success without storing would be noticed.
                bool a = false, b = true;
                ASSERT_EQ(m.FindBool("f", 0, &a), B_OK);
                ASSERT_EQ(m.FindBool("f", 1, &b), B_OK);
                EXPECT_TRUE(a);
                EXPECT_FALSE(b);
            } },
        { "int8", [](BMessage& m) { m.AddInt8("f", -128); },
            [](const BMessage& m) {
                int8 v = 0;
                ASSERT_EQ(m.FindInt8("f", &v), B_OK);
                EXPECT_EQ(v, -128);
            } },
        { "int16", [](BMessage& m) { m.AddInt16("f", -30000); },
            [](const BMessage& m) {
                int16 v = 0;
                ASSERT_EQ(m.FindInt16("f", &v), B_OK);
                EXPECT_EQ(v, -30000);
            } },
        { "int32", [](BMessage& m) { m.AddInt32("f", -2000000000); },
            [](const BMessage& m) {
                int32 v = 0;
                ASSERT_EQ(m.FindInt32("f", &v), B_OK);
                EXPECT_EQ(v, -2000000000);
            } },
        { "int64", [](BMessage& m) { m.AddInt64("f", -(1LL << 60)); },
            [](const BMessage& m) {
                int64 v = 0;
                ASSERT_EQ(m.FindInt64("f", &v), B_OK);
                EXPECT_EQ(v, -(1LL << 60));
            } },
        { "float", [](BMessage& m) { m.AddFloat("f", 1.25e-30f); },
            [](const BMessage& m) {
                float v = 0;
                ASSERT_EQ(m.FindFloat("f", &v), B_OK);
                EXPECT_EQ(v, 1.25e-30f);
            } },
        { "double", [](BMessage& m) { m.AddDouble("f", 6.672e-11), m.AddDouble("f", -0.0); },
            [](const BMessage& m) {
                double a = 0, b = 1;
                ASSERT_EQ(m.FindDouble("f", 0, &a), B_OK);
                ASSERT_EQ(m.FindDouble("f", 1, &b), B_OK);
                EXPECT_EQ(a, 6.672e-11);
                // -0.0 == 0.0 is true, so only the sign bit shows that the sign survived.
                EXPECT_TRUE(std::signbit(b));
            } },
        { "string", [](BMessage& m) { m.AddString("f", "\xE2\x98\x89 Sun"), m.AddString("f", ""); },
            [](const BMessage& m) {
                const char* a = nullptr;
                const char* b = nullptr;
                ASSERT_EQ(m.FindString("f", 0, &a), B_OK);
                ASSERT_EQ(m.FindString("f", 1, &b), B_OK);
                EXPECT_STREQ(a, "\xE2\x98\x89 Sun");
                EXPECT_STREQ(b, "");
            } },
        { "point", [](BMessage& m) { m.AddPoint("f", BPoint(-1.5f, 2.25f)); },
            [](const BMessage& m) {
                BPoint v;
                ASSERT_EQ(m.FindPoint("f", &v), B_OK);
                EXPECT_EQ(v, BPoint(-1.5f, 2.25f));
            } },
        { "rect", [](BMessage& m) { m.AddRect("f", BRect(1, 2, 300, 400)); },
            [](const BMessage& m) {
                BRect v;
                ASSERT_EQ(m.FindRect("f", &v), B_OK);
                EXPECT_EQ(v, BRect(1, 2, 300, 400));
            } },
        { "message",
            [](BMessage& m) {
                BMessage inner('innr');
                inner.AddInt32("x", 42);
                m.AddMessage("f", &inner);
                m.AddMessage("f", &inner);
            },
            [](const BMessage& m) {
                BMessage inner;
                int32 x = 0;
                // Index 1 is the second of two equal items, so the reader must have stepped
                // correctly over the first.
                ASSERT_EQ(m.FindMessage("f", 1, &inner), B_OK);
                EXPECT_EQ(inner.what, 'innr');
                ASSERT_EQ(inner.FindInt32("x", &x), B_OK);
                EXPECT_EQ(x, 42);
            } },
        { "pointer", [&local](BMessage& m) { m.AddPointer("f", &local); },
            [](const BMessage& m) {
                // p starts as its own address, which is not null, so the null found below was
                // really read. Pointers are not carried over: the address added comes back as
                // null.
                void* p = &p;
                ASSERT_EQ(m.FindPointer("f", &p), B_OK);
                EXPECT_EQ(p, nullptr);
            } },
        { "ref",
            [](BMessage& m) {
                entry_ref ref("/home/u", "Sim \xC3\xA9");
                m.AddRef("f", &ref);
            },
            [](const BMessage& m) {
                entry_ref ref;
                ASSERT_EQ(m.FindRef("f", &ref), B_OK);
                EXPECT_EQ(ref, entry_ref("/home/u", "Sim \xC3\xA9"));
            } },
        { "raw fixed",
            [](BMessage& m) {
                uint8 colour[4] = { 1, 2, 3, 0 };
                m.AddData("f", B_RGB_COLOR_TYPE, colour, 4);
            },
            [](const BMessage& m) {
                const void* data = nullptr;
                ssize_t size = 0;
                ASSERT_EQ(m.FindData("f", B_RGB_COLOR_TYPE, &data, &size), B_OK);
                ASSERT_EQ(size, 4);
                // The last byte is zero, so the bytes are compared by length and not as a string.
                EXPECT_EQ(std::memcmp(data, "\1\2\3\0", 4), 0);
            } },
        { "raw variable",
            [](BMessage& m) {
                // An empty item and one with a zero inside: for variable data the stored length
                // counts, not a terminator.
                m.AddData("f", 'blob', "", 0, false);
                m.AddData("f", 'blob', "a\0b", 3, false);
            },
            [](const BMessage& m) {
                const void* data = nullptr;
                // Starting at -1 keeps the expected size 0 from being met by an untouched
                // variable.
                ssize_t size = -1;
                ASSERT_EQ(m.FindData("f", 'blob', 0, &data, &size), B_OK);
                EXPECT_EQ(size, 0);
                ASSERT_EQ(m.FindData("f", 'blob', 1, &data, &size), B_OK);
                ASSERT_EQ(size, 3);
                EXPECT_EQ(std::memcmp(data, "a\0b", 3), 0);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BMessage m('case');
        c.add(m);
        std::vector<char> bytes = Flat(m);
        BMessage back;
        ASSERT_EQ(back.Unflatten(bytes.data(), (ssize_t)bytes.size()), B_OK);
        EXPECT_EQ(back.what, 'case');
        c.check(back);
        // Flattening the message read back must give the same bytes again, which also catches
        // differences the typed check does not look at, such as field order.
        EXPECT_EQ(Flat(back), bytes);
    }
}

TEST(MessageFlatten, LayoutIsLittleEndianAndSelfDescribing)
{
    BMessage m('ARCV');
    // Four different bytes, so a swapped order could not go unnoticed.
    m.AddInt32("n", 0x01020304);
    std::vector<char> bytes = Flat(m);
    // Flag 1 marks items of fixed size: the item size, 4, is written once, and the item follows
    // without a length of its own.
    const std::vector<char> expected
        = Bytes().Header(1, 'ARCV').FieldHead(B_INT32_TYPE, 1, "n", 1).U32(4).U32(0x01020304).End().data;
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(std::string(bytes.data(), 4), "OVM1");
    // Offset 8 is the first byte of what, after 4 bytes of magic and 4 of size; little-endian
    // order puts the low byte there.
    EXPECT_EQ(bytes[8], (char)('ARCV' & 0xff));
}

TEST(MessageFlatten, StreamsWriteAndReadExactlyOneMessage)
{
    BMessage first = SampleDocument();
    BMessage second('2nd ');
    second.AddString("s", "x");
    BMallocIO io;
    ssize_t written = 0;
    ASSERT_EQ(first.Flatten(&io, &written), B_OK);
    EXPECT_EQ(written, first.FlattenedSize());
    ASSERT_EQ(second.Flatten(&io), B_OK);
    // Bytes that are no message, placed behind the second one: a read that went too far would take
    // some of them.
    io.Write("tail", 4);

    io.Seek(0, SEEK_SET);
    BMessage a, b;
    ASSERT_EQ(a.Unflatten(&io), B_OK);
    // The stream has to stop exactly at the end of the first message, or the next Unflatten would
    // begin in the wrong place.
    EXPECT_EQ(io.Position(), written);
    ASSERT_EQ(b.Unflatten(&io), B_OK);
    EXPECT_TRUE(a.HasSameData(first));
    EXPECT_TRUE(b.HasSameData(second));
    char tail[4];
    EXPECT_EQ(io.Read(tail, 4), 4);

    BMessage c('old ');
    c.AddInt32("stale", 1);
    // The tail has been consumed, so the stream is at its end. The failed read must also clear the
    // field c held before.
    EXPECT_EQ(c.Unflatten(&io), B_BAD_DATA);
    EXPECT_TRUE(c.IsEmpty());
}

TEST(MessageFlatten, FlattenRefusesASmallBuffer)
{
    BMessage m = SampleDocument();
    std::vector<char> bytes((size_t)m.FlattenedSize());
    // One byte too few is already refused; a null buffer is refused even with a sufficient size.
    EXPECT_EQ(m.Flatten(bytes.data(), (ssize_t)bytes.size() - 1), B_BAD_VALUE);
    EXPECT_EQ(m.Flatten(nullptr, (ssize_t)bytes.size()), B_BAD_VALUE);
}

TEST(MessageFlatten, EveryTruncationAndEveryExtensionIsRefused)
{
    std::vector<char> bytes = Flat(SampleDocument());
    // Cuts after each possible length, starting with none at all. The stale field and code prove
    // that a failure resets the target instead of leaving old or half-read contents.
    for (size_t length = 0; length < bytes.size(); length++) {
        BMessage m('old ');
        m.AddInt32("stale", 1);
        ASSERT_NE(m.Unflatten(bytes.data(), (ssize_t)length), B_OK) << length;
        ASSERT_TRUE(m.IsEmpty());
        ASSERT_EQ(m.what, 0u);

        // A stream may report a short read by another error, so here any status but B_OK will do.
        BMemoryIO stream(bytes.data(), length);
        ASSERT_NE(m.Unflatten(&stream), B_OK) << length;
    }
    std::vector<char> longer = bytes;
    // In a buffer the message must fill the given length exactly, unlike in a stream, where
    // whatever follows is left for the next read.
    longer.push_back(0);
    EXPECT_EQ(UnflattenBytes(longer), B_BAD_DATA);
    // The uncut bytes are accepted, so the refusals above come from the changed length alone.
    EXPECT_EQ(UnflattenBytes(bytes), B_OK);
}

TEST(MessageFlatten, MalformedInputsAreRefused)
{
    auto one = [](type_code type, uint8 flags, uint32 itemSize, const std::vector<char>& item) {
        Bytes b;
        b.Header(1).FieldHead(type, flags, "f", 1);
        // Bit 0 of the flags selects the layout: fixed items have one size written before them
        // all, variable items each have their own length. itemSize is used only for fixed items,
        // and apart from item.size(), so a case can state a size freely; the variable cases pass
        // 0.
        if (flags & 1)
            b.U32(itemSize).Raw(item);
        else
            b.U32((uint32)item.size()).Raw(item);
        return b.End().data;
    };
    struct Case {
        const char* label;
        std::vector<char> bytes;
    };
    const std::vector<Case> cases = {
        { "wrong magic",
            [] {
                std::vector<char> v = Bytes().Header(0).End().data;
                // Turns "OVM1" into "OVM2" and leaves the rest valid.
                v[3] = '2';
                return v;
            }() },
        { "size past the end", Bytes().Text("OVM1").U32(1000).U32(0).U32(0).data },
        { "size far past the end", Bytes().Text("OVM1").U32(0xfffffff0).U32(0).U32(0).data },
        { "size below the header", Bytes().Text("OVM1").U32(8).U32(0).U32(0).data },
        { "huge field count", Bytes().Header(0x7fffffff).End().data },
        { "huge item count", Bytes().Header(1).FieldHead(B_DOUBLE_TYPE, 1, "f", 0x20000000).U32(8).End().data },
        { "huge variable count", Bytes().Header(1).FieldHead('blob', 0, "f", 0xffffffff).End().data },
        { "huge item length", Bytes().Header(1).FieldHead('blob', 0, "f", 1).U32(0xfffffff0).End().data },
        { "huge nested length", Bytes().Header(1).FieldHead(B_MESSAGE_TYPE, 0, "f", 1).U32(0x7fffffff).End().data },
        { "no items", Bytes().Header(1).FieldHead(B_INT32_TYPE, 1, "f", 0).U32(4).End().data },
        { "empty name", Bytes().Header(1).FieldHead(B_INT32_TYPE, 1, "", 1).U32(4).U32(0).End().data },
        { "zero in name",
            Bytes().Header(1).FieldHead(B_INT32_TYPE, 1, std::string("a\0b", 3), 1).U32(4).U32(0).End().data },
        { "repeated name",
            Bytes()
                .Header(2)
                .FieldHead(B_INT32_TYPE, 1, "f", 1)
                .U32(4)
                .U32(1)
                .FieldHead(B_INT64_TYPE, 1, "f", 1)
                .U32(8)
                .U32(1)
                .U32(0)
                .End()
                .data },
        { "unknown flags", one(B_INT32_TYPE, 3, 4, { 0, 0, 0, 0 }) },
        { "any type", one(B_ANY_TYPE, 1, 4, { 0, 0, 0, 0 }) },
        { "zero item size", Bytes().Header(1).FieldHead('blob', 1, "f", 1).U32(0).End().data },
        { "bool of two bytes", one(B_BOOL_TYPE, 1, 2, { 1, 0 }) },
        { "bool of value 2", one(B_BOOL_TYPE, 1, 1, { 2 }) },
        { "point of 4 bytes", one(B_POINT_TYPE, 1, 4, { 0, 0, 0, 0 }) },
        { "int32 not fixed", one(B_INT32_TYPE, 0, 0, { 0, 0, 0, 0 }) },
        { "string fixed", one(B_STRING_TYPE, 1, 2, { 'a', 'b' }) },
        { "string with a zero", one(B_STRING_TYPE, 0, 0, { 'a', 0, 'b' }) },
        { "ref without a zero", one(B_REF_TYPE, 0, 0, { '/', 'a' }) },
        { "ref with two zeros", one(B_REF_TYPE, 0, 0, { '/', 0, 'a', 0 }) },
        { "live pointer", one(B_POINTER_TYPE, 1, sizeof(void*), std::vector<char>(sizeof(void*), 1)) },
        { "nested garbage", one(B_MESSAGE_TYPE, 0, 0, { 'O', 'V', 'M', '1', 0, 0, 0, 0 }) },
        { "nested shorter than its item",
            [] {
                Bytes b;
                // The item claims 17 bytes, but the inner message, a bare header, says it has 16;
                // the extra zero makes up the 17th. The outer frame is therefore consistent, and
                // only the mismatch between item and message is left to refuse.
                b.Header(1).FieldHead(B_MESSAGE_TYPE, 0, "f", 1).U32(17).Header(0).End().U8(0);
                return b.End().data;
            }() },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnflattenBytes(c.bytes), B_BAD_DATA) << c.label;
        BMemoryIO stream(c.bytes.data(), c.bytes.size());
        BMessage m;
        // The stream form is tested for failure only, not for B_BAD_DATA, since a size beyond the
        // available bytes may surface as a read error.
        EXPECT_NE(m.Unflatten(&stream), B_OK) << c.label;
    }
    // The shapes above are refused for what they break, not for their frame.
    EXPECT_EQ(UnflattenBytes(one(B_BOOL_TYPE, 1, 1, { 1 })), B_OK);
    // One zero divides directory and name; the cases above have none or two.
    EXPECT_EQ(UnflattenBytes(one(B_REF_TYPE, 0, 0, { '/', 0, 'a' })), B_OK);
    // All zero bytes, the only pointer value accepted among these cases; the "live pointer" case
    // differs only in its contents.
    EXPECT_EQ(UnflattenBytes(one(B_POINTER_TYPE, 1, sizeof(void*), std::vector<char>(sizeof(void*), 0))), B_OK);
}

// Flattened by hand, levels deep: each level is a header, a field head and an item length,
// 31 bytes, around the next; the innermost message is a bare header.
std::vector<char> NestedBytes(uint32 levels)
{
    Bytes b;
    // The final size is known, 31 bytes a level and 16 for the leaf, so the buffer is allocated
    // once even for a million levels.
    b.data.reserve(31 * (size_t)levels + 16);
    for (uint32 level = 0; level < levels; level++) {
        // Sizes are computed from the outside in, before the inner bytes exist. With two levels,
        // level 0 has an inner size of 16 + 31 = 47 and a total of 78; level 1 has an inner size
        // of 16 and a total of 47, which matches.
        uint32 inner = 16 + 31 * (levels - level - 1);
        b.Text("OVM1").U32(inner + 31).U32('nest').U32(1).FieldHead(B_MESSAGE_TYPE, 0, "m", 1).U32(inner);
    }
    b.Header(0, 'leaf').End();
    return b.data;
}

TEST(MessageFlatten, NestingFarDeeperThanTheStackIsWrittenReadCopiedAndFreed)
{
    // A small stack makes the test strict: code that recursed once per level would run out of it
    // at this depth. That holds for flattening, reading, copying and also for the destructors at
    // the end of the scope.
    OnASmallStack([] {
        constexpr int DEPTH = 100000;
        BMessage deep('leaf');
        deep.AddInt32("depth", DEPTH);
        for (int i = 0; i < DEPTH; i++) {
            BMessage outer('nest');
            // Moved in and out, so the chain built so far is not copied at each level.
            outer.AddMessage("m", std::move(deep));
            deep = std::move(outer);
        }
        std::vector<char> bytes = Flat(deep);
        // Each level 31 bytes; the innermost a header and its int32 field.
        EXPECT_EQ(bytes.size(), 31u * DEPTH + 16 + 23);
        BMessage back;
        ASSERT_EQ(back.Unflatten(bytes.data(), (ssize_t)bytes.size()), B_OK);
        const BMessage* level = &back;
        int levels = 0;
        // The overload taking a BMessage** gives a pointer to the nested message instead of
        // filling a copy, so the walk does not copy the remaining chain at each step. The
        // const_cast is there to call it; back must stay unchanged while level points into it.
        for (BMessage* next = nullptr; const_cast<BMessage*>(level)->FindMessage("m", 0, &next) == B_OK; levels++)
            level = next;
        EXPECT_EQ(levels, DEPTH);
        EXPECT_EQ(level->what, uint32('leaf'));
        int32 depth = 0;
        EXPECT_EQ(level->FindInt32("depth", &depth), B_OK);
        EXPECT_EQ(depth, DEPTH);
        EXPECT_EQ(Flat(back), bytes) << "read back as it was written";
        BMessage copy(back);
        // Drops the original chain before the copy is flattened, so a copy that still depended on
        // it would show.
        back = BMessage();
        EXPECT_EQ(Flat(copy), bytes) << "copied whole";

        // The same depth from handmade bytes, so accepting it does not depend on our own writer.
        bytes = NestedBytes(DEPTH);
        EXPECT_EQ(UnflattenBytes(bytes), B_OK);
    });
}

TEST(MessageFlatten, NestingIsBounded)
{
    OnASmallStack([] {
        // Past the bound the input is refused, after reading no more than it holds.
        EXPECT_EQ(UnflattenBytes(NestedBytes(1000000 - 1)), B_OK);
        EXPECT_EQ(UnflattenBytes(NestedBytes(1000000)), B_BAD_DATA);
    });
}

namespace {

// A few hundred kilobytes of small archives: a nested message that large is written and
// read by a task of its own.
BMessage ManySmall(int seed)
{
    BMessage many('many');
    for (int i = 0; i < 5000; i++) {
        BMessage small('smal');
        // The seed goes into each value, so messages of different seeds differ and mixing them up
        // would show. One small message takes 16 + 23 + 17 = 56 bytes, plus 4 for its length, so
        // 5000 of them come to about 300 KB.
        small.AddDouble("x", seed + i * 0.5);
        small.AddBool("on", true);
        many.AddMessage("items", std::move(small));
    }
    return many;
}

// A chain of `depth` more levels below this one, each holding a large message.
BMessage Level(int seed, int depth)
{
    BMessage level('levl');
    level.AddMessage("many", ManySmall(seed));
    // A level nests inside another one that also holds large data, so a large message may itself
    // contain large messages. Level(0, 3) makes four levels with seeds 0 to 3.
    if (depth > 0)
        level.AddMessage("next", Level(seed + 1, depth - 1));
    // Added after the large fields, so it lands in the right place only if their sizes were
    // computed correctly.
    level.AddString("name", std::to_string(seed).c_str());
    return level;
}

// The same level's bytes made by hand around the large messages' own, which are flattened
// apart, each too small for tasks.
std::vector<char> LevelBytes(int seed, int depth)
{
    std::vector<char> many = Flat(ManySmall(seed));
    Bytes bytes;
    // The field count must match what Level adds: "many" and "name" are always there, "next" only
    // above the last level. The order has to be the same too, since the bytes are compared as a
    // whole.
    bytes.Header(depth > 0 ? 3 : 2, 'levl').FieldHead(B_MESSAGE_TYPE, 0, "many", 1).U32((uint32)many.size()).Raw(many);
    if (depth > 0) {
        std::vector<char> next = LevelBytes(seed + 1, depth - 1);
        bytes.FieldHead(B_MESSAGE_TYPE, 0, "next", 1).U32((uint32)next.size()).Raw(next);
    }
    std::string name = std::to_string(seed);
    // End runs last because it patches the size, which has to cover the nested levels as well.
    return bytes.FieldHead(B_STRING_TYPE, 0, "name", 1).U32((uint32)name.size()).Text(name).End().data;
}

} // namespace

TEST(MessageFlatten, LargeNestedMessagesAreWrittenAndReadApartInPlace)
{
    BMessage top('top ');
    // The small fields "a" and "z" enclose the large ones, so a wrong offset on either side would
    // spoil them.
    top.AddInt32("a", 1);
    top.AddMessage("levels", Level(0, 3));
    top.AddMessage("levels", Level(10, 0));
    top.AddInt32("z", 2);
    std::vector<char> first = LevelBytes(0, 3);
    std::vector<char> second = LevelBytes(10, 0);
    std::vector<char> expected = Bytes()
                                     .Header(3, 'top ')
                                     .FieldHead(B_INT32_TYPE, 1, "a", 1)
                                     .U32(4)
                                     .U32(1)
                                     .FieldHead(B_MESSAGE_TYPE, 0, "levels", 2)
                                     .U32((uint32)first.size())
                                     .Raw(first)
                                     .U32((uint32)second.size())
                                     .Raw(second)
                                     .FieldHead(B_INT32_TYPE, 1, "z", 1)
                                     .U32(4)
                                     .U32(2)
                                     .End()
                                     .data;
    // Fatal on a difference, since the reading below starts from expected and compares with top.
    ASSERT_EQ(Flat(top), expected);

    BMessage back;
    ASSERT_EQ(back.Unflatten(expected.data(), (ssize_t)expected.size()), B_OK);
    EXPECT_TRUE(back.HasSameData(top));

    // A bad item deep inside the first and inside the last large message fails the whole.
    std::vector<char> badBool = Bytes().FieldHead(B_BOOL_TYPE, 1, "on", 1).U32(1).U8(1).data;
    auto firstBool = std::search(expected.begin(), expected.end(), badBool.begin(), badBool.end());
    auto lastBool = std::find_end(expected.begin(), expected.end(), badBool.begin(), badBool.end());
    // The pattern is an intact "on" field with the value 1. Its first occurrence is in the large
    // message of seed 0 and its last in that of seed 10, so both ends of the data are tried.
    for (auto at : { firstBool, lastBool }) {
        ASSERT_NE(at, expected.end());
        // A fresh copy for each pass, so there is just one bad byte at a time.
        std::vector<char> damaged = expected;
        // The last byte of the pattern is the bool's value, at offset 16 of 17. The value 2 is no
        // bool, while each size and count stays right, so the error appears only when that item is
        // checked.
        damaged[size_t(at - expected.begin()) + badBool.size() - 1] = 2;
        BMessage read('old ');
        read.AddInt32("stale", 1);
        EXPECT_EQ(read.Unflatten(damaged.data(), (ssize_t)damaged.size()), B_BAD_DATA);
        EXPECT_TRUE(read.IsEmpty());
    }
}

TEST(MessageFlatten, UnflattenReplacesEverything)
{
    BMessage source('new ');
    source.AddInt32("b", 2);
    std::vector<char> bytes = Flat(source);
    // Uses another field name and another code than the source, so anything merged instead of
    // replaced would break the comparison.
    BMessage m('old ');
    m.AddInt32("a", 1);
    ASSERT_EQ(m.Unflatten(bytes.data(), (ssize_t)bytes.size()), B_OK);
    EXPECT_TRUE(m.HasSameData(source));
}

TEST(MessageFlatten, AddDataOfAMessageTakesItsFlattenedForm)
{
    BMessage inner('innr');
    inner.AddString("s", "x");
    std::vector<char> bytes = Flat(inner);
    BMessage m;
    // The bytes are parsed when added, which is why FindMessage can return them as a message and
    // why bytes cut short fail here and not at a later lookup.
    ASSERT_EQ(m.AddData("f", B_MESSAGE_TYPE, bytes.data(), (ssize_t)bytes.size()), B_OK);
    BMessage found;
    ASSERT_EQ(m.FindMessage("f", &found), B_OK);
    EXPECT_TRUE(found.HasSameData(inner));
    bytes.pop_back();
    EXPECT_EQ(m.AddData("f", B_MESSAGE_TYPE, bytes.data(), (ssize_t)bytes.size()), B_BAD_DATA);
    const void* data = nullptr;
    ssize_t size = 0;
    // Even B_ANY_TYPE does not give out a message field as raw data; it has to be read with
    // FindMessage.
    EXPECT_EQ(m.FindData("f", B_ANY_TYPE, &data, &size), B_BAD_TYPE);
}
