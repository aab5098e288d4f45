#include "platform/storage/FileMapping.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>

TEST(FileMapping, ShowsTheFileAndOutlivesItsDescriptor)
{
    TempFolder folder;
    std::string contents(70000, 'x');
    contents.replace(69990, 4, "tail");
    folder.Write("f", contents);
    auto* file = new BFile((folder / "f").c_str(), B_READ_ONLY);
    FileMapping mapping(*file, contents.size());
    delete file;
    ASSERT_EQ(mapping.InitCheck(), B_OK);
    ASSERT_EQ(mapping.Size(), contents.size());
    EXPECT_EQ(std::string(mapping.Data(), mapping.Size()), contents);
}

TEST(FileMapping, EmptyAndUnopenedFiles)
{
    TempFolder folder;
    folder.Write("empty", "");
    BFile empty((folder / "empty").c_str(), B_READ_ONLY);
    FileMapping nothing(empty, 0);
    EXPECT_EQ(nothing.InitCheck(), B_OK);
    EXPECT_EQ(nothing.Size(), 0u);

    BFile missing((folder / "missing").c_str(), B_READ_ONLY);
    FileMapping failed(missing, 8);
    EXPECT_EQ(failed.InitCheck(), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(failed.Data(), nullptr);
}
