#include "platform/storage/FileMapping.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

namespace {

const size_t PAGE = size_t(sysconf(_SC_PAGESIZE));

// A file of four and a half pages of 'a' to 'z', which another program (here a second
// descriptor) can cut short under a mapping.
class MappedFile {
public:
    MappedFile(const TempFolder& folder, const std::string& name)
        : path(folder / name)
    {
        for (size_t i = 0; i < 4 * PAGE + PAGE / 2; i++)
            contents += char('a' + i % 26);
        folder.Write(name, contents);
        file.SetTo(path.c_str(), B_READ_ONLY);
        mapping.emplace(file, contents.size());
    }
    void CutTo(off_t size) const
    {
        int other = open(path.c_str(), O_WRONLY);
        ASSERT_GE(other, 0);
        EXPECT_EQ(ftruncate(other, size), 0);
        close(other);
    }
    // Touches every byte, as a reader would, and says whether the first kept bytes read as
    // the file and all after them as zeros.
    testing::AssertionResult ReadsAsCutTo(size_t kept) const
    {
        std::string seen(mapping->Data(), mapping->Size());
        if (seen.compare(0, kept, contents, 0, kept) != 0)
            return testing::AssertionFailure() << "the kept bytes changed";
        size_t nonzero = seen.find_first_not_of('\0', kept);
        if (nonzero != std::string::npos)
            return testing::AssertionFailure() << "byte " << nonzero << " is not zero";
        return testing::AssertionSuccess();
    }

    std::string path;
    std::string contents;
    BFile file;
    std::optional<FileMapping> mapping;
};

} // namespace

TEST(FileMapping, AFileCutShortUnderItReadsAsZerosAndIsDamaged)
{
    TempFolder folder;
    MappedFile cut(folder, "cut");
    MappedFile whole(folder, "whole");
    ASSERT_EQ(cut.mapping->InitCheck(), B_OK);
    EXPECT_TRUE(cut.ReadsAsCutTo(cut.contents.size()));
    EXPECT_FALSE(cut.mapping->Damaged());

    cut.CutTo(off_t(PAGE + PAGE / 2));
    EXPECT_TRUE(cut.ReadsAsCutTo(PAGE + PAGE / 2));
    EXPECT_TRUE(cut.mapping->Damaged());
    // A second pass finds the zero pages in place.
    EXPECT_TRUE(cut.ReadsAsCutTo(PAGE + PAGE / 2));

    EXPECT_TRUE(whole.ReadsAsCutTo(whole.contents.size()));
    EXPECT_FALSE(whole.mapping->Damaged());
}

TEST(FileMapping, ManyThreadsMapAndLoseTheirFilesAtOnce)
{
    TempFolder folder;
    constexpr int THREADS = 8;
    // Each round cuts the file shorter than its last page, so every cut one is damaged.
    constexpr int ROUNDS = 16;
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; t++)
        threads.emplace_back([&, t] {
            for (int round = 0; round < ROUNDS; round++) {
                MappedFile mapped(folder, std::to_string(t) + "-" + std::to_string(round));
                // Every other thread keeps its file whole.
                size_t kept = t % 2 ? mapped.contents.size() : size_t(round) * PAGE / 4;
                mapped.CutTo(off_t(kept));
                if (!mapped.ReadsAsCutTo(kept) || mapped.mapping->Damaged() != (t % 2 == 0))
                    wrong++;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

TEST(FileMapping, RefusesToMapWhatItCannotGuard)
{
    TempFolder folder;
    folder.Write("f", "contents");
    BFile file((folder / "f").c_str(), B_READ_ONLY);
    std::vector<std::unique_ptr<FileMapping>> held;
    for (int i = 0; i < MappingFaultGuard::CAPACITY; i++) {
        held.push_back(std::make_unique<FileMapping>(file, 8));
        ASSERT_EQ(held.back()->InitCheck(), B_OK);
    }
    EXPECT_EQ(FileMapping(file, 8).InitCheck(), B_BUSY);
    held.pop_back();
    FileMapping again(file, 8);
    EXPECT_EQ(again.InitCheck(), B_OK);
    EXPECT_EQ(std::string(again.Data(), 8), "contents");
}

// Only the faults of a mapping of ours are caught; any other bus error still ends the
// program, here with a guarded mapping open beside it.
TEST(FileMappingDeathTest, OtherBusErrorsStillEndTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    MappedFile guarded(folder, "guarded");
    folder.Write("foreign", std::string(2 * PAGE, 'x'));
    EXPECT_DEATH(
        {
            int descriptor = open((folder / "foreign").c_str(), O_RDWR);
            auto* bytes = static_cast<volatile char*>(mmap(nullptr, 2 * PAGE, PROT_READ, MAP_SHARED, descriptor, 0));
            if (ftruncate(descriptor, 0) == 0)
                fprintf(stderr, "read %d\n", bytes[PAGE]);
        },
        "");
    EXPECT_DEATH(raise(SIGBUS), "");
    EXPECT_TRUE(guarded.ReadsAsCutTo(guarded.contents.size()));
}
