/*
 * Writes document files into a temporary folder, reads them with OpenedDocument and checks the
 * result, or the status and the sentence shown to the user. Bytes makes a file's contents and Ref
 * turns its path into the entry_ref that Read takes. Files that fail are made by spoiling a good
 * document, so that each kind of failure is told apart by its status.
 */
#include "unit/interface/WindowFixture.h"

#include "app/DocumentProblems.h"
#include "app/OpenedDocument.h"
#include "app/SimApp.h"
#include "document/DocumentFile.h"
#include "platform/storage/Node.h"
#include "platform/storage/NodeInfo.h"
#include "platform/storage/Path.h"
#include "platform/storage/StorageDefs.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>

namespace {

// A document file is the magic tag followed by the flattened message. The string gets its full
// size first, because Flatten writes into the buffer it is given and does not enlarge it.
std::string Bytes(const BMessage& document)
{
    std::string bytes(size_t(document.FlattenedSize()), '\0');
    document.Flatten(bytes.data(), ssize_t(bytes.size()));
    return SAVE_FILE_MAGIC_TAG + bytes;
}

// Splits the path into folder and last name without needing the file to exist, which the "missing"
// case relies on.
entry_ref Ref(const std::string& path)
{
    BPath full(path.c_str());
    BPath parent;
    full.GetParent(&parent);
    return entry_ref(parent.Path(), full.Leaf());
}

// With the program's labels, as the message windows show them.
class OpenedDocumentTest : public WindowTest {
protected:
    OpenedDocumentTest()
    {
        BMessage document;
        document.AddInt32("Cur Epoch", 0);
        document.AddPoint(SAVE_AT_NAME, BPoint(7, 8));
        good = Bytes(document);
    }

    // Declared before the application, which gets a pointer to it. Members are destroyed in
    // reverse order, so the resources outlive their user.
    BResources resources { embedded_resources() };
    SimApp app { &resources };
    TempFolder folder;
    std::string good;
};

TEST_F(OpenedDocumentTest, ADocumentOpensThroughItsLinkWithItsFolderAndName)
{
    std::filesystem::create_directory(folder / "sims");
    folder.Write("sims/orbit.orvane", good);
    std::filesystem::create_symlink(folder / "sims/orbit.orvane", folder / "link");
    OpenedDocument opened;
    ASSERT_EQ(opened.Read(Ref(folder / "link"), PanelArea { BPoint(1, 2), 30, 20 }), B_OK);
    EXPECT_EQ(opened.name, "orbit.orvane");
    // Name and folder are those of the link's target, not of the link, which lies one folder
    // higher and is called "link".
    EXPECT_EQ(opened.directory.Path(), folder / "sims");
    BPoint at;
    ASSERT_EQ(opened.document.FindPoint(SAVE_AT_NAME, &at), B_OK);
    // The document's own save-panel place is kept.
    EXPECT_EQ(at, BPoint(7, 8));

    BNode node((folder / "sims/orbit.orvane").c_str());
    BNodeInfo info(&node);
    char type[B_MIME_TYPE_LENGTH];
    // Some file systems cannot store a file type. There the call says B_UNSUPPORTED and the check
    // is passed over; elsewhere opening must have set the type.
    if (info.GetType(type) != B_UNSUPPORTED) {
        ASSERT_EQ(info.GetType(type), B_OK);
        EXPECT_STREQ(type, SAVE_FILE_TYPE);
    }
}

TEST_F(OpenedDocumentTest, ADocumentWithoutASavePanelPlaceTakesTheRememberedOne)
{
    BMessage bare;
    bare.AddInt32("Cur Epoch", 0);
    folder.Write("bare", Bytes(bare));
    OpenedDocument opened;
    // This document has no place of its own for the save panel, so the area passed here is written
    // into the opened message, all three fields of it.
    ASSERT_EQ(opened.Read(Ref(folder / "bare"), PanelArea { BPoint(1, 2), 30, 20 }), B_OK);
    BPoint at;
    float width = 0, height = 0;
    ASSERT_EQ(opened.document.FindPoint(SAVE_AT_NAME, &at), B_OK);
    ASSERT_EQ(opened.document.FindFloat(SAVE_WIDTH_NAME, &width), B_OK);
    ASSERT_EQ(opened.document.FindFloat(SAVE_HEIGHT_NAME, &height), B_OK);
    EXPECT_EQ(at, BPoint(1, 2));
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 20);
}

TEST_F(OpenedDocumentTest, WhatIsNoDocumentSaysWhyByName)
{
    std::filesystem::create_directory(folder / "a folder");
    folder.Write("other", "PK\x03\x04 a zip file, perhaps");
    folder.Write("short", "QZTV");
    // The tag is whole but the last three bytes are gone, so the file is recognised as a document
    // and then found to be incomplete.
    folder.Write("cut", good.substr(0, good.size() - 3));
    std::string damaged = good;
    // Changes bits inside the file while its length stays the same. The expected status is
    // B_BAD_DATA, not B_BAD_TYPE, so the tag still has to be recognised.
    damaged[12] ^= 0x5a;
    folder.Write("damaged", damaged);
    struct Case {
        const char* name;
        status_t status;
        const char* text;
    } cases[] = {
        { "missing", B_ENTRY_NOT_FOUND, "Could not open “missing”: No such file or directory." },
        { "a folder", B_IS_A_DIRECTORY, "Could not open “a folder”: it is a folder, not a file." },
        { "other", B_BAD_TYPE, "Could not open “other”: it is not an Orvane document." },
        { "short", B_BAD_TYPE, "Could not open “short”: it is not an Orvane document." },
        { "cut", B_BAD_DATA, "Could not open “cut”: it is damaged or cut short." },
        { "damaged", B_BAD_DATA, "Could not open “damaged”: it is damaged or cut short." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenedDocument opened;
        // A failed Read must leave the object as it was; this name shows whether it did.
        opened.name = "untouched";
        entry_ref file = Ref(folder / c.name);
        status_t status = opened.Read(file, std::nullopt);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(opened.name, "untouched");
        EXPECT_STREQ(OpenFailureText(file, status).String(), c.text);
    }
}

TEST_F(OpenedDocumentTest, AFailedSaveNamesTheFileTheFolderAndTheReason)
{
    // Nothing has to exist at this place: the text is made from the reference and the status
    // alone.
    entry_ref file("/media/stick", "orbit.orvane");
    EXPECT_STREQ(SaveFailureText(file, B_DEVICE_FULL).String(),
        "Could not save “orbit.orvane” in the folder /media/stick: No space left on device. Nothing there was "
        "changed.");
}

} // namespace
