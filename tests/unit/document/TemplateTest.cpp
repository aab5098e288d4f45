/*
 * Reads the new-simulation template from the embedded resources and pins down its contents value
 * by value. The tests take it along three paths: built into a simulation, split into pacing and
 * the fields left to the application, and saved again to be compared with what was read. Numbers
 * are compared exactly, so a change to the template resource needs a matching change here.
 */
#include "DocumentFixtures.h"
#include "unit/model/ModelFixtures.h"

#include "document/DocumentFields.h"
#include "document/DocumentFile.h"
#include "model/BodyNames.h"
#include "model/MassSystem.h"
#include "platform/storage/Resources.h"

#include <gtest/gtest.h>

namespace {

// A failed read is reported here, but the document is returned all the same, so the caller's own
// checks then fail as well.
BMessage Template()
{
    BResources resources(embedded_resources());
    BMessage document;
    EXPECT_EQ(ReadTemplate(&resources, &document), B_OK);
    return document;
}

// Position, velocity, mass and radius are compared without tolerance. The PositionUval and
// RadiusUval are fixed here because both bodies share them, while the speed's differs and is
// passed in.
void ExpectBody(const MassSystem* body, long long id, const char* name, ThreeVector r, ThreeVector v, double mass,
    double radius, double speedUval, rgb_color trail, rgb_color disc)
{
    // Adds the body's name to each failure below, since both bodies run through the same lines.
    SCOPED_TRACE(name);
    // A fatal failure leaves only this helper; the calling test goes on to its next check.
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->ID(), id);
    EXPECT_STREQ(body->Name().String(), name);
    EXPECT_EQ(body->Position(), r);
    EXPECT_EQ(body->Velocity(), v);
    EXPECT_EQ(body->M(), mass);
    EXPECT_EQ(body->Radius(), radius);
    EXPECT_EQ(body->PositionUval(), 149597870660.0);
    EXPECT_EQ(body->SpeedUval(), speedUval);
    EXPECT_EQ(body->RadiusUval(), 6378137.0);
    EXPECT_EQ(body->TrailColor(), trail);
    EXPECT_EQ(body->DiscColor(), disc);
    EXPECT_TRUE(body->TrailOn() && body->DiscOn());
    EXPECT_EQ(body->RelativeTo(), ORIGIN_SYSTEM_ID);
}

} // namespace

TEST(Template, IsTheNewSimulation)
{
    BMessage document = Template();
    EXPECT_EQ(document.what, 0u);
    // Comparing whole lists makes a missing, an extra and a reordered field fail alike.
    EXPECT_EQ(FieldNames(document),
        (std::vector<std::string> { "Epochs", "Cur Epoch", "Cur Ep Writ", "Cur Sys", "Segment length",
            "Updates per sec", "Body Name Index", "Displays", "Disp type", "Edit at", "Anim at", "Anim Show",
            "Colors at", "Colors Show", "Epoch at", "Epoch Show", "Epoch W", "Epoch H", "Save at", "Save W",
            "Save H" }));

    TestSimulation simulation;
    simulation.Read(document);
    ASSERT_EQ(simulation.container.CountChildren(), 1);
    AbEpoch* genesis = simulation.Focus();
    EXPECT_EQ(genesis, simulation.container.ChildAt(0));
    EXPECT_EQ(simulation.FocusName(), "Genesis");
    EXPECT_FALSE(genesis->NameFromParent());
    EXPECT_EQ(genesis->Time(), 0);
    EXPECT_EQ(genesis->TimeUval(), 31556925.2);
    EXPECT_EQ(genesis->Circumstance(), 1);
    EXPECT_EQ(genesis->Cutoff(), 1e-11);
    EXPECT_EQ(genesis->Order(), 4);
    EXPECT_TRUE(genesis->COMOnGo());
    EXPECT_TRUE(genesis->Writeable());
    EXPECT_EQ(genesis->CalculatorState(), nullptr);

    MassSystem* root = genesis->RootSystem();
    EXPECT_STREQ(root->Name().String(), "Root system");
    EXPECT_EQ(root->TrailColor(), (rgb_color { 0, 0, 0, 255 }));
    EXPECT_FALSE(root->TrailOn() || root->DiscOn());
    EXPECT_EQ(root->MassUval(), 1.3271244e20);
    ASSERT_EQ(root->CountChildren(), 2);

    // The expected names come from the same resources, so the bodies must bear the first two names
    // of that list, whatever they are.
    BResources resources(embedded_resources());
    BodyNames names;
    names.Read(&resources);
    ExpectBody(root->ChildAt(0), 0, names.BodyName(0), {}, {}, 1.3271244e20, 637813700.0, 1731456.8363,
        { 22, 255, 225, 255 }, { 22, 255, 225, 255 });
    // The x position, 299195741320, is exactly 2 times the PositionUval of 149597870660, and the
    // radius is exactly the RadiusUval. The first body's radius is 100 times it.
    ExpectBody(root->ChildAt(1), 1, names.BodyName(1), { 299195741320.0, 0, 0 }, { 3000.0, 14000.0, -4000.0 },
        398600448000000.0, 6378137.0, 1000.0, { 255, 51, 30, 255 }, { 255, 195, 30, 255 });
    EXPECT_EQ(root->ChildAt(1)->MassUval(), 398600448000000.0);

    EXPECT_EQ(simulation.portal.FocusSystem()->ID(), 1);
    EXPECT_EQ(simulation.naming.bodyNameIndex, 2);
    // IDs 0 and 1 are in use, so the next body gets 2.
    EXPECT_EQ(simulation.naming.nextBodyID, 2);
    EXPECT_EQ(simulation.naming.colors.GetBodyColor(), (rgb_color { 49, 134, 255, 255 }))
        << "the third body continues the colours after the template's two";
}

