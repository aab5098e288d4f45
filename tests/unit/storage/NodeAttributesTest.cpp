/*
 * Checks that attributes written through BNode are kept as the file system's extended attributes
 * and read back unchanged, with their types, sizes and names. The fixture holds one node on a
 * temporary file; the tests write through it, then look at the result through the node, a second
 * node, BNodeInfo or the raw system calls. The file type is the special case, stored as a bare
 * string without a type code. The last test leaves the fixture aside and works on nodes whose file
 * system refuses attributes.
 */
#include "platform/storage/Node.h"
#include "platform/storage/NodeInfo.h"
#include "platform/storage/StorageDefs.h"
#include "support/TempFolder.h"

#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <vector>

using ::testing::UnorderedElementsAre;

class NodeAttributes : public ::testing::Test {
protected:
    // A trial write finds out whether user attributes are kept at all. Skipping in SetUp keeps the
    // test body from running, and the trial attribute is removed so that the listing test does not
    // meet it.
    void SetUp() override
    {
        folder.Write("doc", "contents");
        ASSERT_EQ(node.SetTo((folder / "doc").c_str()), B_OK);
        if (node.WriteAttr("probe", B_INT32_TYPE, 0, "1234", 4) == B_UNSUPPORTED)
            GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
        node.RemoveAttr("probe");
    }

    std::string RawXattr(const char* name)
    {
        char buffer[512];
        ssize_t size = getxattr((folder / "doc").c_str(), name, buffer, sizeof buffer);
        return size < 0 ? "<none>" : std::string(buffer, size);
    }

    TempFolder folder;
    BNode node;
};

struct AttrCase {
    const char* name;
    type_code type;
    std::vector<char> data;
};

TEST_F(NodeAttributes, TypedValuesRoundTrip)
{
    const double pi = 3.25;
    std::vector<char> piBytes(sizeof pi);
    memcpy(piBytes.data(), &pi, sizeof pi);
    // The values hold zero bytes, a byte above 127 and no bytes at all, so a length taken from the
    // contents instead of the size argument would show.
    const AttrCase cases[] = {
        { "count", B_INT32_TYPE, { 1, 0, 0, 0 } },
        { "scale", B_DOUBLE_TYPE, piBytes },
        { "label", B_STRING_TYPE, { 'h', 'i', '\0' } },
        { "empty", B_RAW_TYPE, {} },
        { "with:colon and space", B_RAW_TYPE, { '\0', '\xff' } },
    };
    for (const AttrCase& c : cases)
        ASSERT_EQ(node.WriteAttr(c.name, c.type, 0, c.data.data(), c.data.size()), (ssize_t)c.data.size()) << c.name;

    BNode reopened((folder / "doc").c_str());
    for (const AttrCase& c : cases) {
        attr_info info;
        ASSERT_EQ(reopened.GetAttrInfo(c.name, &info), B_OK) << c.name;
        EXPECT_EQ(info.type, c.type) << c.name;
        EXPECT_EQ(info.size, (off_t)c.data.size()) << c.name;
        // Four spare bytes make the returned count show the stored size and not the buffer's; the
        // resize then drops them before comparing.
        std::vector<char> back(c.data.size() + 4, 'z');
        EXPECT_EQ(reopened.ReadAttr(c.name, c.type, 0, back.data(), back.size()), (ssize_t)c.data.size()) << c.name;
        back.resize(c.data.size());
        EXPECT_EQ(back, c.data) << c.name;
    }
    // The type code travels with the value, little-endian, ahead of the data.
    EXPECT_EQ(RawXattr("user.count"), std::string("GNOL\1\0\0\0", 8));
}

