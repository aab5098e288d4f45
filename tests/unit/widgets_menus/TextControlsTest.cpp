/*
 * Checks how a number field and a string field turn typed text into values. A robot clicks and
 * types into a real window, and the tests then read the controls under the window's lock. The
 * number field is judged by its text, its number and the message it sends. The string field edits
 * a stand-alone factory that plays the model and counts executed commands, which shows when a
 * commit is an edit and when it is not.
 */
#include "unit/textmenus/TextMenusFixture.h"

#include "Interface Widgets/NumberTextControl.h"
#include "Interface Widgets/StringTextControl.h"
#include "commands/LCommand.h"
#include "platform/interface/text/TextView.h"

#include <functional>
#include <memory>
#include <string>

namespace {

class TextControlsTest : public WindowTest {
protected:
    void SetUp() override
    {
        window = new RecordingWindow(BRect(50, 50, 449, 249));
        number = new NumberTextControl("number", "Mass:", NumberTextControl::WIDEST_TEXT, new BMessage('setv'));
        number->MoveTo(10, 10);
        window->AddChild(number);
        Open(window);
    }
    void TearDown() override { Close(window); }

    // Runs f under the window's lock and returns its result by value. Callers copy Text() into a
    // std::string inside f, since the characters belong to the control and may change once the
    // lock is gone.
    template <typename F>
    auto Do(F f)
    {
        return Locked(window, f);
    }
    void ClickInto(BTextControl* control)
    {
        BTextView* field = control->TextView();
        BPoint middle = Do([&] { return field->Bounds().RightBottom() - BPoint(3, 3); });
        robot.Click(field, middle);
    }

    RecordingWindow* window = nullptr;
    NumberTextControl* number = nullptr;
};

TEST_F(TextControlsTest, TheNumberIsShownInItsFormatAndFormatSettersKeepTheirRange)
{
    struct Case {
        double value;
        long figures;
        const char* shown;
    };
    // 1234567 needs seven digits, so with six figures it goes to exponent form. The last two rows
    // ask for 0 and 30 figures and get the limits, 1 and 22; 22 figures reach past a double's
    // precision and show the digits of its stored value.
    const Case cases[] = {
        { 123456, 6, "123456" },
        { 1234567, 6, "1.23457e6" },
        { 0.5, 0, "0.5" },
        { 1.0 / 3.0, 30, "0.3333333333333333148296" },
    };
    for (const Case& c : cases) {
        std::string shown = Do([&] {
            number->SetSigFigs(c.figures);
            number->SetNumber(c.value);
            return std::string(number->Text());
        });
        EXPECT_EQ(shown, c.shown) << c.value;
    }
    EXPECT_EQ(Do([&] {
        number->SetSigFigs(0);
        return number->SigFigs();
    }),
        1);
    EXPECT_EQ(Do([&] {
        number->SetSigFigs(30);
        return number->SigFigs();
    }),
        22);
}

TEST_F(TextControlsTest, TypedTextIsReadAsTheNumberAndTextWithoutAFiniteNumberChangesNothing)
{
    Do([&] { number->SetNumber(42); });
    ClickInto(number);
    struct Case {
        const char* typed;
        bool read;
        double number;
    };
    // Reading stops at the first character that cannot continue a number, so "12-" gives 12.
    // "1e999" is beyond the largest double, about 1.8e308, and so is not finite; "e" has no
    // digits.
    const Case cases[] = {
        { "1e3", true, 1000 },
        { "-2.5E-1", true, -0.25 },
        { "12-", true, 12 },
        { "1e999", false, 42 },
        { "", false, 42 },
        { "e", false, 42 },
    };
    for (const Case& c : cases) {
        Do([&] {
            // Each case starts from 42 and an emptied field, so that a failed read can be seen to
            // restore the old number and its text, and the case that types nothing really commits
            // an empty field.
            number->SetNumber(42);
            number->TextView()->SelectAll();
            number->TextView()->Delete();
        });
        robot.Type(window, c.typed);
        auto [read, value, text] = Do([&] {
            bool r = number->CommitChanges();
            return std::tuple(r, number->Number(), std::string(number->Text()));
        });
        EXPECT_EQ(read, c.read) << c.typed;
        EXPECT_DOUBLE_EQ(value, c.number) << c.typed;
        if (!c.read) {
            EXPECT_EQ(text, "42.0000") << c.typed;
        }
        EXPECT_FALSE(Do([&] { return number->IsChanged(); })) << c.typed;
    }
}

TEST_F(TextControlsTest, OnlyTheCharactersOfANumberCanBeTyped)
{
    Do([&] {
        number->TextView()->SelectAll();
        number->TextView()->Delete();
    });
    ClickInto(number);
    // The letters of "nan", the x and the two-byte é are dropped one by one, while the digits and
    // the point around them stay, leaving "1.5".
    robot.Type(window, "nan1x.5é");
    EXPECT_EQ(Do([&] { return std::string(number->Text()); }), "1.5");
    EXPECT_TRUE(Do([&] { return number->IsChanged(); }));
}

TEST_F(TextControlsTest, EnterReadsTheTextBeforeTheMessageGoes)
{
    ClickInto(number);
    Do([&] { number->TextView()->SelectAll(); });
    robot.Type(window, "7.25");
    robot.Key(window, "\n");
    EXPECT_DOUBLE_EQ(Do([&] { return number->Number(); }), 7.25);
    auto codes = window->Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 'setv'), 1);
}

