/*
 * Checks the typed readers and writers that BAppFileInfo lays over a file's attributes: type,
 * preferred application, signature, versions and icons. The fixture opens one file and sets info
 * on it, so what a test writes through file is what info reads next. The tests go from round trips
 * through refused arguments to attributes damaged by hand, and end with an info object that has no
 * open node.
 */
#include "platform/storage/NodeInfo.h"
#include "platform/storage/AppFileInfo.h"
#include "platform/storage/File.h"
#include "platform/storage/StorageDefs.h"
#include "support/TempFolder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

class NodeInfoTest : public ::testing::Test {
protected:
    // The file must be open before SetTo takes it. The type set here is also the starting state
    // the first two tests read back.
    void SetUp() override
    {
        folder.Write("app", "");
        ASSERT_EQ(file.SetTo((folder / "app").c_str(), B_READ_WRITE), B_OK);
        ASSERT_EQ(info.SetTo(&file), B_OK);
        if (info.SetType("text/plain") == B_UNSUPPORTED)
            GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
    }

    // The order of these fields matters: they are destroyed in reverse, info before the file it
    // works on and the file before its folder.
    TempFolder folder;
    BFile file;
    BAppFileInfo info;
};

TEST_F(NodeInfoTest, TypeAndPreferredApplication)
{
    char text[B_MIME_TYPE_LENGTH];
    ASSERT_EQ(info.GetType(text), B_OK);
    EXPECT_STREQ(text, "text/plain");
    ASSERT_EQ(info.SetPreferredApp("application/x-vnd.trevale-Orvane"), B_OK);
    ASSERT_EQ(info.GetPreferredApp(text), B_OK);
    EXPECT_STREQ(text, "application/x-vnd.trevale-Orvane");

    // A null type removes the attribute, and removing it twice is no error here, unlike BNode's
    // RemoveAttr.
    ASSERT_EQ(info.SetType(nullptr), B_OK);
    EXPECT_EQ(info.GetType(text), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(info.SetType(nullptr), B_OK);
}

TEST_F(NodeInfoTest, RefusesMalformedTypes)
{
    // In turn: nothing, no slash, no first part, no second part, two slashes, a space, a semicolon
    // and a letter outside ASCII.
    for (const char* bad :
        { "", "text", "/plain", "text/", "text/pl/ain", "text/pl ain", "text/pl;ain", "t\xc3\xa9xt/plain" })
        EXPECT_EQ(info.SetType(bad), B_BAD_VALUE) << bad;
    EXPECT_EQ(info.SetType(("text/" + std::string(300, 'x')).c_str()), B_BAD_VALUE);
    char text[B_MIME_TYPE_LENGTH];
    ASSERT_EQ(info.GetType(text), B_OK);
    EXPECT_STREQ(text, "text/plain");
}

TEST_F(NodeInfoTest, AppSignatureVersionsAndIcons)
{
    ASSERT_EQ(info.SetSignature("application/x-vnd.trevale-Orvane"), B_OK);
    char signature[B_MIME_TYPE_LENGTH];
    ASSERT_EQ(info.GetSignature(signature), B_OK);
    EXPECT_STREQ(signature, "application/x-vnd.trevale-Orvane");

    version_info version;
    version.major = 1;
    version.middle = 2;
    version.minor = 0x01020304;
    strcpy(version.short_info, "1.2");
    strcpy(version.long_info, "Orvane 1.2");
    ASSERT_EQ(info.SetVersionInfo(&version, B_APP_VERSION_KIND), B_OK);
    version_info back;
    // The two kinds are kept apart: setting the application version leaves the system version
    // missing.
    EXPECT_EQ(info.GetVersionInfo(&back, B_SYSTEM_VERSION_KIND), B_ENTRY_NOT_FOUND);
    ASSERT_EQ(info.GetVersionInfo(&back, B_APP_VERSION_KIND), B_OK);
    EXPECT_EQ(back.major, 1u);
    EXPECT_EQ(back.middle, 2u);
    EXPECT_EQ(back.minor, 0x01020304u);
    EXPECT_STREQ(back.short_info, "1.2");
    EXPECT_STREQ(back.long_info, "Orvane 1.2");

    // The 256 mini pixels take the values 0 to 255 once each, so a shifted or shortened icon
    // shows; the large one is plain, so the two cannot be mixed up unseen.
    std::vector<uint8> mini(16 * 16), large(32 * 32, 7);
    for (size_t i = 0; i < mini.size(); i++)
        mini[i] = uint8(i);
    ASSERT_EQ(info.SetIcon(mini.data(), mini.size(), B_MINI_ICON), B_OK);
    ASSERT_EQ(info.SetIcon(large.data(), large.size(), B_LARGE_ICON), B_OK);
    std::vector<uint8> miniBack(16 * 16), largeBack(32 * 32);
    ASSERT_EQ(info.GetIcon(miniBack.data(), miniBack.size(), B_MINI_ICON), B_OK);
    ASSERT_EQ(info.GetIcon(largeBack.data(), largeBack.size(), B_LARGE_ICON), B_OK);
    EXPECT_EQ(miniBack, mini);
    EXPECT_EQ(largeBack, large);
    // The size must fit the icon exactly: a buffer of 1024 bytes is refused for a mini icon of
    // 256.
    EXPECT_EQ(info.GetIcon(largeBack.data(), largeBack.size(), B_MINI_ICON), B_BAD_VALUE);
    EXPECT_EQ(info.SetIcon(mini.data(), 10, B_MINI_ICON), B_BAD_VALUE);
    ASSERT_EQ(info.SetIcon(nullptr, 0, B_MINI_ICON), B_OK);
    EXPECT_EQ(info.GetIcon(miniBack.data(), miniBack.size(), B_MINI_ICON), B_ENTRY_NOT_FOUND);
}

// Attributes written by hand with the wrong size or type never overrun the caller's buffer.
TEST_F(NodeInfoTest, DamagedAttributesReadAsBadData)
{
    std::vector<uint8> big(400, 1);
    ASSERT_EQ(file.WriteAttr("app.icon.mini", B_MINI_ICON_TYPE, 0, big.data(), big.size()), 400);
    std::vector<uint8> mini(16 * 16);
    EXPECT_EQ(info.GetIcon(mini.data(), mini.size(), B_MINI_ICON), B_BAD_DATA);
    ASSERT_EQ(file.WriteAttr("app.version", B_VERSION_INFO_TYPE, 0, big.data(), big.size()), 400);
    version_info version;
    EXPECT_EQ(info.GetVersionInfo(&version, B_APP_VERSION_KIND), B_BAD_DATA);
    ASSERT_EQ(file.WriteAttr(B_PREFERRED_APP_ATTR, B_MIME_STRING_TYPE, 0, big.data(), 300), 300);
    char signature[B_MIME_TYPE_LENGTH];
    EXPECT_EQ(info.GetPreferredApp(signature), B_BAD_DATA);
    // The text is well formed this time and only its type code is wrong.
    ASSERT_EQ(file.WriteAttr(B_PREFERRED_APP_ATTR, B_STRING_TYPE, 0, "a/b", 4), 4);
    EXPECT_EQ(info.GetPreferredApp(signature), B_BAD_DATA);
}

TEST(NodeInfoUnset, NeedsAnOpenNode)
{
    BNodeInfo info;
    char text[B_MIME_TYPE_LENGTH];
    EXPECT_EQ(info.GetType(text), B_NO_INIT);
    EXPECT_EQ(info.SetTo(nullptr), B_BAD_VALUE);
    BNode closed;
    EXPECT_EQ(info.SetTo(&closed), B_NO_INIT);
    EXPECT_EQ(info.SetType("text/plain"), B_NO_INIT);
}
