/*
 * Checks a folder object that lists, counts, looks up and creates entries, and a function that
 * makes whole folder paths. Apart from the last test, each starts from a fresh folder with two
 * files, a link and a subfolder holding one more file. Listing advances a position kept in the
 * folder object, so a second pass needs Rewind first.
 */
#include "platform/storage/Directory.h"
#include "platform/storage/Entry.h"
#include "platform/storage/File.h"
#include "platform/storage/Path.h"
#include "platform/storage/StorageDefs.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>

using ::testing::UnorderedElementsAre;

class DirectoryTest : public ::testing::Test {
protected:
    // Leaves four entries at the top level: a.txt, b.txt, sub and link. The file sub/deep lies
    // below them and must not appear in listings or counts.
    void SetUp() override
    {
        folder.Write("a.txt", "a");
        folder.Write("b.txt", "b");
        ASSERT_EQ(mkdir((folder / "sub").c_str(), 0755), 0);
        folder.Write("sub/deep", "d");
        ASSERT_EQ(symlink("a.txt", (folder / "link").c_str()), 0);
        ASSERT_EQ(dir.SetTo(folder.Path().c_str()), B_OK);
    }

    // Lists from the current position to the end and leaves the listing there. A multiset keeps
    // duplicates, so an entry returned twice would be noticed.
    std::multiset<std::string> Names()
    {
        std::multiset<std::string> names;
        BEntry entry;
        while (dir.GetNextEntry(&entry) == B_OK) {
            char name[B_FILE_NAME_LENGTH];
            entry.GetName(name);
            names.insert(name);
        }
        return names;
    }

    // Declared before dir and so destroyed after it: the folder outlasts the object that lists it.
    TempFolder folder;
    BDirectory dir;
};

TEST_F(DirectoryTest, ListsEveryEntryOnceAndRewinds)
{
    EXPECT_THAT(Names(), UnorderedElementsAre("a.txt", "b.txt", "sub", "link"));
    // A listing that has reached its end stays there until rewound.
    EXPECT_TRUE(Names().empty());
    ASSERT_EQ(dir.Rewind(), B_OK);

    std::set<std::string> refs;
    entry_ref ref;
    while (dir.GetNextRef(&ref) == B_OK) {
        EXPECT_EQ(ref.directory, dir.Path());
        refs.insert(ref.name);
    }
    EXPECT_THAT(refs, UnorderedElementsAre("a.txt", "b.txt", "sub", "link"));
    EXPECT_EQ(dir.GetNextRef(&ref), B_ENTRY_NOT_FOUND);
}

TEST_F(DirectoryTest, CountingLeavesTheListingWhereItWas)
{
    BEntry first;
    ASSERT_EQ(dir.GetNextEntry(&first), B_OK);
    // All four are counted although one has been read already; the listing then still has the
    // other three to give.
    EXPECT_EQ(dir.CountEntries(), 4);
    EXPECT_EQ(Names().size(), 3u);
}

TEST_F(DirectoryTest, ContainsEntriesAtAnyDepthByKind)
{
    EXPECT_TRUE(dir.Contains("a.txt"));
    EXPECT_TRUE(dir.Contains("a.txt", B_FILE_NODE));
    EXPECT_FALSE(dir.Contains("a.txt", B_DIRECTORY_NODE));
    EXPECT_TRUE(dir.Contains("sub", B_DIRECTORY_NODE));
    EXPECT_TRUE(dir.Contains("link", B_SYMLINK_NODE));
    // A link is judged as a link, even though this one leads to a file.
    EXPECT_FALSE(dir.Contains("link", B_FILE_NODE));
    EXPECT_TRUE(dir.Contains("sub/deep"));
    // An absolute path is accepted as long as it leads inside the folder.
    EXPECT_TRUE(dir.Contains((folder / "sub/deep").c_str()));
    EXPECT_FALSE(dir.Contains("missing"));
    EXPECT_FALSE(dir.Contains("/etc"));
    // A folder does not contain itself.
    EXPECT_FALSE(dir.Contains("."));
    BDirectory sub(&dir, "sub");
    // The file exists, but the path climbs out of sub.
    EXPECT_FALSE(sub.Contains("../a.txt"));
}

TEST_F(DirectoryTest, CreatesFilesAndFolders)
{
    BFile file;
    ASSERT_EQ(dir.CreateFile("new.txt", &file), B_OK);
    EXPECT_EQ(file.Write("x", 1), 1);
    EXPECT_EQ(folder.Read("new.txt"), "x");
    // Without the third argument an existing file is emptied, and the caller may pass null if it
    // does not want the file opened.
    EXPECT_EQ(dir.CreateFile("a.txt", nullptr), B_OK);
    EXPECT_EQ(folder.Read("a.txt"), "");
    // With true as the third argument, an existing file is an error and keeps its contents.
    EXPECT_EQ(dir.CreateFile("b.txt", nullptr, true), B_FILE_EXISTS);
    EXPECT_EQ(folder.Read("b.txt"), "b");

    BDirectory made;
    ASSERT_EQ(dir.CreateDirectory("made", &made), B_OK);
    EXPECT_TRUE(BEntry((folder / "made").c_str()).IsDirectory());
    EXPECT_EQ(made.CountEntries(), 0);
    EXPECT_EQ(dir.CreateDirectory("made", nullptr), B_FILE_EXISTS);
    // Makes only the last level; a missing parent is an error, unlike with create_directory below.
    EXPECT_EQ(dir.CreateDirectory("none/inner", nullptr), B_ENTRY_NOT_FOUND);
}

TEST_F(DirectoryTest, RefusesWhatIsNotAFolder)
{
    EXPECT_EQ(BDirectory((folder / "a.txt").c_str()).InitCheck(), B_NOT_A_DIRECTORY);
    EXPECT_EQ(BDirectory((folder / "missing").c_str()).InitCheck(), B_ENTRY_NOT_FOUND);
    BDirectory unset;
    BEntry entry;
    // A default-constructed folder answers with an error code, or a null path, instead of an empty
    // listing.
    EXPECT_EQ(unset.GetNextEntry(&entry), B_NO_INIT);
    EXPECT_EQ(unset.Path(), nullptr);
    EXPECT_EQ(unset.CountEntries(), B_NO_INIT);
}

TEST(CreateDirectory, MakesEveryMissingLevel)
{
    TempFolder folder;
    ASSERT_EQ(create_directory((folder / "x/y/z").c_str(), 0700), B_OK);
    struct stat st;
    ASSERT_EQ(stat((folder / "x/y/z").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Asking again for a folder that is there already succeeds.
    EXPECT_EQ(create_directory((folder / "x/y/z").c_str(), 0700), B_OK);

    folder.Write("file", "");
    // A plain file in the middle of the path stops it.
    EXPECT_EQ(create_directory((folder / "file/inner").c_str(), 0700), B_NOT_A_DIRECTORY);
}