TEST_F(TextControlsTest, ReplacingTheTextKeepsTheSelectionWhereTheUserWouldExpectIt)
{
    struct Case {
        const char* before;
        int32 start, end;
        const char* after;
        int32 newStart, newEnd;
    };
    // Offsets count bytes. In the fourth case the end, 8, is cut to the new length 4. In the last,
    // é takes two bytes, so offset 1 falls inside it and moves back to 0, while 2 is already its
    // end.
    const Case cases[] = {
        { "12345", 0, 5, "9", 0, 1 }, // all stays all
        { "12345", 5, 5, "123456789", 9, 9 }, // the caret at the end stays at the end
        { "12345", 0, 0, "987", 0, 0 }, { "123456789", 2, 8, "1234", 2, 4 }, // clamped
        { "abcdef", 1, 2, "é", 0, 2 }, // off a continuation byte: start back, end forward
    };
    auto* plain = new MyTextControl("plain", "Name:", "", nullptr);
    Do([&] { window->AddChild(plain); });
    for (const Case& c : cases) {
        auto [start, end] = Do([&] {
            plain->TextView()->SetText(c.before);
            plain->TextView()->Select(c.start, c.end);
            plain->SetText(c.after);
            int32 s = 0, e = 0;
            plain->TextView()->GetSelection(&s, &e);
            return std::pair(s, e);
        });
        EXPECT_EQ(start, c.newStart) << c.before << " -> " << c.after;
        EXPECT_EQ(end, c.newEnd) << c.before << " -> " << c.after;
    }
}

TEST_F(TextControlsTest, TheControlSizesItselfToItsLabelAndText)
{
    auto [divider, fieldLeft, fieldRight, width, fieldHeight, height] = Do([&] {
        BRect field = number->TextView()->Frame();
        return std::tuple(number->Divider(), field.left, field.right, number->Bounds().Width(), field.Height(),
            number->Bounds().Height());
    });
    EXPECT_GT(divider, 0);
    EXPECT_GE(fieldLeft, divider);
    EXPECT_EQ(width, fieldRight + 2);
    EXPECT_GE(height, fieldHeight + 5);
    // Measured with the field's own font, so the check holds whatever font is in use.
    float textWidth = Do([&] { return number->TextView()->StringWidth(NumberTextControl::WIDEST_TEXT); });
    EXPECT_GE(fieldRight - fieldLeft, textWidth);
}

