// What a save leaves on disk when it cannot finish: a full or read-only file system, a
// name the folder cannot hold, or the program killed part way through a large document.

#include "DocumentFixtures.h"

#include "support/TempFolder.h"

#include "document/DocumentFile.h"
#include "platform/support/Errors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sched.h>
#include <string>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int32 LARGE_BODY_COUNT = 10000;

// A document of one epoch with LARGE_BODY_COUNT bodies, each of the given mass.
BMessage LargeDocument(double mass)
{
    TestSimulation simulation;
    auto* epoch = new Epoch;
    for (int32 id = 0; id < LARGE_BODY_COUNT; id++) {
        auto* body = new Body("Body", id, { 1, 2, 3, 255 }, { 4, 5, 6, 255 }, ORIGIN_SYSTEM_ID);
        body->SetM(mass);
        body->SetPosition(ThreeVector(id, -id, 0.5 * id));
        epoch->RootSystem()->AddChild(body);
    }
    simulation.container.AddChild(epoch);
    simulation.portal.SetEpochTo(epoch);
    return simulation.Save(true);
}

std::string Bytes(const BMessage& document)
{
    std::string bytes(size_t(document.FlattenedSize()), '\0');
    document.Flatten(bytes.data(), ssize_t(bytes.size()));
    return bytes;
}

// What a file holds as a document: its flattened message, or empty when it does not read.
std::string ReadBack(const std::string& path)
{
    BMessage read;
    if (ReadDocumentFile(path.c_str(), &read) != B_OK)
        return {};
    return Bytes(read);
}

struct SaveOutcome {
    status_t status = B_OK;
    bool oldFileWhole = false;
    int entries = -1;
};

// Saves a large document over a small old file on a file system of its own (a tmpfs of
// `size` bytes, made read-only after the old file is written when asked), in a child
// process whose mounts nobody else sees. False when the machine lets us make none.
bool SaveOnOwnFileSystem(const char* size, bool readOnly, SaveOutcome* outcome)
{
    TempFolder folder;
    BMessage document = LargeDocument(1);
    int channel[2];
    if (pipe(channel) != 0)
        return false;
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        SaveOutcome result;
        std::string options = std::string("size=") + size;
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount("tmpfs", folder.Path().c_str(), "tmpfs", 0, options.c_str()) != 0)
            _exit(2);
        folder.Write("orbit", "old contents");
        if (readOnly && mount(nullptr, folder.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            _exit(2);
        result.status = WriteDocumentFile((folder / "orbit").c_str(), document);
        result.oldFileWhole = folder.Read("orbit") == "old contents";
        result.entries = folder.CountEntries();
        bool sent = write(channel[1], &result, sizeof result) == ssize_t(sizeof result);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    bool received = read(channel[0], outcome, sizeof *outcome) == ssize_t(sizeof *outcome);
    close(channel[0]);
    int code = 0;
    waitpid(child, &code, 0);
    return received && WIFEXITED(code) && WEXITSTATUS(code) == 0;
}

TEST(DocumentSaveSafety, AFailedSaveSaysWhyAndKeepsTheOldFile)
{
    struct Case {
        const char* what;
        const char* size;
        bool readOnly;
        status_t status;
    } cases[] = {
        { "full file system", "64k", false, B_DEVICE_FULL },
        { "read-only file system", "1m", true, B_READ_ONLY_DEVICE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveOutcome outcome;
        if (!SaveOnOwnFileSystem(c.size, c.readOnly, &outcome))
            GTEST_SKIP() << "no private mounts on this machine";
        EXPECT_EQ(outcome.status, c.status) << strerror_status(outcome.status);
        EXPECT_TRUE(outcome.oldFileWhole);
        EXPECT_EQ(outcome.entries, 1);
    }
}

TEST(DocumentSaveSafety, ANameTooLongForTheFolderFailsAndLeavesNothing)
{
    TempFolder folder;
    std::string name(300, 'n');
    EXPECT_EQ(WriteDocumentFile((folder / name).c_str(), LargeDocument(1)), B_NAME_TOO_LONG);
    EXPECT_EQ(folder.CountEntries(), 0);
}

// A save killed at any moment leaves the old document or the new one, whole: never a
// missing, empty or half-written file.
TEST(DocumentSaveSafety, KillingASaveAtAnyMomentLeavesAWholeDocument)
{
    TempFolder folder;
    std::string path = folder / "orbit";
    BMessage first = LargeDocument(1);
    BMessage second = LargeDocument(2);
    std::string firstBytes = Bytes(first);
    std::string secondBytes = Bytes(second);
    ASSERT_EQ(WriteDocumentFile(path.c_str(), first), B_OK);

    auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(WriteDocumentFile(path.c_str(), second), B_OK);
    auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);

    std::mt19937 random(20261218);
    std::uniform_int_distribution<long> moment(0, 3 * oneSave.count() + 1000);
    // The child marks each save it is in, so that the count shows the trials did stop
    // saves part way.
    auto* saving = static_cast<std::atomic<bool>*>(
        mmap(nullptr, sizeof(std::atomic<bool>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(saving, MAP_FAILED);
    int interrupted = 0;
    int leftOver = 0;
    for (int trial = 0; trial < 50; trial++) {
        SCOPED_TRACE(trial);
        saving->store(false);
        pid_t child = fork();
        if (child == 0) {
            for (int save = 0;; save++) {
                saving->store(true);
                WriteDocumentFile(path.c_str(), save % 2 ? first : second);
                saving->store(false);
            }
        }
        ASSERT_GT(child, 0);
        usleep(useconds_t(moment(random)));
        kill(child, SIGKILL);
        int code = 0;
        waitpid(child, &code, 0);
        ASSERT_TRUE(WIFSIGNALED(code));
        interrupted += saving->load() ? 1 : 0;
        std::string held = ReadBack(path);
        ASSERT_TRUE(held == firstBytes || held == secondBytes) << "the file holds " << held.size() << " bytes";
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path() != path) {
                leftOver++;
                std::filesystem::remove(entry.path());
            }
    }
    munmap(saving, sizeof(std::atomic<bool>));
    EXPECT_GT(interrupted, 10);
    // The new file is named only for the moment between linking it and renaming it over
    // the old one: a kill can leave it behind only then, which a loaded machine stretches
    // when it sets the saving process aside in between. A named temporary file would be
    // left by nearly every save stopped part way.
    EXPECT_LE(4 * leftOver, interrupted) << leftOver << " of " << interrupted << " stopped saves left a file";
}

} // namespace
