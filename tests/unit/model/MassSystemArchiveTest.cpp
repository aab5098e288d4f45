/*
 * Pins down how bodies, composites and the null system are archived, and what rebuilding makes of
 * archives that are incomplete, odd or very deep. Some tests call Archive and inspect the fields
 * of the resulting BMessage; others fill a BMessage by hand and pass it to Rebuild, which goes
 * through instantiate_object and so depends on the "class" field. Handmade archives can hold
 * missing, mistyped or clashing fields at will, which shows the reader's behaviour apart from the
 * writer's.
 */
#include "ModelFixtures.h"

#include "model/Epoch.h"
#include "model/NullMassSystem.h"
#include "model/Uval.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int64 FindInt64Of(const BMessage& archive)
{
    // The start value is none of the IDs expected below, so a lookup that stores nothing cannot
    // pass for a match.
    int64 id = -99;
    archive.FindInt64("ID", &id);
    return id;
}

BMessage ClassOnly(const char* className)
{
    BMessage archive('ARCV');
    archive.AddString("class", className);
    return archive;
}

std::unique_ptr<MassSystem> Rebuild(BMessage archive)
{
    // The archive came in by value, so instantiate_object gets a private copy and callers can go
    // on using theirs.
    return std::unique_ptr<MassSystem>(dynamic_cast<MassSystem*>(instantiate_object(&archive)));
}

} // namespace

TEST(BodyArchive, WritesItsFieldsInOrder)
{
    std::unique_ptr<Body> body(NewBody(6, 2.5, { 1, 2, 3 }, { 4, 5, 6 }));
    body->SetRadius(0.5);
    // An empty name must still be written as a field, not left out.
    body->SetName("");
    BMessage archive;
    ASSERT_EQ(body->Archive(&archive), B_OK);
    EXPECT_EQ(archive.what, 'ARCV');
    // Compares names and order at once. The three numbers of "r" share one entry because they are
    // items of one field, and "class" comes last, after the body's own fields.
    EXPECT_EQ(FieldNames(archive),
        (std::vector<std::string> { "ID", "Body Name", "r Uval", "v Uval", "M Uval", "Rad Uval", "Trail Color",
            "Disc Color", "Trail On", "Disc On", "Rel to", "r", "v", "Mass", "Radius", "class" }));
    const char* name = nullptr;
    EXPECT_EQ(archive.FindString("Body Name", &name), B_OK);
    EXPECT_STREQ(name, "");
    double value = 0;
    for (int32 i = 0; i < 3; i++) {
        ASSERT_EQ(archive.FindDouble("r", i, &value), B_OK);
        EXPECT_EQ(value, i + 1);
        ASSERT_EQ(archive.FindDouble("v", i, &value), B_OK);
        EXPECT_EQ(value, i + 4);
    }
    const void* color = nullptr;
    ssize_t size = 0;
    ASSERT_EQ(archive.FindData("Disc Color", B_RGB_COLOR_TYPE, &color, &size), B_OK);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(*static_cast<const rgb_color*>(color), (rgb_color { 4, 5, 6, 255 }));
    EXPECT_STREQ(archive.FindString("class", &name) == B_OK ? name : "", "Body");
}

