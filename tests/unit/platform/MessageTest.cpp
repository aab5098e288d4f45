/*
 * Tests BMessage as a container of named fields, each holding one type and any number of indexed
 * items. Every test builds its own messages, so no state passes between tests and their order
 * doesn't matter. Most tests fill a message, change it or provoke an error, then read it back to
 * see both the returned status and what was left in place. The accessors for types passed by value
 * share one checking template, which receives them as member pointers, so a single body covers all
 * the listed types.
 */
#include "platform/app/Message.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(Message, KeepsItemsInOrderAndFieldsInOrderOfFirstAddition)
{
    BMessage m('ARCV');
    ASSERT_EQ(m.AddDouble("r", 1), B_OK);
    ASSERT_EQ(m.AddDouble("v", 10), B_OK);
    // The additions alternate between the two names, so items have to be grouped by name: r ends
    // as 1, 2, 3 and v as 10, 20.
    ASSERT_EQ(m.AddDouble("r", 2), B_OK);
    ASSERT_EQ(m.AddDouble("v", 20), B_OK);
    ASSERT_EQ(m.AddDouble("r", 3), B_OK);

    double value = 0;
    for (int32 i = 0; i < 3; i++) {
        ASSERT_EQ(m.FindDouble("r", i, &value), B_OK);
        EXPECT_EQ(value, i + 1);
    }
    EXPECT_EQ(m.FindDouble("v", 1, &value), B_OK);
    EXPECT_EQ(value, 20);

    const char* name = nullptr;
    type_code type = 0;
    int32 count = 0;
    // With B_ANY_TYPE the index runs over all fields. Index 0 is r because its first item was
    // added before that of v; later additions to either name don't change this.
    ASSERT_EQ(m.GetInfo(B_ANY_TYPE, 0, &name, &type, &count), B_OK);
    EXPECT_STREQ(name, "r");
    EXPECT_EQ(count, 3);
    // With a given type the index counts only fields of that type. Both fields are doubles, so v
    // is again index 1, and index 2 is one past the last.
    ASSERT_EQ(m.GetInfo(B_DOUBLE_TYPE, 1, &name, &type, &count), B_OK);
    EXPECT_STREQ(name, "v");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(m.GetInfo(B_DOUBLE_TYPE, 2, &name, &type, &count), B_BAD_INDEX);
    // A type that no field has is reported as B_BAD_TYPE, even at index 0, while running past the
    // last matching field gives B_BAD_INDEX.
    EXPECT_EQ(m.GetInfo(B_STRING_TYPE, 0, &name, &type, &count), B_BAD_TYPE);
    EXPECT_EQ(m.CountNames(B_ANY_TYPE), 2);
    EXPECT_EQ(m.CountNames(B_INT32_TYPE), 0);
}

TEST(Message, FindErrorsLeaveTheValueUntouched)
{
    BMessage m;
    m.AddInt32("n", 7);
    m.AddString("s", "text");

    // The start value differs from both the stored 7 and zero, so a failed find that wrote either
    // of them would show in the check after the five calls.
    int32 value = -5;
    EXPECT_EQ(m.FindInt32("missing", &value), B_NAME_NOT_FOUND);
    EXPECT_EQ(m.FindInt32("n", 1, &value), B_BAD_INDEX);
    // A negative index gets the same error as one past the end.
    EXPECT_EQ(m.FindInt32("n", -1, &value), B_BAD_INDEX);
    EXPECT_EQ(m.FindInt32("s", &value), B_BAD_TYPE);
    EXPECT_EQ(m.FindInt32(nullptr, &value), B_BAD_VALUE);
    EXPECT_EQ(value, -5);

    // These outputs start with contents that a default object would not have, so a find that
    // cleared its output before checking the type would be caught below.
    double d = 1.5;
    BPoint p(3, 4);
    BString s("keep");
    BMessage nested('keep');
    entry_ref ref("/a", "b");
    EXPECT_EQ(m.FindDouble("n", &d), B_BAD_TYPE);
    EXPECT_EQ(m.FindPoint("n", &p), B_BAD_TYPE);
    EXPECT_EQ(m.FindString("n", &s), B_BAD_TYPE);
    EXPECT_EQ(m.FindMessage("n", &nested), B_BAD_TYPE);
    EXPECT_EQ(m.FindRef("s", &ref), B_BAD_TYPE);
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(p, BPoint(3, 4));
    EXPECT_EQ(s, "keep");
    EXPECT_EQ(nested.what, 'keep');
    EXPECT_EQ(ref, entry_ref("/a", "b"));
}

