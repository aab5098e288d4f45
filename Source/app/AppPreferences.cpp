/*
 * Moves the application's kept settings between memory and its preference set. Reading takes each
 * entry on its own, so a bad one does not spoil the others. Writing changes the loaded set step by
 * step and saves it only if every step succeeded.
 */
#include "app/AppPreferences.h"

#include "app/DefaultResponses.h"
#include "platform/prefs/Prefs.h"
#include "platform/support/TypeConstants.h"

#include <cstring>
#include <vector>

namespace {

// A handle and its set, both released on every path out.
class OpenSet {
public:
    OpenSet()
    {
        status = PREFInit(PREFS_APPLICATION_NAME, &handle);
        if (status == B_OK)
            status = PREFLoadSet(handle, PREFS_SET_NAME, true, &set);
    }
    ~OpenSet()
    {
        // The set goes before the handle it was loaded through. After a failed load there may be a
        // handle without a set, so each is tested by itself.
        if (set)
            PREFDisposeSet(&set);
        if (handle)
            PREFShutdown(handle);
    }
    OpenSet(const OpenSet&) = delete;
    OpenSet& operator=(const OpenSet&) = delete;

    // The entry's bytes when it has the type; the type is preset to one no entry uses.
    bool Get(const char* key, type_code wanted, const void** data, size_t* size) const
    {
        type_code type = '----';
        return PREFGetData(set, key, data, size, &type) == B_OK && type == wanted;
    }

    template <typename T>
    bool GetValue(const char* key, type_code wanted, T* value) const
    {
        const void* data = nullptr;
        size_t size = 0;
        // The size must match exactly, or the copy would read past the entry or fill only part of
        // the value. On failure the caller's value is untouched.
        if (!Get(key, wanted, &data, &size) || size != sizeof(T))
            return false;
        std::memcpy(value, data, sizeof(T));
        return true;
    }

    status_t status = B_OK;
    PreferenceHandle* handle = nullptr;
    PreferenceSet* set = nullptr;
};

} // namespace

status_t AppPreferences::Read(DefaultResponses* defaultResponses)
{
    OpenSet prefs;
    if (prefs.status != B_OK)
        return prefs.status;

    const void* data = nullptr;
    size_t size = 0;
    // An empty path is a single zero byte and is passed over. A path of two characters has size 3,
    // and its first zero must be at index 2; with a zero earlier or none at all, the old folder
    // stays.
    if (prefs.Get(OPEN_IN_KEY, B_ASCII_TYPE, &data, &size) && size > 1) {
        const char* text = static_cast<const char*>(data);
        // The path is stored with its zero; one without is not a path we wrote.
        if (std::memchr(text, 0, size) == text + size - 1)
            openDirectory = text;
    }
    if (prefs.Get(DEFAULT_RESPONSES_KEY, B_MESSAGE_TYPE, &data, &size)) {
        BMessage message(DEFAULT_RESPONSES_CODE);
        if (message.Unflatten(static_cast<const char*>(data), ssize_t(size)) == B_OK)
            defaultResponses->GetDefaultResponses(&message);
    }
    // Filled on the side, so that an entry that fails to read cannot leave the member half
    // changed.
    PanelArea area;
    float corner[2];
    if (prefs.GetValue(OPEN_AT_KEY, B_POINT_TYPE, &corner) && prefs.GetValue(OPEN_W_KEY, B_FLOAT_TYPE, &area.width)
        && prefs.GetValue(OPEN_H_KEY, B_FLOAT_TYPE, &area.height)) {
        area.corner.Set(corner[0], corner[1]);
        openPanelArea = area;
    }
    return B_OK;
}

status_t AppPreferences::Write(const DefaultResponses& defaultResponses) const
{
    OpenSet prefs;
    if (prefs.status != B_OK)
        return prefs.status;

    status_t status = B_OK;
    // Remembers the first failure and lets the later steps run; their results cannot replace it.
    auto keep = [&status](status_t result) {
        if (status == B_OK && result != B_OK)
            status = result;
    };
    if (!openDirectory.empty())
        keep(PREFSetData(prefs.set, OPEN_IN_KEY, openDirectory.c_str(), openDirectory.size() + 1, B_ASCII_TYPE));
    // Without an area the three keys are left as the set has them, not deleted.
    if (openPanelArea) {
        // x then y, as the platform's point type is stored.
        float corner[2] = { openPanelArea->corner.x, openPanelArea->corner.y };
        keep(PREFSetData(prefs.set, OPEN_AT_KEY, corner, sizeof corner, B_POINT_TYPE));
        keep(PREFSetData(prefs.set, OPEN_W_KEY, &openPanelArea->width, sizeof(float), B_FLOAT_TYPE));
        keep(PREFSetData(prefs.set, OPEN_H_KEY, &openPanelArea->height, sizeof(float), B_FLOAT_TYPE));
    }
    if (defaultResponses.IsEmpty()) {
        // A key that was never there is already in the wanted state, so its absence is no failure.
        if (status_t deleted = PREFDelete(prefs.set, DEFAULT_RESPONSES_KEY); deleted != B_NAME_NOT_FOUND)
            keep(deleted);
    } else {
        BMessage message = defaultResponses.Archive();
        std::vector<char> bytes(size_t(message.FlattenedSize()));
        // Should flattening fail, the bytes still go into the loaded set, but the remembered
        // failure keeps the set from being saved.
        keep(message.Flatten(bytes.data(), ssize_t(bytes.size())));
        keep(PREFSetData(prefs.set, DEFAULT_RESPONSES_KEY, bytes.data(), bytes.size(), B_MESSAGE_TYPE));
    }
    // After a failure the set is disposed of unsaved, so a half-made change is not stored.
    if (status != B_OK)
        return status;
    return PREFSaveSet(prefs.set);
}
