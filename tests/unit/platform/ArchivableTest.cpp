/*
 * Exercises archiving and rebuilding by class name, on a two-level hierarchy and a class that
 * refuses. Each Archive calls its base first and adds its own class name last, so the "class"
 * field lists names from base to most derived. instantiate_object searches that list from the end
 * for a registered name and leaves the building to that class's Instantiate, which reads the
 * fields back through the constructor taking a BMessage. The registrations between the classes and
 * the tests have to be in place before these lookups.
 */
#include "platform/app/Archivable.h"
#include "platform/app/Message.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A small hierarchy archived the way every stored class does it.
class ArchiveShape : public BArchivable {
public:
    ArchiveShape() = default;
    explicit ArchiveShape(BMessage* from)
        : BArchivable(from)
    {
        // The initialiser has set sides to 0 before this body runs, so the field has a value even
        // if the lookup stores nothing.
        from->FindInt32("sides", &sides);
    }
    status_t Archive(BMessage* into, bool deep = true) const override
    {
        // Base first, own field next, class name last. A failure skips the field, and
        // archive_class_name passes the status on instead of marking the archive as complete.
        status_t status = BArchivable::Archive(into, deep);
        if (status == B_OK)
            status = into->AddInt32("sides", sides);
        return archive_class_name(into, status, "ArchiveShape");
    }
    static ArchiveShape* Instantiate(BMessage* from) { return instantiate_named<ArchiveShape>(from, "ArchiveShape"); }
    virtual std::string Kind() const { return "shape"; }
    int32 sides = 0;
};

class ArchiveSquare : public ArchiveShape {
public:
    ArchiveSquare() { sides = 4; }
    explicit ArchiveSquare(BMessage* from)
        : ArchiveShape(from)
    {
        from->FindDouble("edge", &edge);
    }
    status_t Archive(BMessage* into, bool deep = true) const override
    {
        status_t status = ArchiveShape::Archive(into, deep);
        if (status == B_OK)
            status = into->AddDouble("edge", edge);
        return archive_class_name(into, status, "ArchiveSquare");
    }
    // Static functions do not override: this one hides the base's, which would ask for the name
    // ArchiveShape and build a plain shape.
    static ArchiveSquare* Instantiate(BMessage* from)
    {
        return instantiate_named<ArchiveSquare>(from, "ArchiveSquare");
    }
    std::string Kind() const override { return "square"; }
    double edge = 2.5;
};

// Registered but refusing every archive, as a class does whose fields do not check out.
class ArchiveRefuser : public BArchivable {
public:
    static ArchiveRefuser* Instantiate(BMessage*) { return nullptr; }
};

} // namespace

ORVANE_REGISTER_ARCHIVABLE(ArchiveShape)
ORVANE_REGISTER_ARCHIVABLE(ArchiveSquare)
ORVANE_REGISTER_ARCHIVABLE(ArchiveRefuser)

TEST(Archivable, ArchiveListsClassesFromBaseToMostDerived)
{
    ArchiveSquare square;
    BMessage archive;
    ASSERT_EQ(square.Archive(&archive), B_OK);
    EXPECT_EQ(archive.what, 'ARCV');
    const char* names[2] = {};
    ASSERT_EQ(archive.FindString("class", 0, &names[0]), B_OK);
    ASSERT_EQ(archive.FindString("class", 1, &names[1]), B_OK);
    EXPECT_STREQ(names[0], "ArchiveShape");
    EXPECT_STREQ(names[1], "ArchiveSquare");
    EXPECT_TRUE(validate_instantiation(&archive, "ArchiveShape"));
    EXPECT_TRUE(validate_instantiation(&archive, "ArchiveSquare"));
    // One letter short: names must match as a whole, not by prefix.
    EXPECT_FALSE(validate_instantiation(&archive, "ArchiveSquar"));
    EXPECT_FALSE(validate_instantiation(nullptr, "ArchiveShape"));

    BMessage base;
    // The qualified call bypasses the overrides; the base alone adds no field, not even a class
    // name.
    EXPECT_EQ(square.BArchivable::Archive(&base), B_OK);
    EXPECT_TRUE(base.IsEmpty());

    // A field that failed leaves the archive without class and code, and its status stands.
    BMessage failed;
    EXPECT_EQ(archive_class_name(&failed, B_NO_MEMORY, "ArchiveShape"), B_NO_MEMORY);
    EXPECT_TRUE(failed.IsEmpty());
    EXPECT_EQ(failed.what, 0u);
}

