/*
 * Checks that a document file is a signature followed by exactly one flattened message, and that
 * failed reads and saves do no harm. Expected bytes are put together independently of the writer,
 * then compared with real files in a temporary folder or damaged and given to the reader. Failures
 * are provoked by a limit on file size and by shrinking a file that is already mapped. Checks of
 * file attributes are skipped where the folder keeps none.
 */
#include "support/TempFolder.h"

#include "document/DocumentFile.h"
#include "platform/storage/File.h"
#include "platform/storage/Node.h"
#include "platform/storage/NodeInfo.h"
#include "platform/storage/StorageDefs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The note of 200 characters makes the document larger than the 64 bytes that the failing save is
// allowed.
BMessage SmallDocument()
{
    BMessage document;
    document.AddInt32("Cur Epoch", 3);
    document.AddString("Note", std::string(200, 'x').c_str());
    return document;
}

// Cuts short every file this process writes past `bytes` while it lives, as a full disk
// would; the limit holds even for root.
class FileSizeLimit {
public:
    // Going past the limit raises SIGXFSZ, which by default ends the process. It is ignored before
    // the limit is set, so that the write returns an error instead.
    explicit FileSizeLimit(rlim_t bytes)
        : handler(signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        // Only the soft limit is lowered. With the hard one kept, the destructor can raise it
        // again without privileges.
        rlimit limited { bytes, saved.rlim_max };
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler, so that no write can meet the low limit while
        // the signal is deadly again.
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, handler);
    }

private:
    sighandler_t handler;
    rlimit saved {};
};

// Builds the expected file contents without the writer, so that a mistake there cannot hide in the
// comparison.
std::string Bytes(const BMessage& document)
{
    std::string bytes(size_t(document.FlattenedSize()), '\0');
    document.Flatten(bytes.data(), ssize_t(bytes.size()));
    return SAVE_FILE_MAGIC_TAG + bytes;
}

} // namespace

TEST(DocumentFile, WritesTheSignatureThenTheMessageWithTheFileType)
{
    TempFolder folder;
    BMessage document = SmallDocument();
    ASSERT_EQ(WriteDocumentFile((folder / "orbit").c_str(), document), B_OK);
    EXPECT_EQ(folder.Read("orbit"), Bytes(document));
    // A single entry shows that saving left no helper file beside the document.
    EXPECT_EQ(folder.CountEntries(), 1);
    BMessage read;
    ASSERT_EQ(ReadDocumentFile((folder / "orbit").c_str(), &read), B_OK);
    EXPECT_TRUE(read.HasSameData(document));

    BNode node((folder / "orbit").c_str());
    BNodeInfo info(&node);
    char text[B_MIME_TYPE_LENGTH];
    if (info.GetType(text) == B_UNSUPPORTED)
        GTEST_SKIP() << "the temporary folder keeps no attributes";
    EXPECT_STREQ(text, SAVE_FILE_TYPE);
    ASSERT_EQ(info.GetPreferredApp(text), B_OK);
    EXPECT_STREQ(text, APP_SIG);
}

TEST(DocumentFile, OnlyTheSignatureAndAWholeMessageRead)
{
    std::string good = Bytes(SmallDocument());
    struct Case {
        const char* what;
        std::string bytes;
        status_t status;
    };
    // Without a whole, matching signature the type is wrong; once it matches, any fault in the
    // rest is bad data. The message must end exactly where the bytes do, so one too many is
    // refused like one too few.
    std::vector<Case> cases = {
        { "empty", "", B_BAD_TYPE },
        { "shorter than the signature", "QZTVNB0", B_BAD_TYPE },
        { "only the signature", "QZTVNB00", B_BAD_DATA },
        { "cut short", good.substr(0, good.size() - 1), B_BAD_DATA },
        { "a byte too many", good + "x", B_BAD_DATA },
    };
    for (size_t at = 0; at < SAVE_FILE_MAGIC_LENGTH; at++) {
        std::string changed = good;
        // Flipping one bit is sure to change the byte, and turns a letter such as Q into q, so a
        // comparison that ignored case would fail too.
        changed[at] ^= 0x20;
        cases.push_back({ "one signature byte differs", changed, B_BAD_TYPE });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BMessage document;
        EXPECT_EQ(ReadDocument(c.bytes.data(), c.bytes.size(), &document), c.status);
    }
}

