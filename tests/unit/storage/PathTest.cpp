/*
 * Checks how BPath turns input into an absolute path, takes it apart, joins it and refuses what it
 * cannot hold. Cleaning works on the text alone, so many tests use paths that need not exist; the
 * normalize argument looks at real folders, and its test builds its own links. The refs at the end
 * carry a path as folder and leaf and turn back into the same path.
 */
#include "platform/storage/Path.h"
#include "platform/storage/Entry.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

struct CleanCase {
    const char* input;
    const char* expected;
};

TEST(Path, TakesThePlainAbsoluteForm)
{
    // ".." drops the name before it and stays put at the root: "/a/../.." goes to "/" and remains
    // there.
    const CleanCase cases[] = {
        { "/", "/" },
        { "//", "/" },
        { "/a/b/", "/a/b" },
        { "/a//b", "/a/b" },
        { "/./a/./b/.", "/a/b" },
        { "/a/b/../c", "/a/c" },
        { "/a/../..", "/" },
        { "/..", "/" },
    };
    for (const CleanCase& c : cases) {
        BPath path(c.input);
        EXPECT_EQ(path.InitCheck(), B_OK) << c.input;
        EXPECT_STREQ(path.Path(), c.expected) << c.input;
    }
}

TEST(Path, RelativePathsStartAtTheCurrentFolder)
{
    char here[4096];
    ASSERT_TRUE(getcwd(here, sizeof here));
    BPath path("x/./y/../z");
    ASSERT_EQ(path.InitCheck(), B_OK);
    // At the root the folder already ends in a slash, so none is added.
    EXPECT_EQ(std::string(path.Path()), std::string(here) + (std::string(here) == "/" ? "" : "/") + "x/z");
}

TEST(Path, LeafParentAndAppend)
{
    BPath path("/usr", "share/doc");
    EXPECT_STREQ(path.Path(), "/usr/share/doc");
    EXPECT_STREQ(path.Leaf(), "doc");

    BPath parent;
    ASSERT_EQ(path.GetParent(&parent), B_OK);
    EXPECT_STREQ(parent.Path(), "/usr/share");
    ASSERT_EQ(BPath("/usr").GetParent(&parent), B_OK);
    EXPECT_STREQ(parent.Path(), "/");
    EXPECT_EQ(BPath("/").GetParent(&parent), B_ENTRY_NOT_FOUND);
    EXPECT_STREQ(BPath("/").Leaf(), "");

    ASSERT_EQ(path.Append("../man"), B_OK);
    EXPECT_STREQ(path.Path(), "/usr/share/man");
    // Only a relative piece can be appended; a refused one leaves the path as it was.
    EXPECT_EQ(path.Append("/etc"), B_BAD_VALUE);
    EXPECT_STREQ(path.Path(), "/usr/share/man");
}

TEST(Path, RefusesWhatCannotBeAPath)
{
    EXPECT_EQ(BPath(static_cast<const char*>(nullptr)).InitCheck(), B_BAD_VALUE);
    EXPECT_EQ(BPath("").InitCheck(), B_BAD_VALUE);
    EXPECT_EQ(BPath("/usr", "/etc").InitCheck(), B_BAD_VALUE);
    // One name of 256 bytes is too long although the path is short; below, short names fail by
    // their sum, 1100 times 4 or 4400 bytes.
    EXPECT_EQ(BPath(("/" + std::string(256, 'n')).c_str()).InitCheck(), B_NAME_TOO_LONG);
    std::string deep;
    for (int i = 0; i < 1100; i++)
        deep += "/abc";
    EXPECT_EQ(BPath(deep.c_str()).InitCheck(), B_NAME_TOO_LONG);

    BPath unset;
    EXPECT_EQ(unset.InitCheck(), B_NO_INIT);
    EXPECT_EQ(unset.Path(), nullptr);
    EXPECT_EQ(unset.Leaf(), nullptr);
    EXPECT_EQ(unset.Append("x"), B_NO_INIT);
}

TEST(Path, NormalizeResolvesLinksInTheFolder)
{
    TempFolder folder;
    ASSERT_EQ(mkdir((folder / "real").c_str(), 0755), 0);
    ASSERT_EQ(symlink((folder / "real").c_str(), (folder / "link").c_str()), 0);

    BPath resolved((folder / "link").c_str(), "leaf", true);
    ASSERT_EQ(resolved.InitCheck(), B_OK);
    // The expected path is normalized too, since the temporary folder may itself lie behind a
    // link. The leaf does not exist: just its folder has to.
    EXPECT_EQ(std::string(resolved.Path()), BPath((folder / "real/leaf").c_str(), nullptr, true).Path());
    EXPECT_STREQ(BPath((folder / "link/leaf").c_str()).Path(), (folder / "link/leaf").c_str());
    EXPECT_EQ(BPath((folder / "missing/leaf").c_str(), nullptr, true).InitCheck(), B_ENTRY_NOT_FOUND);
}

TEST(Path, RefsCarryFolderAndLeaf)
{
    entry_ref ref;
    ASSERT_EQ(BPath("/usr/share").GetRef(&ref), B_OK);
    EXPECT_EQ(ref, entry_ref("/usr", "share"));
    ASSERT_EQ(BPath("/usr").GetRef(&ref), B_OK);
    EXPECT_EQ(ref, entry_ref("/", "usr"));
    ASSERT_EQ(BPath("/").GetRef(&ref), B_OK);
    EXPECT_STREQ(BPath(&ref).Path(), "/");

    entry_ref back("/usr", "share");
    EXPECT_STREQ(BPath(&back).Path(), "/usr/share");
    entry_ref sneaky("/usr", "../etc/passwd");
    EXPECT_EQ(BPath(&sneaky).InitCheck(), B_BAD_VALUE);
    entry_ref empty;
    EXPECT_EQ(BPath(&empty).InitCheck(), B_BAD_VALUE);
}
