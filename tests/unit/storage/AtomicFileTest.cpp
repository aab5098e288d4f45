/*
 * Checks that AtomicFile replaces a file completely or not at all. What is written goes to a new
 * file, and only Commit gives that file the target's name, so a failure before or during Commit
 * must leave the old contents in place. Each test works in a TempFolder of its own and counts its
 * entries at the end to catch a leftover new file.
 */
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Node.h"
#include "support/TempFolder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

static ssize_t WriteText(AtomicFile* file, const std::string& text)
{
    return file->Write(text.data(), text.size());
}

TEST(AtomicFile, ReplacesTheFileOnlyAtCommitAndKeepsItsMode)
{
    TempFolder folder;
    folder.Write("doc", "old contents");
    // Set by hand so that it differs from the 0644 a new file gets under the common umask of 022;
    // otherwise a lost mode could go unnoticed.
    ASSERT_EQ(chmod((folder / "doc").c_str(), 0640), 0);

    AtomicFile file((folder / "doc").c_str());
    ASSERT_EQ(file.InitCheck(), B_OK);
    EXPECT_EQ(WriteText(&file, "new"), 3);
    EXPECT_EQ(folder.Read("doc"), "old contents");
    ASSERT_EQ(file.Commit(), B_OK);

    EXPECT_EQ(folder.Read("doc"), "new");
    struct stat st;
    ASSERT_EQ(stat((folder / "doc").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.CountEntries(), 1);
    // An AtomicFile commits once; a second call is refused.
    EXPECT_EQ(file.Commit(), B_NOT_ALLOWED);
}

TEST(AtomicFile, CreatesAMissingFile)
{
    TempFolder folder;
    AtomicFile file((folder / "fresh").c_str());
    WriteText(&file, "first");
    ASSERT_EQ(file.Commit(), B_OK);
    EXPECT_EQ(folder.Read("fresh"), "first");
    EXPECT_EQ(folder.CountEntries(), 1);
}

// A write cut short (here by the process's file size limit, which holds even for root)
// must not reach the target.
TEST(AtomicFile, AFailedWriteKeepsTheOldFile)
{
    TempFolder folder;
    folder.Write("doc", "old contents");
    AtomicFile file((folder / "doc").c_str());
    ASSERT_EQ(file.InitCheck(), B_OK);

    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the size limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error instead.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, because a process may raise that again up to the hard one.
    // Of the 1000 bytes at most 64 fit. The limit and the handler are put back before the first
    // check, so that nothing else written is cut short.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ssize_t written = WriteText(&file, std::string(1000, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_LT(written, 1000);
    // Commit fails because of the earlier write, even for a caller that never looked at what Write
    // returned.
    EXPECT_LT(file.Commit(), B_OK);
    EXPECT_EQ(folder.Read("doc"), "old contents");
    EXPECT_EQ(folder.CountEntries(), 1);
}

TEST(AtomicFile, AFailedRenameLeavesNoTemporaryFile)
{
    TempFolder folder;
    AtomicFile file((folder / "doc").c_str());
    WriteText(&file, "new");
    // Something else takes the name meanwhile, as a folder that cannot be replaced.
    ASSERT_EQ(mkdir((folder / "doc").c_str(), 0755), 0);
    // The folder is made after the AtomicFile, since a target that is a folder from the start is
    // refused at once. The file inside shows that the folder survives untouched.
    folder.Write("doc/inside", "kept");

    EXPECT_LT(file.Commit(), B_OK);
    EXPECT_EQ(folder.Read("doc/inside"), "kept");
    EXPECT_EQ(folder.CountEntries(), 1);
}

// Where the file system allows it the new file has no name until Commit, so that not even
// a killed process leaves it behind; elsewhere it is a hidden file beside the target.
TEST(AtomicFile, TheNewFileIsUnnamedUntilCommitOrElseHidden)
{
    for (bool allowUnnamed : { true, false }) {
        SCOPED_TRACE(allowUnnamed ? "unnamed" : "named");
        TempFolder folder;
        folder.Write("doc", "old");
        {
            AtomicFile file((folder / "doc").c_str(), allowUnnamed);
            ASSERT_EQ(file.InitCheck(), B_OK);
            WriteText(&file, "never committed");
            // CountEntries sees hidden files too: "doc" alone makes 1, and the named new file
            // beside it makes 2. The 1 needs a temporary folder on a file system that can make
            // unnamed files.
            EXPECT_EQ(folder.CountEntries(), allowUnnamed ? 1 : 2);
        }
        EXPECT_EQ(folder.Read("doc"), "old");
        EXPECT_EQ(folder.CountEntries(), 1);

        // The same target again, this time committed: both ways must end with one entry.
        AtomicFile file((folder / "doc").c_str(), allowUnnamed);
        WriteText(&file, "new");
        ASSERT_EQ(file.Commit(), B_OK);
        EXPECT_EQ(folder.Read("doc"), "new");
        EXPECT_EQ(folder.CountEntries(), 1);
    }
}

TEST(AtomicFile, WritesThroughALinkAndKeepsAttributes)
{
    TempFolder folder;
    ASSERT_EQ(mkdir((folder / "real").c_str(), 0755), 0);
    folder.Write("real/doc", "old");
    ASSERT_EQ(symlink("real/doc", (folder / "link").c_str()), 0);

    AtomicFile file((folder / "link").c_str());
    WriteText(&file, "new");
    // Set on the new file through its node before Commit, so it arrives together with the
    // contents. Where the file system has no attributes, only the check of it is skipped.
    status_t attr = file.Node()->WriteAttr("mark", B_INT32_TYPE, 0, "\1\0\0\0", 4);
    ASSERT_EQ(file.Commit(), B_OK);

    struct stat st;
    // lstat looks at the link itself. Had the new file been moved onto the link's name, a plain
    // file would stand here and "real/doc" would still be old.
    ASSERT_EQ(lstat((folder / "link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(folder.Read("real/doc"), "new");
    if (attr != B_UNSUPPORTED) {
        BNode node((folder / "real/doc").c_str());
        attr_info info;
        EXPECT_EQ(node.GetAttrInfo("mark", &info), B_OK);
    }
}

TEST(AtomicFile, RefusesTargetsItCannotReplace)
{
    TempFolder folder;
    EXPECT_EQ(AtomicFile(folder.Path().c_str()).InitCheck(), B_IS_A_DIRECTORY);
    EXPECT_EQ(AtomicFile((folder / "missing/doc").c_str()).InitCheck(), B_ENTRY_NOT_FOUND);
    AtomicFile none(nullptr);
    EXPECT_EQ(none.InitCheck(), B_BAD_VALUE);
    // Commit gives back the error the constructor met.
    EXPECT_EQ(none.Commit(), B_BAD_VALUE);
    EXPECT_EQ(folder.CountEntries(), 0);
}
