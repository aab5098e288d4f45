/*
 * Follows an entry to the real file, reads it into a local message, completes that message and
 * only then stores the results, so that an early return leaves the members as they were.
 */
#include "app/OpenedDocument.h"

#include "document/DocumentFile.h"
#include "platform/storage/Entry.h"
#include "platform/storage/Node.h"

status_t OpenedDocument::Read(const entry_ref& file, const std::optional<PanelArea>& savePanelArea)
{
    // The true makes the entry follow symbolic links, so the folder and name kept below are those
    // of the target, not of the link.
    BEntry entry(&file, true);
    if (status_t status = entry.InitCheck(); status != B_OK)
        return status;
    if (!entry.Exists())
        return B_ENTRY_NOT_FOUND;
    if (entry.IsDirectory())
        return B_IS_A_DIRECTORY;
    entry_ref resolved;
    BEntry parent;
    entry_ref folder;
    if (status_t status = entry.GetRef(&resolved); status != B_OK)
        return status;
    if (status_t status = entry.GetParent(&parent); status != B_OK)
        return status;
    if (status_t status = parent.GetRef(&folder); status != B_OK)
        return status;
    BMessage read;
    if (status_t status = ReadDocumentFile(resolved.Path().c_str(), &read); status != B_OK)
        return status;

    // Files copied from elsewhere come without the type; one that cannot be given it (a
    // read-only disk) still opens.
    BNode node(resolved.Path().c_str());
    MarkAsDocument(&node, true);
    // Only the corner is looked for: a document that has one keeps its own fields untouched, and
    // with no remembered area the defaults of PanelArea are added.
    if (!read.HasPoint(SAVE_AT_NAME)) {
        PanelArea area = savePanelArea.value_or(PanelArea {});
        read.AddPoint(SAVE_AT_NAME, area.corner);
        read.AddFloat(SAVE_WIDTH_NAME, area.width);
        read.AddFloat(SAVE_HEIGHT_NAME, area.height);
    }
    document = std::move(read);
    directory = folder;
    name = resolved.name;
    return B_OK;
}