TEST(Message, AddRefusesAnotherTypeAndAnotherItemSize)
{
    BMessage m;
    ASSERT_EQ(m.AddInt32("x", 1), B_OK);
    // The first item fixes the type of the field. Even a 64-bit integer offered to a 32-bit field
    // is refused, not narrowed, though the value 2 would fit.
    EXPECT_EQ(m.AddInt64("x", 2), B_BAD_TYPE);
    EXPECT_EQ(m.AddString("x", "two"), B_BAD_TYPE);

    uint8 colour[4] = { 1, 2, 3, 4 };
    ASSERT_EQ(m.AddData("c", B_RGB_COLOR_TYPE, colour, 4), B_OK);
    EXPECT_EQ(m.AddData("c", B_RGB_COLOR_TYPE, colour, 3), B_BAD_VALUE);
    // The name k is new, so no earlier item sets a size here. The refusal comes from the type
    // itself, whose items must have 4 bytes.
    EXPECT_EQ(m.AddData("k", B_RGB_COLOR_TYPE, colour, 3), B_BAD_VALUE);
    // This type code has no size of its own, so the first item sets it: after 3 bytes, an item of
    // 2 bytes is refused.
    EXPECT_EQ(m.AddData("raw", 'abcd', colour, 3), B_OK);
    EXPECT_EQ(m.AddData("raw", 'abcd', colour, 2), B_BAD_VALUE);
    // The final false declares that item sizes may vary, which lets items of 3 bytes and 1 byte
    // share the field. It is given on the first addition, which creates the field.
    ASSERT_EQ(m.AddData("var", 'abcd', colour, 3, false), B_OK);
    EXPECT_EQ(m.AddData("var", 'abcd', colour, 1, false), B_OK);
    // B_ANY_TYPE is a wildcard for lookups and can't be the type of a stored item.
    EXPECT_EQ(m.AddData("any", B_ANY_TYPE, colour, 1), B_BAD_TYPE);
    // A name must have 1 to 255 bytes: the empty one and the one of 256 are refused, the one of
    // 255 is accepted.
    EXPECT_EQ(m.AddInt32("", 1), B_BAD_VALUE);
    EXPECT_EQ(m.AddInt32(std::string(256, 'n').c_str(), 1), B_BAD_VALUE);
    EXPECT_EQ(m.AddInt32(std::string(255, 'n').c_str(), 1), B_OK);

    // A failed addition leaves no field behind.
    EXPECT_FALSE(m.HasData("k", B_ANY_TYPE));
    int32 count = 0;
    type_code type = 0;
    ASSERT_EQ(m.GetInfo("var", &type, &count), B_OK);
    EXPECT_EQ(count, 2);
    // Starts as true so that the false expected below can only have come from GetInfo.
    bool fixedSize = true;
    ASSERT_EQ(m.GetInfo("var", &type, &fixedSize), B_OK);
    EXPECT_FALSE(fixedSize);
}

TEST(Message, StringsKeepAnyTextAndStayValidUntilTheFieldChanges)
{
    BMessage m;
    // The text holds UTF-8 sequences of several bytes, so its size in bytes is larger than its
    // number of characters.
    const std::string text = "Planète \xE2\x98\x89 \xF0\x9F\x9A\x80";
    ASSERT_EQ(m.AddString("name", text.c_str()), B_OK);
    ASSERT_EQ(m.AddString("name", BString("")), B_OK);

    const char* found = nullptr;
    ASSERT_EQ(m.FindString("name", &found), B_OK);
    EXPECT_EQ(std::string(found), text);
    // The found pointer is borrowed from the message. New fields must leave it valid, but a change
    // to the field itself may not, which is why it is fetched again after each later change to
    // that field.
    m.AddInt32("other", 1);
    m.AddString("more", "x");
    EXPECT_EQ(std::string(found), text);

    const void* data = nullptr;
    ssize_t size = 0;
    ASSERT_EQ(m.FindData("name", B_ANY_TYPE, 0, &data, &size), B_OK);
    // The size of a string item counts its bytes without the terminating zero.
    EXPECT_EQ(size, (ssize_t)text.size());
    ASSERT_EQ(m.FindString("name", 1, &found), B_OK);
    EXPECT_STREQ(found, "");

    // Text given as data with its zero is the same text.
    ASSERT_EQ(m.AddData("name", B_STRING_TYPE, "abc", 4), B_OK);
    ASSERT_EQ(m.FindString("name", 2, &found), B_OK);
    EXPECT_STREQ(found, "abc");
    // A zero inside the text is refused, since a reader of C strings would stop after the a and
    // lose the c.
    EXPECT_EQ(m.AddData("name", B_STRING_TYPE, "a\0c", 3), B_BAD_VALUE);

    // The new text is shorter than the old one. Item 2 is read again afterwards to show that a
    // change of length doesn't disturb the items behind it.
    ASSERT_EQ(m.ReplaceString("name", 0, "short"), B_OK);
    ASSERT_EQ(m.FindString("name", 0, &found), B_OK);
    EXPECT_STREQ(found, "short");
    ASSERT_EQ(m.FindString("name", 2, &found), B_OK);
    EXPECT_STREQ(found, "abc");
}