TEST(BodyArchive, MissingFieldsTakeTheirDefaults)
{
    std::unique_ptr<MassSystem> body = Rebuild(ClassOnly("Body"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->ID(), -1);
    EXPECT_STREQ(body->Name().String(), "Planet X");
    EXPECT_EQ(body->PositionUval(), POSITION_UVAL_PREF);
    EXPECT_EQ(body->SpeedUval(), SPEED_UVAL_PREF);
    EXPECT_EQ(body->MassUval(), MASS_UVAL_PREF);
    EXPECT_EQ(body->RadiusUval(), RADIUS_UVAL_PREF);
    EXPECT_EQ(body->TrailColor(), (rgb_color { 0, 0, 0, 255 }));
    EXPECT_EQ(body->DiscColor(), (rgb_color { 0, 0, 0, 255 }));
    EXPECT_TRUE(body->TrailOn());
    EXPECT_TRUE(body->DiscOn());
    EXPECT_EQ(body->RelativeTo(), -2);
    EXPECT_EQ(body->Position(), ThreeVector(0, 0, 0));
    EXPECT_EQ(body->Velocity(), ThreeVector(0, 0, 0));
    EXPECT_EQ(body->M(), 0);
    EXPECT_EQ(body->Radius(), 0);
}

TEST(BodyArchive, ReadsWhatIsStoredWithoutTheSettersChecks)
{
    BMessage archive = ClassOnly("Body");
    // Two items only, so x and y are present while index 2, the z, is missing.
    archive.AddDouble("r", 1);
    archive.AddDouble("r", 2);
    archive.AddDouble("Mass", -3);
    archive.AddDouble("Radius", -4);
    archive.AddDouble("M Uval", 0);
    archive.AddDouble("r Uval", -1);
    archive.AddInt64("Rel to", 12);
    const rgb_color clear = { 10, 20, 30, 0 };
    archive.AddData("Trail Color", B_RGB_COLOR_TYPE, &clear, sizeof clear);
    archive.AddData("Disc Color", B_RGB_COLOR_TYPE, "\1\2", 2);
    // A string under the ID's name: the typed lookup must neither convert nor accept it.
    archive.AddString("ID", "not a number");
    std::unique_ptr<MassSystem> body = Rebuild(archive);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Position(), ThreeVector(1, 2, 0)) << "a missing z is 0";
    EXPECT_EQ(body->M(), -3);
    EXPECT_EQ(body->Radius(), -4);
    EXPECT_EQ(body->MassUval(), 0);
    EXPECT_EQ(body->PositionUval(), -1);
    EXPECT_EQ(body->RelativeTo(), 12);
    EXPECT_EQ(body->TrailColor(), (rgb_color { 10, 20, 30, 255 })) << "alpha 0 comes back opaque";
    EXPECT_EQ(body->DiscColor(), (rgb_color { 0, 0, 0, 255 })) << "a colour of two bytes is no colour";
    EXPECT_EQ(body->ID(), -1) << "a field of another type counts as missing";
}

TEST(SystemArchive, InstantiatesOnlyTheClassItNames)
{
    BMessage composite = ClassOnly("CompositeSystem");
    EXPECT_EQ(Body::Instantiate(&composite), nullptr);
    BMessage body = ClassOnly("Body");
    EXPECT_EQ(CompositeSystem::Instantiate(&body), nullptr);
    BMessage none('ARCV');
    EXPECT_EQ(instantiate_object(&none), nullptr);

    // Its archive holds an ID but no "class", so instantiate_object has no name to look up.
    NullMassSystem null;
    BMessage archive;
    ASSERT_EQ(null.Archive(&archive), B_OK);
    EXPECT_EQ(FieldNames(archive), (std::vector<std::string> { "ID" }));
    EXPECT_EQ(instantiate_object(&archive), nullptr) << "a null system is never rebuilt";

    std::unique_ptr<MassSystem> rebuilt = Rebuild(composite);
    ASSERT_NE(dynamic_cast<CompositeSystem*>(rebuilt.get()), nullptr);
    EXPECT_TRUE(rebuilt->TrailOn()) << "a missing switch reads true, for a composite too";
    EXPECT_EQ(rebuilt->CountChildren(), 0);
}

TEST(CompositeArchive, ArchivesEveryMemberDeeplyInIDOrder)
{
    auto root = NewRoot();
    // Added as 5 and then 2, so finding 2 at index 0 below shows order by ID and not by insertion.
    root->AddChild(NewBody(5));
    CompositeSystem* group = NewComposite(2);
    group->AddChild(NewBody(9));
    root->AddChild(group);
    BMessage archive;
    // Passing false for deep makes no difference to the members: they are archived all the same.
    ASSERT_EQ(root->Archive(&archive, false), B_OK);
    EXPECT_EQ(archive.what, 'ARCV');
    std::vector<std::string> names = FieldNames(archive);
    EXPECT_EQ(names.back(), "class");
    EXPECT_EQ(names[names.size() - 2], "Bodies");

    BMessage first, nested;
    ASSERT_EQ(archive.FindMessage("Bodies", 0, &first), B_OK);
    EXPECT_EQ(FindInt64Of(first), 2);
    ASSERT_EQ(first.FindMessage("Bodies", 0, &nested), B_OK) << "members are archived deeply";
    EXPECT_EQ(FindInt64Of(nested), 9);
    ASSERT_EQ(archive.FindMessage("Bodies", 1, &first), B_OK);
    EXPECT_EQ(FindInt64Of(first), 5);
}

