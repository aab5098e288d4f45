#pragma once

// What the application keeps between runs in its preference set: the open panel's folder
// and area, and the default responses. The set is read at start-up and written at quit;
// keys the application does not know are kept as they were.

#include "platform/support/Point.h"
#include "platform/support/SupportDefs.h"

#include <optional>
#include <string>

class DefaultResponses;

inline constexpr const char* PREFS_APPLICATION_NAME = "x-vnd.trevale-Orvane";
inline constexpr const char* PREFS_SET_NAME = "OrvaneAppPrefs";
inline constexpr const char* OPEN_IN_KEY = "Open in";
inline constexpr const char* OPEN_AT_KEY = "Open at";
inline constexpr const char* OPEN_W_KEY = "Open W";
inline constexpr const char* OPEN_H_KEY = "Open H";
inline constexpr const char* DEFAULT_RESPONSES_KEY = "Default responses";

// A panel's left-top corner on screen and its size in font units.
struct PanelArea {
    BPoint corner;
    float width = 0;
    float height = 0;
};

class AppPreferences {
public:
    // Reads the set, creating it when missing. An entry of the wrong type or size is passed
    // over and its member stays as it was; the open panel's area is taken only when all
    // three of its entries read. Fails, reading nothing, when the set cannot be loaded.
    status_t Read(DefaultResponses* defaultResponses);

    // Stores the folder (when there is one), the area (when there is one) and the default
    // responses (deleting their key when there are none), then saves the set.
    status_t Write(const DefaultResponses& defaultResponses) const;

    std::string openDirectory;
    std::optional<PanelArea> openPanelArea;
};