TEST(Message, ReplaceOverwritesOneItemAndChecksIt)
{
    BMessage m;
    m.AddInt32("n", 1);
    m.AddInt32("n", 2);
    m.AddPoint("p", BPoint(1, 2));
    m.AddString("s", "a");
    m.AddString("s", "b");
    m.AddString("s", "c");

    EXPECT_EQ(m.ReplaceInt32("n", 1, 20), B_OK);
    // The field holds two items, so index 2 is one past the last. Replacing there fails and
    // doesn't append.
    EXPECT_EQ(m.ReplaceInt32("n", 2, 30), B_BAD_INDEX);
    EXPECT_EQ(m.ReplaceInt32("p", 5), B_BAD_TYPE);
    EXPECT_EQ(m.ReplaceInt32("missing", 5), B_NAME_NOT_FOUND);
    EXPECT_EQ(m.ReplacePoint("p", BPoint(5, 6)), B_OK);
    // The middle item grows, so both neighbours are compared below as well.
    EXPECT_EQ(m.ReplaceString("s", 1, "a longer middle"), B_OK);
    // The size of 1 covers just the letter, without a terminating zero. FindString must still
    // return a properly ended string.
    EXPECT_EQ(m.ReplaceData("s", B_STRING_TYPE, 2, "z", 1), B_OK);

    int32 n = 0;
    BPoint p;
    m.FindInt32("n", 1, &n);
    m.FindPoint("p", &p);
    EXPECT_EQ(n, 20);
    EXPECT_EQ(p, BPoint(5, 6));
    const char* s[3] = {};
    // All three pointers are collected before the first comparison, so one lookup must not spoil
    // the text returned by an earlier one.
    for (int32 i = 0; i < 3; i++)
        ASSERT_EQ(m.FindString("s", i, &s[i]), B_OK);
    EXPECT_STREQ(s[0], "a");
    EXPECT_STREQ(s[1], "a longer middle");
    EXPECT_STREQ(s[2], "z");
}

TEST(Message, RemoveAndRename)
{
    BMessage m;
    m.AddString("s", "a");
    m.AddString("s", "b");
    m.AddString("s", "c");
    m.AddInt32("n", 1);

    // Later items move down to close the gap: c goes from index 2 to index 1, and index 2 no
    // longer exists.
    ASSERT_EQ(m.RemoveData("s", 1), B_OK);
    const char* s = nullptr;
    ASSERT_EQ(m.FindString("s", 1, &s), B_OK);
    EXPECT_STREQ(s, "c");
    EXPECT_EQ(m.RemoveData("s", 2), B_BAD_INDEX);
    EXPECT_EQ(m.RemoveData("s", 0), B_OK);
    // The same index works twice because c has moved down to 0 after a was removed. With its last
    // item gone the field itself disappears, leaving n as the only name.
    EXPECT_EQ(m.RemoveData("s", 0), B_OK);
    EXPECT_FALSE(m.HasString("s"));
    EXPECT_EQ(m.CountNames(B_ANY_TYPE), 1);

    m.AddInt32("m", 2);
    // Renaming to a name already in use is refused; the two fields are neither merged nor
    // overwritten.
    EXPECT_EQ(m.Rename("n", "m"), B_NAME_IN_USE);
    EXPECT_EQ(m.Rename("missing", "x"), B_NAME_NOT_FOUND);
    EXPECT_EQ(m.Rename("n", ""), B_BAD_VALUE);
    EXPECT_EQ(m.Rename("n", "k"), B_OK);
    EXPECT_TRUE(m.HasInt32("k"));
    EXPECT_FALSE(m.HasInt32("n"));
    // A name kept beside the items: a longer or shorter one must not move them.
    m.AddString("t", "first");
    m.AddString("t", "second");
    ASSERT_EQ(m.Rename("t", "a much longer name than before"), B_OK);
    ASSERT_EQ(m.FindString("a much longer name than before", 1, &s), B_OK);
    EXPECT_STREQ(s, "second");
    ASSERT_EQ(m.Rename("k", "kk"), B_OK);
    int32 n = 0;
    ASSERT_EQ(m.FindInt32("kk", &n), B_OK);
    // The value was added under n and has passed through k to kk, so two renames must have carried
    // it along.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(m.RemoveName("a much longer name than before"), B_OK);
    ASSERT_EQ(m.Rename("kk", "k"), B_OK);

    EXPECT_EQ(m.RemoveName("k"), B_OK);
    // Removing a name that isn't there is reported as an error, so a caller can tell it from a
    // successful removal.
    EXPECT_EQ(m.RemoveName("k"), B_NAME_NOT_FOUND);
    // MakeEmpty drops the fields but keeps the code, so the code is set first and compared
    // afterwards.
    m.what = 'keep';
    m.MakeEmpty();
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_EQ(m.what, 'keep');
}