TEST(Template, KeepsThePacingDisplayAndWindowsForTheApplication)
{
    BMessage document = Template();
    EXPECT_EQ(PacingOf(document), (Pacing { 2, 80.0f, 2 }));

    BMessage application;
    // Of the template's 21 fields 14 are copied. The seven left behind are the four for the epochs
    // and the focus, the two for pacing, and the body name index.
    ASSERT_EQ(CopyApplicationFields(document, &application), B_OK);
    EXPECT_EQ(FieldNames(application),
        (std::vector<std::string> { "Displays", "Disp type", "Edit at", "Anim at", "Anim Show", "Colors at",
            "Colors Show", "Epoch at", "Epoch Show", "Epoch W", "Epoch H", "Save at", "Save W", "Save H" }));
    BMessage display;
    ASSERT_EQ(application.FindMessage("Displays", &display), B_OK);
    BRect frame;
    double scale = 0;
    int32 axis = 0;
    int32 type = 0;
    EXPECT_EQ(display.FindRect("Disp frame", &frame), B_OK);
    EXPECT_EQ(frame, BRect(362, 73, 1019, 629));
    EXPECT_EQ(display.FindDouble("Scale", &scale), B_OK);
    EXPECT_EQ(scale, 1e-09);
    EXPECT_EQ(display.FindInt32("Sup axis", &axis), B_OK);
    EXPECT_EQ(axis, 3);
    EXPECT_EQ(application.FindInt32("Disp type", &type), B_OK);
    EXPECT_EQ(type, 1);

    BPoint at;
    // Starts as true so that the false expected below can only come from the message.
    bool shown = true;
    float width = 0;
    EXPECT_EQ(application.FindPoint("Epoch at", &at), B_OK);
    EXPECT_EQ(at, BPoint(363, 588));
    EXPECT_EQ(application.FindBool("Colors Show", &shown), B_OK);
    EXPECT_FALSE(shown);
    EXPECT_EQ(application.FindFloat("Epoch W", &width), B_OK);
    // The f suffix matters: the stored value is a float, and comparing it with the double of the
    // same digits could fail on rounding alone.
    EXPECT_EQ(width, 19.58333396911621f);
    EXPECT_EQ(application.FindFloat("Save H", &width), B_OK);
    EXPECT_EQ(width, 25.3125f);
}

// What the reader builds, the writer stores again field for field.
TEST(Template, SavesBackToItsOwnEpochFields)
{
    BMessage document = Template();
    TestSimulation simulation;
    simulation.Read(document);
    BMessage saved = simulation.Save(true);
    ASSERT_EQ(simulation.status, B_OK);
    // Save writes only the epoch and focus fields; pacing, name index and window fields are not
    // among them.
    EXPECT_EQ(FieldNames(saved), (std::vector<std::string> { "Epochs", "Cur Epoch", "Cur Ep Writ", "Cur Sys" }));
    BMessage stored;
    BMessage again;
    ASSERT_EQ(document.FindMessage(EPOCHS_FIELD, &stored), B_OK);
    ASSERT_EQ(saved.FindMessage(EPOCHS_FIELD, &again), B_OK);
    // Both messages are printed on failure, because the comparison alone doesn't tell which field
    // differs.
    EXPECT_TRUE(again.HasSameData(stored)) << again.ToString() << "\n" << stored.ToString();
    int64 focus = 0;
    EXPECT_EQ(saved.FindInt64(CUR_SYS_FIELD, &focus), B_OK);
    // The ID of the second body, which is the focus system the template opens with.
    EXPECT_EQ(focus, 1);
}
