#pragma once

// A document file as the application opens it for a window: read through its links,
// checked, given the file type and preferred application it lacks, and given the
// remembered save-panel area when it holds none of its own.

#include "app/AppPreferences.h"
#include "platform/app/Message.h"
#include "platform/storage/EntryRef.h"

#include <optional>
#include <string>

inline constexpr const char* SAVE_AT_NAME = "Save at";
inline constexpr const char* SAVE_WIDTH_NAME = "Save W";
inline constexpr const char* SAVE_HEIGHT_NAME = "Save H";

class OpenedDocument {
public:
    // Reads the file. B_OK, or why it is no document: the file's own error when it cannot
    // be read, B_IS_A_DIRECTORY for a folder, otherwise as ReadDocumentFile. On failure
    // nothing of the object is changed.
    status_t Read(const entry_ref& file, const std::optional<PanelArea>& savePanelArea);

    BMessage document;
    // The folder that holds the file, and its name, once links are followed.
    entry_ref directory;
    std::string name;
};
