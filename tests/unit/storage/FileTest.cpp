/*
 * Checks opening, reading, writing and seeking on files. The open mode decides whether a missing
 * file is created, whether an existing one is kept, emptied or refused, and which calls are
 * allowed later. Read and Write move the file's position, while ReadAt and WriteAt take an offset
 * of their own. Failures come back as error codes from InitCheck or from the call itself.
 */
#include "platform/storage/File.h"
#include "platform/storage/Directory.h"
#include "support/TempFolder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

// One row of the table below: the state before opening, the mode, and what must be found
// afterwards. Where exists is true, the file starts out holding "old".
struct OpenCase {
    const char* what;
    bool exists;
    uint32 mode;
    status_t expected;
    const char* contentsAfter; // null: the file does not exist afterwards
};

TEST(File, OpenModes)
{
    // Refused opens must leave the file as it was. B_FAIL_IF_EXISTS creates a missing file even
    // without B_CREATE_FILE, and the access mask with all its bits set is not a valid access mode.
    const OpenCase cases[] = {
        { "read a missing file", false, B_READ_ONLY, B_ENTRY_NOT_FOUND, nullptr },
        { "read an existing file", true, B_READ_ONLY, B_OK, "old" },
        { "create a missing file", false, B_WRITE_ONLY | B_CREATE_FILE, B_OK, "" },
        { "create keeps an existing file", true, B_READ_WRITE | B_CREATE_FILE, B_OK, "old" },
        { "erase an existing file", true, B_WRITE_ONLY | B_ERASE_FILE, B_OK, "" },
        { "fail if it exists", true, B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS, B_FILE_EXISTS, "old" },
        { "fail if it exists, missing", false, B_READ_WRITE | B_FAIL_IF_EXISTS, B_OK, "" },
        { "unknown mode bits", true, B_READ_ONLY | 0x10000, B_BAD_VALUE, "old" },
        { "no access mode", true, B_ACCESS_MODE_MASK, B_BAD_VALUE, "old" },
    };
    for (const OpenCase& c : cases) {
        // A new folder for each row, so no row sees another's file.
        TempFolder folder;
        if (c.exists)
            folder.Write("f", "old");
        BFile file((folder / "f").c_str(), c.mode);
        EXPECT_EQ(file.InitCheck(), c.expected) << c.what;
        EXPECT_EQ(folder.Has("f"), c.contentsAfter != nullptr) << c.what;
        if (c.contentsAfter) {
            EXPECT_EQ(folder.Read("f"), c.contentsAfter) << c.what;
        }
    }
}

TEST(File, RefusesFoldersPipesAndDevices)
{
    TempFolder folder;
    EXPECT_EQ(BFile(folder.Path().c_str(), B_READ_ONLY).InitCheck(), B_IS_A_DIRECTORY);
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    // Opening a pipe with no writer would wait for ever; it must fail at once instead.
    EXPECT_EQ(BFile((folder / "pipe").c_str(), B_READ_ONLY).InitCheck(), B_BAD_TYPE);
    // The system would open this device without complaint, so the refusal has to come from a check
    // of the file's type.
    EXPECT_EQ(BFile("/dev/null", B_READ_WRITE).InitCheck(), B_BAD_TYPE);
}