TEST_F(NodeAttributes, OffsetsTypesAndMissingAttributes)
{
    ASSERT_EQ(node.WriteAttr("text", B_STRING_TYPE, 0, "abcdef", 6), 6);
    // Writing 3 bytes at offset 4 replaces "ef" and adds one: "abcdef" becomes "abcdXYZ", 7 bytes
    // long.
    ASSERT_EQ(node.WriteAttr("text", B_STRING_TYPE, 4, "XYZ", 3), 3);
    char buffer[16] = {};
    EXPECT_EQ(node.ReadAttr("text", B_ANY_TYPE, 0, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "abcdXYZ");
    memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(node.ReadAttr("text", B_STRING_TYPE, 2, buffer, 3), 3);
    EXPECT_STREQ(buffer, "cdX");
    EXPECT_EQ(node.ReadAttr("text", B_STRING_TYPE, 50, buffer, 3), 0);

    EXPECT_EQ(node.ReadAttr("text", B_INT32_TYPE, 0, buffer, 4), B_BAD_TYPE);
    EXPECT_EQ(node.ReadAttr("nothing", B_ANY_TYPE, 0, buffer, 4), B_ENTRY_NOT_FOUND);
    attr_info info;
    EXPECT_EQ(node.GetAttrInfo("nothing", &info), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(node.RemoveAttr("nothing"), B_ENTRY_NOT_FOUND);
    ASSERT_EQ(node.RemoveAttr("text"), B_OK);
    EXPECT_EQ(node.GetAttrInfo("text", &info), B_ENTRY_NOT_FOUND);

    // "mime_type" is not a usable kit name: the file type lives under that raw name and is reached
    // as B_FILE_TYPE_ATTR.
    for (const char* bad : { "", "mime_type" })
        EXPECT_EQ(node.WriteAttr(bad, B_RAW_TYPE, 0, "x", 1), B_BAD_VALUE) << bad;
    EXPECT_EQ(node.WriteAttr(std::string(300, 'n').c_str(), B_RAW_TYPE, 0, "x", 1), B_BAD_VALUE);
    EXPECT_EQ(node.ReadAttr(nullptr, B_ANY_TYPE, 0, buffer, 1), B_BAD_VALUE);
}

TEST_F(NodeAttributes, FileTypeIsThePlainMimeString)
{
    BNodeInfo info(&node);
    ASSERT_EQ(info.SetType("application/x-vnd.trevale-N-Body-Simulation"), B_OK);
    EXPECT_EQ(RawXattr("user.mime_type"), "application/x-vnd.trevale-N-Body-Simulation");

    // A type set by another program reads back through the kit.
    ASSERT_EQ(setxattr((folder / "doc").c_str(), "user.mime_type", "text/plain", 10, 0), 0);
    char type[B_MIME_TYPE_LENGTH];
    ASSERT_EQ(info.GetType(type), B_OK);
    EXPECT_STREQ(type, "text/plain");
    attr_info attr;
    ASSERT_EQ(node.GetAttrInfo(B_FILE_TYPE_ATTR, &attr), B_OK);
    EXPECT_EQ(attr.type, (type_code)B_MIME_STRING_TYPE);
    // The raw value has 10 bytes; the kit counts the terminating null as well.
    EXPECT_EQ(attr.size, 11);
}

TEST_F(NodeAttributes, ListsTheUserAttributesByTheirKitNames)
{
    ASSERT_EQ(node.WriteAttr("one", B_RAW_TYPE, 0, "1", 1), 1);
    ASSERT_EQ(node.WriteAttr("two", B_RAW_TYPE, 0, "2", 1), 1);
    ASSERT_EQ(BNodeInfo(&node).SetType("text/plain"), B_OK);

    std::vector<std::string> names;
    char name[B_ATTR_NAME_LENGTH];
    while (node.GetNextAttrName(name) == B_OK)
        names.push_back(name);
    EXPECT_THAT(names, UnorderedElementsAre("one", "two", B_FILE_TYPE_ATTR));
    // At the end the listing stays at its end until RewindAttrs starts it again.
    EXPECT_EQ(node.GetNextAttrName(name), B_ENTRY_NOT_FOUND);

    ASSERT_EQ(node.RewindAttrs(), B_OK);
    ASSERT_EQ(node.GetNextAttrName(name), B_OK);
}

// Named pipes take no user attributes, and /proc takes no attributes at all: the calls
// report the refusal and leave the node usable.
TEST(NodeAttributesRefused, CallsReportTheFileSystemsRefusal)
{
    TempFolder folder;
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    struct Refusing {
        std::string path;
        status_t expected;
    };
    // The pipe's mode lets its owner write, so the refusal comes from the kind of node and not
    // from missing rights.
    for (const Refusing& r :
        { Refusing { folder / "pipe", B_PERMISSION_DENIED }, Refusing { "/proc/self/status", B_UNSUPPORTED } }) {
        BNode node(r.path.c_str());
        ASSERT_EQ(node.InitCheck(), B_OK) << r.path;
        EXPECT_EQ(node.WriteAttr("x", B_RAW_TYPE, 0, "1", 1), r.expected) << r.path;
        BNodeInfo info(&node);
        EXPECT_EQ(info.SetType("text/plain"), r.expected) << r.path;
        char buffer[B_MIME_TYPE_LENGTH];
        EXPECT_LT(info.GetType(buffer), B_OK) << r.path;
        EXPECT_LT(node.ReadAttr("x", B_ANY_TYPE, 0, buffer, 1), B_OK) << r.path;
    }
}
