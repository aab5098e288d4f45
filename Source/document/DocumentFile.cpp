/*
 * Converts between document bytes and a message, with the signature checked before anything is
 * unflattened. A path is opened, measured and mapped, then handed down to the byte reader that the
 * template also uses, so both follow one format. Saving writes to an AtomicFile, and only its
 * commit replaces the old document.
 */
#include "document/DocumentFile.h"

#include "platform/storage/AtomicFile.h"
#include "platform/storage/File.h"
#include "platform/storage/NodeInfo.h"
#include "platform/storage/StorageDefs.h"

#include <cstring>

status_t ReadDocument(const void* bytes, size_t size, BMessage* document)
{
    // The size is tested first, so memcmp never reads past a short buffer.
    if (size < SAVE_FILE_MAGIC_LENGTH || std::memcmp(bytes, SAVE_FILE_MAGIC_TAG, SAVE_FILE_MAGIC_LENGTH) != 0)
        return B_BAD_TYPE;
    const char* message = static_cast<const char*>(bytes) + SAVE_FILE_MAGIC_LENGTH;
    if (document->Unflatten(message, ssize_t(size - SAVE_FILE_MAGIC_LENGTH)) != B_OK)
        return B_BAD_DATA;
    return B_OK;
}

status_t ReadDocument(const FileMapping& bytes, BMessage* document)
{
    status_t status = ReadDocument(bytes.Data(), bytes.Size(), document);
    // Asked only after parsing, since the file may shrink meanwhile; damage overrides even a B_OK.
    if (!bytes.Damaged())
        return status;
    document->MakeEmpty();
    return B_BAD_DATA;
}

status_t ReadDocumentFile(const char* path, BMessage* document)
{
    BFile file(path, B_READ_ONLY);
    if (status_t status = file.InitCheck(); status != B_OK)
        return status;
    off_t size = 0;
    if (status_t status = file.GetSize(&size); status != B_OK)
        return status;
    if (size > MAX_DOCUMENT_SIZE)
        return B_NOT_ALLOWED;
    if (size < off_t(SAVE_FILE_MAGIC_LENGTH))
        return B_BAD_TYPE;
    FileMapping bytes(file, static_cast<size_t>(size));
    if (status_t status = bytes.InitCheck(); status != B_OK)
        return status;
    return ReadDocument(bytes, document);
}

status_t WriteDocumentFile(const char* path, const BMessage& document)
{
    ssize_t size = document.FlattenedSize();
    if (size < 0)
        return status_t(size);
    // Leaves room for the signature: a message of 1,073,741,816 bytes makes a file of exactly
    // 2^30, which ReadDocumentFile still accepts.
    if (off_t(size) > MAX_DOCUMENT_SIZE - off_t(SAVE_FILE_MAGIC_LENGTH))
        return B_NOT_ALLOWED;
    AtomicFile file(path);
    if (status_t status = file.InitCheck(); status != B_OK)
        return status;
    // A short write is remembered by the file and fails the commit.
    file.Write(SAVE_FILE_MAGIC_TAG, SAVE_FILE_MAGIC_LENGTH);
    if (status_t status = document.Flatten(&file); status != B_OK)
        return status;
    // The status is dropped, so a file system without attributes does not fail the save.
    MarkAsDocument(file.Node(), false);
    return file.Commit();
}

status_t MarkAsDocument(BNode* node, bool onlyWhereMissing)
{
    BNodeInfo info(node);
    if (status_t status = info.InitCheck(); status != B_OK)
        return status;
    char held[B_MIME_TYPE_LENGTH];
    status_t status = B_OK;
    // Without onlyWhereMissing the lookup is skipped; held is filled but never used.
    if (!onlyWhereMissing || info.GetPreferredApp(held) != B_OK)
        status = info.SetPreferredApp(APP_SIG);
    if (!onlyWhereMissing || info.GetType(held) != B_OK) {
        // Tried even after the preferred application failed, whose status is then the one
        // returned.
        status_t typed = info.SetType(SAVE_FILE_TYPE);
        if (status == B_OK)
            status = typed;
    }
    return status;
}

status_t ReadTemplate(const BResources* resources, BMessage* document)
{
    size_t size = 0;
    const void* bytes = resources->LoadResource(TEMPLATE_RESOURCE_TYPE, TEMPLATE_RESOURCE_ID, &size);
    if (bytes == nullptr)
        return B_NAME_NOT_FOUND;
    return ReadDocument(bytes, size, document);
}
