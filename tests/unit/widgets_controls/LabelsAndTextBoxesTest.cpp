// Labels that pass a click on to a text field, the framed string field and the framed
// read-only text: their sizes, and the string field's edit.

#include "WidgetFixture.h"

#include "Interface Widgets/LabelView.h"
#include "Interface Widgets/MyLabelView.h"
#include "Interface Widgets/StringTextControl.h"
#include "Interface Widgets/TextBox.h"
#include "Interface Widgets/TextViewBox.h"
#include "app/AppConstants.h"
#include "commands/EditFactories.h"
#include "model/NumberText.h"
#include "platform/interface/text/TextControl.h"
#include "platform/interface/text/TextView.h"

#include <string>

namespace {

constexpr uint32 NAMED = 'name';

// The height of one line in the view's own font, rounded once after the three parts are added, as
// the sizes checked against it are.
float LineOf(const BView* view)
{
    font_height metrics;
    view->GetFontHeight(&metrics);
    return (float)round_to_unit(metrics.ascent + metrics.descent + metrics.leading);
}

using LabelTest = WidgetTest;

// A MyLabelView passes the focus it is given to its target text view, while a plain LabelView
// leaves the focus alone.
TEST_F(LabelTest, AClickPutsTheFocusInTheTargetWithAllItsTextSelected)
{
    auto* field = Add(new BTextControl(BRect(100, 10, 300, 30), "field", nullptr, "Jupiter", nullptr));
    auto* other = Add(new BTextControl(BRect(100, 50, 300, 70), "other", nullptr, "Io", nullptr));
    auto* label = Add(new MyLabelView("label", "Name:", field->TextView()));
    auto* loose = Add(new LabelView("loose", "Loose"));
    Locked(window, [&] {
        label->MoveTo(10, 10);
        loose->MoveTo(10, 50);
    });
    Show();

    // Puts the focus in a known place first, so that the click on the loose label would show if it
    // took the focus away.
    robot.Click(other->TextView(), BPoint(3, 3));
    robot.Click(loose, BPoint(2, 2));
    EXPECT_TRUE(Locked(window, [&] { return other->TextView()->IsFocus(); }));

    robot.Click(label, BPoint(2, 2));
    Locked(window, [&] {
        EXPECT_TRUE(field->TextView()->IsFocus());
        int32 start, end;
        field->TextView()->GetSelection(&start, &end);
        EXPECT_EQ(start, 0);
        // "Jupiter" has seven characters, so a selection from 0 to 7 is the whole text.
        EXPECT_EQ(end, 7);
        other->TextView()->MakeFocus(true);
        // Taking the focus from the label must not be passed on as a request for it: the other
        // field keeps the focus, and the target doesn't get it.
        label->MakeFocus(false);
        EXPECT_TRUE(other->TextView()->IsFocus());
        EXPECT_FALSE(label->IsFocus());
    });
}

// The label is 2 larger than its text each way. An empty text is a case of its own for the height,
// which drops to 2 although the font still has a line height.
TEST_F(LabelTest, SizesItselfToItsTextOrTwoByTwoWithout)
{
    auto* label = Add(new MyLabelView("label", "Mass"));
    auto* empty = Add(new MyLabelView("empty", ""));
    Locked(window, [&] {
        EXPECT_FLOAT_EQ(label->Bounds().Width(), 2 + label->StringWidth("Mass"));
        EXPECT_FLOAT_EQ(label->Bounds().Height(), 2 + LineOf(label));
        EXPECT_EQ(empty->Bounds().Width(), 2);
        EXPECT_EQ(empty->Bounds().Height(), 2);
    });
}

using TextBoxTest = WidgetTest;

// With a box label the field starts below the label's line; with a null one it starts right at the
// border height.
TEST_F(TextBoxTest, ArrangesItsFieldBelowTheLabelOrTheBorder)
{
    auto* labelled = Add(new TextBox("named", "Body Name", "Name:", NAMED, nullptr));
    auto* bare = Add(new TextBox("bare", nullptr, "Name:", NAMED, nullptr));
    Locked(window, [&] {
        font_height metrics;
        labelled->GetFontHeight(&metrics);
        // The spacing and the extra half are added before the rounding, so LineOf, which rounds
        // the line alone, can't stand in for this sum.
        float top = (float)round_to_unit(metrics.ascent + metrics.descent + metrics.leading + VERT_SPACE + 0.5);
        BRect field = labelled->TextControl()->Frame();
        EXPECT_EQ(field.LeftTop(), BPoint(BOX_BORDER_WIDTH, top));
        float width, height;
        labelled->GetPreferredSize(&width, &height);
        // The field begins right at the left border, so the HORI_SPACE in the width is room left
        // at its right.
        EXPECT_FLOAT_EQ(width, 2 * BOX_BORDER_WIDTH + HORI_SPACE + field.Width());
        EXPECT_FLOAT_EQ(height, top + field.Height() + BOX_BORDER_HEIGHT);
        EXPECT_EQ(labelled->Bounds().Width(), width);
        EXPECT_EQ(labelled->Code(), NAMED);

        EXPECT_EQ(bare->TextControl()->Frame().top, BOX_BORDER_HEIGHT);

        // The field takes up the whole change in the box's width.
        labelled->ResizeBy(40, 0);
        EXPECT_FLOAT_EQ(labelled->TextControl()->Frame().Width(), field.Width() + 40);
    });
}

// The label's width plus its slack takes the place of the field's width in the sum when it is the
// larger, so eighty wide letters over a field without a label decide the size.
TEST_F(TextBoxTest, AWideLabelWidensTheBox)
{
    std::string wide(80, 'W');
    auto* box = Add(new TextBox("wide", wide.c_str(), "", NAMED, nullptr));
    Locked(window, [&] {
        float width;
        box->GetPreferredSize(&width, nullptr);
        EXPECT_FLOAT_EQ(width, 2 * BOX_BORDER_WIDTH + HORI_SPACE + box->StringWidth(wide.c_str()) + BOX_LABEL_SLACK);
    });
}

TEST_F(TextBoxTest, TypingANameAndReturnRenamesTheBodyInOneUndoStep)
{
    auto* box = Add(new TextBox("named", "Body Name", "Name:", NAMED, MakeNameFactory(&portal)));
    Locked(window, [&] {
        box->MoveTo(10, 10);
        box->Redisplay();
        EXPECT_STREQ(box->Text(), "Body");
    });
    Show();
    robot.Click(box->TextControl()->TextView(), BPoint(3, 3));
    // Selects the old name so that the typing replaces it; otherwise the new letters would be
    // inserted into "Body".
    Locked(window, [&] { box->TextControl()->TextView()->SelectAll(); });
    robot.Type(window, "Ganymede");
    // Return commits the edit: the whole name becomes one command, not one for each letter, and
    // one NAMED message.
    robot.Key(window, "\n");

    EXPECT_STREQ(portal.SystemWithID(1)->Name().String(), "Ganymede");
    EXPECT_EQ(chain.CountCommands(), 1);
    EXPECT_EQ(ReceivedCount(NAMED), 1u);
    chain.Undo();
    EXPECT_STREQ(portal.SystemWithID(1)->Name().String(), "Body");
    Locked(window, [&] {
        box->Redisplay();
        EXPECT_STREQ(box->Text(), "Body");
        // After the undo and the Redisplay the field agrees with the model, so there is nothing to
        // commit. The call returns false and the chain keeps its single command.
        EXPECT_FALSE(box->CommitChanges());
    });
    EXPECT_EQ(chain.CountCommands(), 1);
}

using TextViewBoxTest = WidgetTest;

// The text view is as wide as a run of the sample character, and its height follows from how the
// text wraps at that width.
TEST_F(TextViewBoxTest, WrapsToTheSampleWidthAndTakesTheTextsHeight)
{
    const char* text = "The bodies touched and became one; the simulation goes on with the merged body.";
    struct Case {
        long chars;
        long expectedChars;
    };
    // A request for 20 characters is met as it stands, 5000 is cut to 1023, and 0 gives a text
    // view of no width.
    for (Case c : { Case { 20, 20 }, Case { 5000, 1023 }, Case { 0, 0 } }) {
        auto* box = Add(new TextViewBox(text, c.chars, 'n'));
        Locked(window, [&] {
            BTextView* view = box->TextView();
            std::string sample((size_t)c.expectedChars, 'n');
            float textWidth = (float)round_to_unit(view->StringWidth(sample.c_str()));
            EXPECT_EQ(view->Frame().Width(), textWidth) << c.chars;
            EXPECT_EQ(view->Frame().LeftTop(), BPoint(BOX_BORDER_WIDTH, BOX_BORDER_HEIGHT));
            // Line numbers count from 0 and the range includes its last line, so this is the
            // height of the whole text.
            float textHeight = (float)round_to_unit(view->TextHeight(0, view->CountLines() - 1));
            EXPECT_EQ(view->Frame().Height(), textHeight);
            float width, height;
            box->GetPreferredSize(&width, &height);
            EXPECT_EQ(width, 2 * BOX_BORDER_WIDTH + textWidth);
            EXPECT_EQ(height, 2 * BOX_BORDER_HEIGHT + textHeight);
            // The text has 79 characters, far more than fit in two lines as wide as twenty n's.
            // The other widths make no promise about the number of lines.
            if (c.chars == 20) {
                EXPECT_GT(view->CountLines(), 2);
            }
        });
    }
}

// ChangeWidth takes the width of the whole box, borders included, and fits the height to the
// rewrapped text. The preferred size stays what it was when the box was made, so it no longer
// matches the bounds.
TEST_F(TextViewBoxTest, ChangeWidthRewrapsButKeepsThePreferredSize)
{
    auto* box = Add(new TextViewBox("one two three four five six seven eight nine ten", 12, 'n'));
    Locked(window, [&] {
        float width, height;
        box->GetPreferredSize(&width, &height);
        // Read before the change, as the same view is rewrapped in place.
        int32 lines = box->TextView()->CountLines();
        box->ChangeWidth(width * 3);
        BTextView* view = box->TextView();
        EXPECT_LT(view->CountLines(), lines);
        EXPECT_EQ(view->Frame().Width(), width * 3 - 2 * BOX_BORDER_WIDTH);
        EXPECT_EQ(box->Bounds().Width(), width * 3);
        EXPECT_EQ(box->Bounds().Height(), 2 * BOX_BORDER_HEIGHT + view->Frame().Height());
        float after, afterHeight;
        box->GetPreferredSize(&after, &afterHeight);
        EXPECT_EQ(after, width);
        EXPECT_EQ(afterHeight, height);
    });
}

} // namespace