TEST(Message, CopiesAreDeepAndIndependent)
{
    BMessage body('ARCV');
    body.AddString("Body Name", "Earth");
    BMessage epoch('ARCV');
    epoch.AddMessage("Bodies", &body);
    epoch.AddInt32("n", 1);

    BMessage copy(epoch);
    BMessage assigned;
    assigned = epoch;
    EXPECT_TRUE(copy.HasSameData(epoch));
    EXPECT_TRUE(assigned.HasSameData(epoch));

    epoch.ReplaceInt32("n", 2);
    // The parent holds its own copy of body, so this change alone doesn't reach it. ReplaceMessage
    // has to put the changed body back.
    body.ReplaceString("Body Name", "Mars");
    epoch.ReplaceMessage("Bodies", &body);
    EXPECT_FALSE(copy.HasSameData(epoch));

    BMessage found;
    ASSERT_EQ(copy.FindMessage("Bodies", &found), B_OK);
    const char* name = nullptr;
    found.FindString("Body Name", &name);
    EXPECT_STREQ(name, "Earth");
    // FindMessage filled found with a copy. Changing that to Venus must not reach the stored item,
    // so the second find gives Earth again.
    found.ReplaceString("Body Name", "Venus");
    ASSERT_EQ(copy.FindMessage("Bodies", &found), B_OK);
    found.FindString("Body Name", &name);
    EXPECT_STREQ(name, "Earth");

    // A message may take a copy of itself, and be replaced by one of its own items.
    ASSERT_EQ(copy.AddMessage("Bodies", &copy), B_OK);
    // Item 1 is copy as it was before the addition, with a single item in Bodies. Finding it into
    // copy itself overwrites the very message being searched; afterwards index 0 exists and index
    // 1 doesn't.
    ASSERT_EQ(copy.FindMessage("Bodies", 1, &copy), B_OK);
    EXPECT_TRUE(copy.HasMessage("Bodies", 0));
    EXPECT_FALSE(copy.HasMessage("Bodies", 1));
}

TEST(Message, NestedMessagesMoveInAndAreLentOut)
{
    BMessage child('ARCV');
    child.AddString("Epoch Name", "Genesis");
    BMessage parent('ARCV');
    // The rvalue form may take over the contents of child, so child is not read again after this
    // line.
    ASSERT_EQ(parent.AddMessage("Children", std::move(child)), B_OK);
    ASSERT_EQ(parent.AddMessage("Children", BMessage('ARCV')), B_OK);

    // This form of FindMessage gives a pointer to the item inside the parent and makes no copy.
    // The parent keeps ownership, so the pointer must not be deleted or used beyond the parent's
    // life.
    const BMessage* lent = nullptr;
    ASSERT_EQ(parent.FindMessage("Children", 0, &lent), B_OK);
    const char* name = nullptr;
    ASSERT_EQ(lent->FindString("Epoch Name", &name), B_OK);
    EXPECT_STREQ(name, "Genesis");
    EXPECT_EQ(parent.FindMessage("Children", 2, &lent), B_BAD_INDEX);
    EXPECT_EQ(parent.FindMessage("Missing", 0, &lent), B_NAME_NOT_FOUND);

    // Moving out through the changeable form leaves the item in place, emptied.
    BMessage* item = nullptr;
    ASSERT_EQ(parent.FindMessage("Children", 0, &item), B_OK);
    BMessage taken(std::move(*item));
    EXPECT_TRUE(taken.HasString("Epoch Name"));
    ASSERT_EQ(parent.FindMessage("Children", 0, &lent), B_OK);
    EXPECT_FALSE(lent->HasString("Epoch Name"));
    type_code type;
    int32 count = 0;
    ASSERT_EQ(parent.GetInfo("Children", &type, &count), B_OK);
    EXPECT_EQ(count, 2);
}

