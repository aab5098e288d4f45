#pragma once

// One entry of a file panel's folder: its name, its size (or "Folder") and its time of
// change, in the columns FilePanelItem::NAME, SIZE and MODIFIED. An entry that could not be
// looked at (a link to nothing) shows its name only.

#include "platform/columnlist/CLVEasyItem.h"
#include "platform/storage/EntryRef.h"

#include <ctime>
#include <sys/stat.h>
#include <sys/types.h>

class FilePanelItem : public CLVEasyItem {
public:
    enum : int32 { NAME = 0, SIZE = 1, MODIFIED = 2 };

    // stat is null when the entry could not be looked at.
    FilePanelItem(const entry_ref& ref, const struct stat* stat);

    const entry_ref& Ref() const { return ref; }
    bool IsFolder() const { return isFolder; }
    // Folders first, then by name without regard to case.
    static bool Before(const FilePanelItem* a, const FilePanelItem* b);

    // "123 bytes", "4.5 KB", "6.7 MB"...
    static std::string SizeText(off_t size);
    // The local time as "2024-03-05 14:22".
    static std::string TimeText(time_t when);
    // The name as text that can be drawn: bytes that are no UTF-8 become U+FFFD.
    static std::string DisplayName(const std::string& name);

private:
    entry_ref ref;
    bool isFolder;
};