TEST(Archivable, InstantiateBuildsTheMostDerivedRegisteredClass)
{
    ArchiveSquare square;
    // The default constructor sets 4 and 2.5, so 5 and 7 in the rebuilt object can only come from
    // the archive.
    square.sides = 5;
    square.edge = 7;
    BMessage archive;
    ASSERT_EQ(square.Archive(&archive), B_OK);

    std::unique_ptr<BArchivable> object(instantiate_object(&archive));
    auto* built = dynamic_cast<ArchiveSquare*>(object.get());
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->sides, 5);
    EXPECT_EQ(built->edge, 7);

    // An unregistered most derived class falls back to the nearest registered base.
    archive.AddString("class", "UnknownCircle");
    // The list is now ArchiveShape, ArchiveSquare, UnknownCircle; the search goes back from the
    // end and stops at ArchiveSquare.
    object.reset(instantiate_object(&archive));
    ASSERT_NE(dynamic_cast<ArchiveSquare*>(object.get()), nullptr);

    BMessage shapeOnly;
    shapeOnly.AddString("class", "NotRegistered");
    shapeOnly.AddString("class", "ArchiveShape");
    object.reset(instantiate_object(&shapeOnly));
    ASSERT_NE(object, nullptr);
    // Kind is virtual, so it reports the class really built.
    EXPECT_EQ(static_cast<ArchiveShape*>(object.get())->Kind(), "shape");
}

TEST(Archivable, InstantiateRefusesWhatItCannotBuild)
{
    BMessage none;
    EXPECT_EQ(instantiate_object(&none), nullptr);
    EXPECT_EQ(instantiate_object(nullptr), nullptr);

    BMessage unknown;
    unknown.AddString("class", "libc.so.6");
    unknown.AddString("class", "system");
    EXPECT_EQ(instantiate_object(&unknown), nullptr);

    BMessage wrongType;
    wrongType.AddInt32("class", 1);
    EXPECT_EQ(instantiate_object(&wrongType), nullptr);

    // The most derived registered class decides: its refusal is not passed to a base.
    BMessage refused;
    refused.AddString("class", "ArchiveShape");
    refused.AddString("class", "ArchiveRefuser");
    EXPECT_EQ(instantiate_object(&refused), nullptr);

    // A class's own Instantiate refuses an archive of another class.
    BMessage square;
    // ArchiveSquare::Archive would have listed ArchiveShape as well; with the derived name alone
    // the base's check fails.
    square.AddString("class", "ArchiveSquare");
    EXPECT_EQ(ArchiveShape::Instantiate(&square), nullptr);
}

TEST(Archivable, RegistryAcceptsEachNameOnceAndFromManyThreads)
{
    instantiation_func func = [](BMessage*) -> BArchivable* { return nullptr; };
    // A function other than the one registered for ArchiveShape, which makes the repeat a
    // conflict. Repeating a name with the same function is accepted, as the threads below show.
    instantiation_func other = [](BMessage* from) -> BArchivable* { return ArchiveShape::Instantiate(from); };
    EXPECT_EQ(register_archivable_class("ArchiveShape", other), B_NAME_IN_USE);
    EXPECT_EQ(register_archivable_class(nullptr, func), B_BAD_VALUE);
    EXPECT_EQ(register_archivable_class("x", nullptr), B_BAD_VALUE);
    EXPECT_EQ(find_instantiation_func("NeverRegistered"), nullptr);
    EXPECT_NE(find_instantiation_func("ArchiveSquare"), nullptr);

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++)
        threads.emplace_back([t, func] {
            for (int i = 0; i < 200; i++) {
                // Each thread has names of its own, such as Threaded1_0, so no other thread can
                // cause B_NAME_IN_USE. The 800 new entries are added while lookups run beside
                // them.
                std::string name = "Threaded" + std::to_string(t) + "_" + std::to_string(i);
                EXPECT_EQ(register_archivable_class(name.c_str(), func), B_OK);
                EXPECT_EQ(register_archivable_class(name.c_str(), func), B_OK);
                EXPECT_EQ(find_instantiation_func(name.c_str()), func);
                EXPECT_NE(find_instantiation_func("ArchiveShape"), nullptr);
            }
        });
    // Joining has to come before the vector is destroyed, since destroying a joinable std::thread
    // terminates the program.
    for (std::thread& thread : threads)
        thread.join();
}