TEST(CompositeArchive, KeepsMassSystemsInIDOrderAndTheFirstOfAnID)
{
    BMessage archive = ClassOnly("CompositeSystem");
    archive.AddInt64("ID", 3);
    auto addBody = [&](long long id, double mass) {
        std::unique_ptr<Body> body(NewBody(id, mass));
        BMessage item;
        body->Archive(&item);
        archive.AddMessage("Bodies", &item);
    };
    // The bodies arrive as 8, 2, 8 and later 5; the two with ID 8 differ in mass, which tells
    // afterwards which one was kept.
    addBody(8, 1);
    addBody(2, 1);
    addBody(8, 2);
    // An Epoch can be archived but is not kept as a member, and "Spaceship" names a class that
    // cannot be built. Both are skipped without ending the read, as body 5 added after them shows:
    // six items give three children.
    BMessage epoch;
    Epoch().Archive(&epoch);
    archive.AddMessage("Bodies", &epoch);
    BMessage unknown = ClassOnly("Spaceship");
    archive.AddMessage("Bodies", &unknown);
    addBody(5, 1);

    std::unique_ptr<MassSystem> composite = Rebuild(archive);
    ASSERT_NE(composite, nullptr);
    ASSERT_EQ(composite->CountChildren(), 3);
    EXPECT_EQ(composite->ChildAt(0)->ID(), 2);
    EXPECT_EQ(composite->ChildAt(1)->ID(), 5);
    EXPECT_EQ(composite->ChildAt(2)->ID(), 8);
    EXPECT_EQ(composite->ChildAt(2)->M(), 1) << "the first body with ID 8 wins";
    for (long i = 0; i < 3; i++)
        EXPECT_EQ(composite->ChildAt(i)->Parent(), composite.get());
}

TEST(CompositeArchive, MembersNestedPastTheBoundAreLeftOut)
{
    // A crafted archive of composites each holding the next, with body 7 at the bottom.
    auto nested = [](int depth) {
        BMessage archive;
        std::unique_ptr<Body>(NewBody(7))->Archive(&archive);
        for (int level = 0; level < depth; level++) {
            BMessage outer = ClassOnly("CompositeSystem");
            // The chain grows from the inside out, so ID 100 sits right around the body and depth
            // + 99 is outermost.
            outer.AddInt64("ID", level + 100);
            // Moving avoids copying the whole chain at each level, which would make the cost grow
            // with the square of the depth.
            outer.AddMessage("Bodies", std::move(archive));
            archive = std::move(outer);
        }
        return archive;
    };
    auto bottomOf = [](MassSystem* system, int* levels) {
        for (*levels = 1; system->ChildAt(0) != nullptr; ++*levels)
            system = system->ChildAt(0);
        return system->ID();
    };
    int levels = 0;
    // Far deeper than a stack: reading keeps the bounded top of it.
    std::unique_ptr<MassSystem> read = Rebuild(nested(100000));
    ASSERT_TRUE(read);
    // The outermost ID is 100000 + 99 and each step down lowers it by one, so MAX_SYSTEM_NESTING
    // steps end at this ID.
    EXPECT_EQ(bottomOf(read.get(), &levels), 100000 - MAX_SYSTEM_NESTING + 99) << "the last composite read is empty";
    EXPECT_EQ(levels, MAX_SYSTEM_NESTING + 1);
    // Within the bound nothing is left out.
    read = Rebuild(nested(MAX_SYSTEM_NESTING));
    // MAX_SYSTEM_NESTING composites plus the body give the same count of levels as before, but now
    // the bottom is body 7 itself.
    EXPECT_EQ(bottomOf(read.get(), &levels), 7);
    EXPECT_EQ(levels, MAX_SYSTEM_NESTING + 1);
}