TEST(DocumentFile, RefusesWhatCannotBeAFile)
{
    TempFolder folder;
    BMessage document;
    EXPECT_EQ(ReadDocumentFile((folder / "missing").c_str(), &document), B_ENTRY_NOT_FOUND);
    EXPECT_LT(ReadDocumentFile(folder.Path().c_str(), &document), B_OK);
    // A sparse file just over the limit takes no room on the disk.
    std::string big = folder / "big";
    // The signature is valid, so the refusal can only come from the size.
    folder.Write("big", "QZTVNB00");
    std::filesystem::resize_file(big, uintmax_t(MAX_DOCUMENT_SIZE) + 1);
    EXPECT_EQ(ReadDocumentFile(big.c_str(), &document), B_NOT_ALLOWED);
}

// A file that another program cuts short while it is read is refused, even where the
// zeros that stand in for what was lost would read as a message.
TEST(DocumentFile, AFileCutShortWhileReadIsDamaged)
{
    TempFolder folder;
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    BMessage document = SmallDocument();
    // Four pages of zeros at the end put the cut at two pages inside them, so the lost bytes equal
    // the zeros that replace them.
    std::string zeros(4 * page, '\0');
    document.AddData("Tail", B_RAW_TYPE, zeros.data(), ssize_t(zeros.size()));
    std::string path = folder / "orbit";
    ASSERT_EQ(WriteDocumentFile(path.c_str(), document), B_OK);

    BFile file(path.c_str(), B_READ_ONLY);
    // The length is taken before the file shrinks, so the mapping reaches past the new end.
    FileMapping bytes(file, folder.Read("orbit").size());
    ASSERT_EQ(bytes.InitCheck(), B_OK);
    std::filesystem::resize_file(path, 2 * page);

    BMessage read;
    EXPECT_EQ(ReadDocument(bytes, &read), B_BAD_DATA);
    EXPECT_TRUE(read.IsEmpty());
    BMessage unchecked;
    // The same bytes read through a bare pointer pass, which shows that the refusal above comes
    // from the mapping noticing the loss and not from the contents.
    EXPECT_EQ(ReadDocument(bytes.Data(), bytes.Size(), &unchecked), B_OK);
}

TEST(DocumentFile, AFailedSaveKeepsTheOldFile)
{
    TempFolder folder;
    folder.Write("orbit", "old contents");
    status_t status = B_OK;
    {
        // The block lifts the limit before the checks run. 64 bytes hold the signature and only
        // the start of the message, so the save fails midway.
        FileSizeLimit full(64);
        status = WriteDocumentFile((folder / "orbit").c_str(), SmallDocument());
    }

    EXPECT_LT(status, B_OK);
    EXPECT_EQ(folder.Read("orbit"), "old contents");
    EXPECT_EQ(folder.CountEntries(), 1);
    EXPECT_LT(WriteDocumentFile((folder / "no folder/orbit").c_str(), SmallDocument()), B_OK);
}

TEST(DocumentFile, MarksOnlyWhatAFileLacks)
{
    TempFolder folder;
    folder.Write("orbit", "QZTVNB00");
    BNode node((folder / "orbit").c_str());
    BNodeInfo info(&node);
    // The file now has a type but no preferred application, so marking it must keep the first and
    // add the second.
    if (info.SetType("text/plain") == B_UNSUPPORTED)
        GTEST_SKIP() << "the temporary folder keeps no attributes";
    ASSERT_EQ(MarkAsDocument(&node, true), B_OK);
    char text[B_MIME_TYPE_LENGTH];
    ASSERT_EQ(info.GetType(text), B_OK);
    EXPECT_STREQ(text, "text/plain");
    ASSERT_EQ(info.GetPreferredApp(text), B_OK);
    EXPECT_STREQ(text, APP_SIG);
}