TEST(Message, PointersAndRefsComeBackAsGiven)
{
    BMessage m;
    int target = 0;
    ASSERT_EQ(m.AddPointer("Simulation", &target), B_OK);
    void* pointer = nullptr;
    ASSERT_EQ(m.FindPointer("Simulation", &pointer), B_OK);
    // The message keeps the bare address. It doesn't own the target, which is a local variable
    // here.
    EXPECT_EQ(pointer, &target);

    // A nested message is copied, not flattened: its pointers live on within the process.
    BMessage outer;
    ASSERT_EQ(outer.AddMessage("item message", &m), B_OK);
    BMessage inner;
    ASSERT_EQ(outer.FindMessage("item message", &inner), B_OK);
    pointer = nullptr;
    ASSERT_EQ(inner.FindPointer("Simulation", &pointer), B_OK);
    EXPECT_EQ(pointer, &target);

    entry_ref ref("/home/user/Sims", "Solar System");
    ASSERT_EQ(m.AddRef("refs", &ref), B_OK);
    // The explicit length of 4 keeps the zero byte inside the path. Without it the string would
    // end after /a and the ref would be a valid one.
    entry_ref bad(std::string("/a\0b", 4), "c");
    EXPECT_EQ(m.AddRef("refs", &bad), B_BAD_VALUE);
    entry_ref found;
    ASSERT_EQ(m.FindRef("refs", &found), B_OK);
    EXPECT_EQ(found, ref);
    EXPECT_EQ(found.Path(), "/home/user/Sims/Solar System");
}

namespace {

// The forms that every type passed by value has: Add, Find and Replace (the first item and
// the one at an index) and Has.
template <typename T, typename Found = T>
struct TypedForms {
    type_code type;
    status_t (BMessage::*add)(const char*, T);
    // Found differs from T only for pointers, which are added as const void* and found as void*.
    status_t (BMessage::*findFirst)(const char*, Found*) const;
    status_t (BMessage::*findAt)(const char*, int32, Found*) const;
    bool (BMessage::*has)(const char*, int32) const;
    status_t (BMessage::*replaceFirst)(const char*, T);
    status_t (BMessage::*replaceAt)(const char*, int32, T);
};

// Find and Replace each appear twice because they are overloaded: the declared type of the member
// being filled selects the overload. The order here must therefore match the members of TypedForms
// that follow the type code.
#define TYPED_FORMS(Name)                                                                                              \
    &BMessage::Add##Name, &BMessage::Find##Name, &BMessage::Find##Name, &BMessage::Has##Name,                          \
        &BMessage::Replace##Name, &BMessage::Replace##Name

// Three distinct values a, b, c: the field ends as b, c, so that a form that reached the
// wrong item or another type's field shows.
template <typename T, typename Found = T>
void CheckTypedForms(const TypedForms<T, Found>& forms, T a, T b, T c)
{
    // All types report failures from the same lines, so the trace adds the type code. A failed
    // ASSERT leaves only this function, and the caller goes on with the next type.
    SCOPED_TRACE(testing::Message() << "type " << forms.type);
    BMessage m;
    ASSERT_EQ((m.*forms.add)("f", a), B_OK);
    ASSERT_EQ((m.*forms.add)("f", b), B_OK);
    type_code type = 0;
    int32 count = 0;
    ASSERT_EQ(m.GetInfo("f", &type, &count), B_OK);
    EXPECT_EQ(type, forms.type);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE((m.*forms.has)("f", 1));
    EXPECT_FALSE((m.*forms.has)("f", 2));

    // The indexed form goes first, taking the field from a, b to a, c; the form for the first item
    // then makes it b, c. Either form hitting the wrong item would give another result.
    ASSERT_EQ((m.*forms.replaceAt)("f", 1, c), B_OK);
    ASSERT_EQ((m.*forms.replaceFirst)("f", b), B_OK);
    Found found {};
    ASSERT_EQ((m.*forms.findFirst)("f", &found), B_OK);
    EXPECT_EQ(found, b);
    ASSERT_EQ((m.*forms.findAt)("f", 1, &found), B_OK);
    EXPECT_EQ(found, c);
    EXPECT_EQ((m.*forms.findAt)("f", 2, &found), B_BAD_INDEX);

    m.AddString("text", "x");
    // For a field of another type Has answers false, while Find, Replace and Add return
    // B_BAD_TYPE.
    EXPECT_FALSE((m.*forms.has)("text", 0));
    EXPECT_EQ((m.*forms.findFirst)("text", &found), B_BAD_TYPE);
    EXPECT_EQ((m.*forms.replaceFirst)("text", a), B_BAD_TYPE);
    EXPECT_EQ((m.*forms.add)("text", a), B_BAD_TYPE);
}

} // namespace