// A factory for one string whose command runs a hook, as a command that first commits the
// pending edits would.
class StringFactory : public CommandFactory<BString> {
public:
    struct Command : LCommand {
        StringFactory* factory;
        BString value;
        Command(StringFactory* f, BString v)
            : factory(f)
            , value(v)
        {
        }
        void Execute() override
        {
            // Counted before the hook, so a commit nested inside it would show as a second
            // execution. The value is stored after the hook: meanwhile the model still differs
            // from the typed text, and GetCommand would willingly make another command. The
            // command deletes itself, so it must come from new and nothing may touch it
            // afterwards.
            factory->executed++;
            if (factory->duringExecute)
                factory->duringExecute();
            factory->value = value;
            delete this;
        }
        void Undo() override { }
    };
    LCommand* GetCommand(BString newValue, bool) override
    {
        // Null means that the value is already the model's and there is nothing to do.
        return newValue == value ? nullptr : new Command(this, newValue);
    }
    LCommand* GetCommand(BString, BString newValue, bool undoable) override { return GetCommand(newValue, undoable); }
    BString GetValue() const override { return value; }
    std::unique_ptr<CommandFactory<BString>> Copy() const override { return nullptr; }

    BString value = "Sol";
    int executed = 0;
    std::function<void()> duringExecute;
};

class StringControlTest : public TextControlsTest {
protected:
    void SetUp() override
    {
        TextControlsTest::SetUp();
        name = new StringTextControl("name", "Name:", "Sol", new BMessage('name'), factory);
        Do([&] {
            name->MoveTo(10, 60);
            window->AddChild(name);
        });
    }
    void TypeName(const char* text)
    {
        ClickInto(name);
        Do([&] { name->TextView()->SelectAll(); });
        robot.Type(window, text);
    }
    bool Commit()
    {
        return Do([&] { return name->CommitChanges(); });
    }

    StringFactory* factory = new StringFactory();
    StringTextControl* name = nullptr;
};

TEST_F(StringControlTest, EditsThroughItsFactoryOnceEvenWhenTheCommandCommitsAgain)
{
    // The hook commits the same field from within its own command, so the control must regard the
    // edit as taken before it executes the command.
    factory->duringExecute = [&] { name->CommitChanges(); };
    EXPECT_FALSE(Commit());
    EXPECT_EQ(factory->executed, 0);

    TypeName("Vega");
    robot.Key(window, "\n");
    EXPECT_EQ(factory->executed, 1);
    EXPECT_EQ(factory->value, "Vega");

    factory->value = "Rigel";
    Do([&] { name->Redisplay(); });
    EXPECT_EQ(Do([&] { return std::string(name->Text()); }), "Rigel");
    EXPECT_FALSE(Commit());
    // Enter on the text as the model has it makes no command.
    ClickInto(name);
    robot.Key(window, "\n");
    EXPECT_EQ(factory->executed, 1);
}

TEST_F(StringControlTest, OnlyTextTypedOverWhatItShowedIsAnEdit)
{
    // The model is renamed (an undo, another window) and the notice is not yet shown: the
    // untouched field still shows the old name, which is no edit.
    factory->value = "Rigel";
    EXPECT_FALSE(Commit());
    ClickInto(name);
    robot.Key(window, "\n");
    EXPECT_EQ(factory->executed, 0);
    EXPECT_EQ(factory->value, "Rigel");

    // What the user typed is sent however the model changed meanwhile.
    Do([&] { name->Redisplay(); });
    TypeName("Vega");
    factory->value = "Deneb";
    // The model's change to "Deneb" came after the typing, and the typed text still wins.
    EXPECT_TRUE(Commit());
    EXPECT_EQ(factory->executed, 1);
    EXPECT_EQ(factory->value, "Vega");
    EXPECT_FALSE(Commit());

    // The program's own text is shown, not typed.
    Do([&] { name->SetText("Altair"); });
    // "Altair" differs from the model's "Vega", yet it is no edit: what counts is typing, not a
    // difference from the model.
    EXPECT_FALSE(Commit());
    EXPECT_EQ(factory->executed, 1);
}

} // namespace
