/*
 * Checks the object that names a place in a folder, whether or not something is there. Its parent
 * folder must exist for it to be valid; the entry itself need not. Renaming and moving act on the
 * disk and also change the name the object holds, so the later steps of a test go on with the same
 * object at its new place.
 */
#include "platform/storage/Entry.h"
#include "platform/storage/Directory.h"
#include "platform/storage/Path.h"
#include "platform/storage/StorageDefs.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

TEST(Entry, NamesMissingEntriesOnlyInExistingFolders)
{
    TempFolder folder;
    BEntry missing((folder / "none").c_str());
    // Valid and existing are separate questions: the folder is there, so the name is good.
    EXPECT_EQ(missing.InitCheck(), B_OK);
    EXPECT_FALSE(missing.Exists());
    EXPECT_FALSE(missing.IsFile());
    off_t size;
    EXPECT_EQ(missing.GetSize(&size), B_ENTRY_NOT_FOUND);

    // Here the parent itself is missing, so the object is not valid at all.
    EXPECT_EQ(BEntry((folder / "none/deeper").c_str()).InitCheck(), B_ENTRY_NOT_FOUND);
    folder.Write("file", "x");
    EXPECT_EQ(BEntry((folder / "file/deeper").c_str()).InitCheck(), B_NOT_A_DIRECTORY);
    EXPECT_EQ(BEntry().InitCheck(), B_NO_INIT);
    EXPECT_FALSE(BEntry().Exists());
}

TEST(Entry, DescribesAnExistingFile)
{
    TempFolder folder;
    folder.Write("notes.txt", "hello");
    BEntry entry((folder / "notes.txt").c_str());
    ASSERT_TRUE(entry.Exists());
    EXPECT_TRUE(entry.IsFile());
    EXPECT_FALSE(entry.IsDirectory());

    off_t size = 0;
    ASSERT_EQ(entry.GetSize(&size), B_OK);
    EXPECT_EQ(size, 5);
    time_t when = 0;
    ASSERT_EQ(entry.GetModificationTime(&when), B_OK);
    // A minute's leeway, since file times and time() need not agree exactly.
    EXPECT_LE(std::abs(when - time(nullptr)), 60);

    char name[B_FILE_NAME_LENGTH];
    ASSERT_EQ(entry.GetName(name), B_OK);
    EXPECT_STREQ(name, "notes.txt");
    entry_ref ref;
    ASSERT_EQ(entry.GetRef(&ref), B_OK);
    EXPECT_EQ(ref.name, "notes.txt");
    // Going to a ref and back must name the same entry.
    EXPECT_EQ(BEntry(&ref), entry);

    BEntry parent;
    ASSERT_EQ(entry.GetParent(&parent), B_OK);
    EXPECT_TRUE(parent.IsDirectory());
    BDirectory parentDir;
    ASSERT_EQ(entry.GetParent(&parentDir), B_OK);
    EXPECT_STREQ(parentDir.Path(), BPath(folder.Path().c_str()).Path());
}

TEST(Entry, LinksAreThemselvesUnlessTraversed)
{
    TempFolder folder;
    folder.Write("target", "abc");
    ASSERT_EQ(symlink((folder / "target").c_str(), (folder / "link").c_str()), 0);

    BEntry link((folder / "link").c_str());
    EXPECT_TRUE(link.IsSymLink());
    EXPECT_FALSE(link.IsFile());
    // With true the link is followed when the entry is made, so it then goes by the target's name.
    BEntry followed((folder / "link").c_str(), true);
    EXPECT_TRUE(followed.IsFile());
    char name[B_FILE_NAME_LENGTH];
    ASSERT_EQ(followed.GetName(name), B_OK);
    EXPECT_STREQ(name, "target");
}

TEST(Entry, RenameKeepsAnExistingEntryUnlessClobbering)
{
    TempFolder folder;
    folder.Write("a", "first");
    folder.Write("b", "second");
    BEntry entry((folder / "a").c_str());

    // Without the second argument a taken name is refused, and both files stay as they are.
    EXPECT_EQ(entry.Rename("b"), B_FILE_EXISTS);
    EXPECT_EQ(folder.Read("a"), "first");
    EXPECT_EQ(folder.Read("b"), "second");

    ASSERT_EQ(entry.Rename("c"), B_OK);
    EXPECT_FALSE(folder.Has("a"));
    EXPECT_EQ(folder.Read("c"), "first");
    // The object follows the rename; the next call starts from c.
    char name[B_FILE_NAME_LENGTH];
    entry.GetName(name);
    EXPECT_STREQ(name, "c");

    ASSERT_EQ(entry.Rename("b", true), B_OK);
    EXPECT_EQ(folder.Read("b"), "first");
    // The file c took the place of b, whose text "second" is gone, so one entry is left of the
    // two.
    EXPECT_EQ(folder.CountEntries(), 1);

    // A new name must be a single plain component, so a rename can never move the entry to another
    // folder.
    for (const char* bad : { "", ".", "..", "x/y", "../escape" })
        EXPECT_EQ(entry.Rename(bad), B_BAD_VALUE) << bad;
    EXPECT_EQ(folder.Read("b"), "first");
}

TEST(Entry, MovesBetweenFoldersAndRemoves)
{
    TempFolder folder;
    ASSERT_EQ(mkdir((folder / "sub").c_str(), 0755), 0);
    folder.Write("doc", "text");
    BEntry entry((folder / "doc").c_str());
    BDirectory sub((folder / "sub").c_str());

    ASSERT_EQ(entry.MoveTo(&sub), B_OK);
    EXPECT_EQ(folder.Read("sub/doc"), "text");
    // The entry already points into sub, so this move only changes its name there.
    ASSERT_EQ(entry.MoveTo(&sub, "renamed"), B_OK);
    EXPECT_EQ(folder.Read("sub/renamed"), "text");

    BEntry subEntry((folder / "sub").c_str());
    // Only an empty folder can be removed, so the file has to go first.
    EXPECT_EQ(subEntry.Remove(), B_DIRECTORY_NOT_EMPTY);
    ASSERT_EQ(entry.Remove(), B_OK);
    EXPECT_FALSE(entry.Exists());
    // After removal the object still names the place, like the missing entry in the first test.
    EXPECT_EQ(entry.InitCheck(), B_OK);
    ASSERT_EQ(subEntry.Remove(), B_OK);
    EXPECT_EQ(folder.CountEntries(), 0);
    EXPECT_EQ(entry.Remove(), B_ENTRY_NOT_FOUND);
}