TEST(Message, EveryTypePassedByValueKeepsItsOwnTypeThroughEachForm)
{
    int targets[3] = {};
    // A bool has just two values, so a and c are equal here. The final pair, false and true, still
    // differs, which is what the check relies on.
    CheckTypedForms<bool>({ B_BOOL_TYPE, TYPED_FORMS(Bool) }, true, false, true);
    CheckTypedForms<int8>({ B_INT8_TYPE, TYPED_FORMS(Int8) }, -1, 2, 3);
    CheckTypedForms<int16>({ B_INT16_TYPE, TYPED_FORMS(Int16) }, -300, 2, 3);
    CheckTypedForms<int32>({ B_INT32_TYPE, TYPED_FORMS(Int32) }, -70000, 2, 3);
    CheckTypedForms<int64>({ B_INT64_TYPE, TYPED_FORMS(Int64) }, -(int64(1) << 40), 2, 3);
    CheckTypedForms<float>({ B_FLOAT_TYPE, TYPED_FORMS(Float) }, 0.5f, -2.25f, 3e30f);
    // The value -2e300 is read back and lies beyond the range of a float, so a detour through
    // float would be noticed.
    CheckTypedForms<double>({ B_DOUBLE_TYPE, TYPED_FORMS(Double) }, 0.1, -2e300, 3);
    CheckTypedForms<BPoint>({ B_POINT_TYPE, TYPED_FORMS(Point) }, BPoint(1, 2), BPoint(-3, 4), BPoint(5, -6));
    CheckTypedForms<BRect>(
        { B_RECT_TYPE, TYPED_FORMS(Rect) }, BRect(1, 2, 3, 4), BRect(-5, 6, 7, 8), BRect(9, 10, -11, 12));
    CheckTypedForms<const void*, void*>(
        { B_POINTER_TYPE, TYPED_FORMS(Pointer) }, &targets[0], &targets[1], &targets[2]);
}

#undef TYPED_FORMS

TEST(Message, HasSameDataComparesCodeFieldsAndItems)
{
    // Each call builds a separate message, so equality has to come from the contents and not from
    // the object being the same.
    auto make = [](double value) {
        BMessage m('ARCV');
        m.AddDouble("x", value);
        m.AddString("s", "a");
        return m;
    };
    EXPECT_TRUE(make(1).HasSameData(make(1)));
    // The differences are tried one at a time: an item's value, then the code, then an additional
    // item in an existing field.
    EXPECT_FALSE(make(1).HasSameData(make(2)));
    BMessage other = make(1);
    other.what = 'othr';
    EXPECT_FALSE(make(1).HasSameData(other));
    other = make(1);
    other.AddString("s", "b");
    EXPECT_FALSE(make(1).HasSameData(other));
}

TEST(Message, ToStringShowsEveryItem)
{
    BMessage nested('ARCV');
    nested.AddString("class", "Body");
    BMessage m('ARCV');
    m.AddInt64("ID", -3);
    m.AddMessage("Bodies", &nested);
    // Only fragments are searched for, which leaves the layout around them free to change. The
    // class field sits in the nested message, so finding it proves that nested contents are
    // printed too.
    std::string text = m.ToString();
    EXPECT_NE(text.find("'ARCV'"), std::string::npos);
    EXPECT_NE(text.find("\"ID\" 'LLNG'[0] = -3"), std::string::npos);
    EXPECT_NE(text.find("\"class\" 'CSTR'[0] = \"Body\""), std::string::npos);
}