TEST(File, ReadsWritesAndSeeks)
{
    TempFolder folder;
    BFile file((folder / "data").c_str(), B_READ_WRITE | B_CREATE_FILE);
    ASSERT_EQ(file.InitCheck(), B_OK);
    EXPECT_TRUE(file.IsReadable());
    EXPECT_TRUE(file.IsWritable());

    EXPECT_EQ(file.Write("hello world", 11), 11);
    EXPECT_EQ(file.Position(), 11);
    EXPECT_EQ(file.WriteAt(6, "there", 5), 5);
    // Still 11: WriteAt wrote over "world" without moving the position.
    EXPECT_EQ(file.Position(), 11);
    EXPECT_EQ(file.Seek(0, SEEK_SET), 0);

    char buffer[32] = {};
    EXPECT_EQ(file.Read(buffer, 5), 5);
    EXPECT_STREQ(buffer, "hello");
    // Five back from the end of 11 bytes is offset 6, where "there" begins.
    EXPECT_EQ(file.Seek(-5, SEEK_END), 6);
    // Cleared so that the five bytes read next are followed by a zero and compare as a string.
    memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "there");
    // At the end of the file a read gives 0 and no error; so does ReadAt at offset 100, far past
    // it.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0);
    EXPECT_EQ(file.ReadAt(100, buffer, 4), 0);

    off_t size = 0;
    // Cuts the 11 bytes down to the first three, "hel".
    ASSERT_EQ(file.SetSize(3), B_OK);
    ASSERT_EQ(file.GetSize(&size), B_OK);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(file.Sync(), B_OK);
    EXPECT_EQ(folder.Read("data"), "hel");

    EXPECT_EQ(file.ReadAt(-1, buffer, 1), B_BAD_VALUE);
    EXPECT_EQ(file.WriteAt(-1, "x", 1), B_BAD_VALUE);
    EXPECT_EQ(file.Seek(-10, SEEK_SET), B_BAD_VALUE);
    // The second argument is none of the known seek modes.
    EXPECT_EQ(file.Seek(0, 7), B_BAD_VALUE);
    EXPECT_EQ(file.SetSize(-1), B_BAD_VALUE);
    EXPECT_EQ(file.Read(nullptr, 1), B_BAD_VALUE);
}

TEST(File, AccessFollowsTheMode)
{
    TempFolder folder;
    folder.Write("f", "abc");
    char byte;

    BFile reader((folder / "f").c_str(), B_READ_ONLY);
    EXPECT_FALSE(reader.IsWritable());
    EXPECT_EQ(reader.Write("x", 1), B_NOT_ALLOWED);
    EXPECT_EQ(reader.WriteAt(0, "x", 1), B_NOT_ALLOWED);
    EXPECT_EQ(reader.SetSize(0), B_NOT_ALLOWED);

    BFile writer((folder / "f").c_str(), B_WRITE_ONLY);
    EXPECT_FALSE(writer.IsReadable());
    EXPECT_EQ(writer.Read(&byte, 1), B_NOT_ALLOWED);
    EXPECT_EQ(writer.ReadAt(0, &byte, 1), B_NOT_ALLOWED);
    // Opening for writing without B_ERASE_FILE keeps the contents, and the refused calls changed
    // nothing.
    EXPECT_EQ(folder.Read("f"), "abc");

    BFile unset;
    EXPECT_EQ(unset.InitCheck(), B_NO_INIT);
    // With no file set, the error is B_NO_INIT and not the B_NOT_ALLOWED of a wrong mode.
    EXPECT_EQ(unset.Read(&byte, 1), B_NO_INIT);
    EXPECT_EQ(unset.Position(), B_NO_INIT);
    off_t size;
    EXPECT_EQ(unset.GetSize(&size), B_NO_INIT);
}

// Starting at the end must not turn every write into an append: WriteAt still writes
// where it is asked to.
TEST(File, OpenAtEndStartsAtTheEnd)
{
    TempFolder folder;
    folder.Write("log", "abc");
    BFile file((folder / "log").c_str(), B_WRITE_ONLY | B_OPEN_AT_END);
    ASSERT_EQ(file.InitCheck(), B_OK);
    EXPECT_EQ(file.Position(), 3);
    EXPECT_EQ(file.Write("de", 2), 2);
    // The file goes from "abc" to "abcde" and then to "Xbcde". On Linux, a descriptor opened for
    // appending would put the X at the end instead.
    EXPECT_EQ(file.WriteAt(0, "X", 1), 1);
    EXPECT_EQ(folder.Read("log"), "Xbcde");
}

TEST(File, OpensRelativeToAFolder)
{
    TempFolder folder;
    folder.Write("inner", "content");
    BDirectory dir(folder.Path().c_str());
    BFile file(&dir, "inner", B_READ_ONLY);
    // Eight zeroed bytes for seven characters leave the terminator in place.
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 7), 7);
    EXPECT_STREQ(buffer, "content");

    // A ref holds the folder and the name apart, and opens the same file.
    entry_ref ref(folder.Path(), "inner");
    EXPECT_EQ(BFile(&ref, B_READ_ONLY).InitCheck(), B_OK);
}
