#pragma once

// Named sets of typed byte blocks kept for an application between runs. Each set is one
// file, $XDG_CONFIG_HOME/orvane/<application>/<set> (~/.config when XDG_CONFIG_HOME is not
// an absolute path), replaced atomically when it is saved. A set file that cannot be read
// as one (truncated, damaged, of another version) loads as an empty set and is replaced by
// the next save. Every call returns B_OK or a negative status. A set is used by one thread
// at a time; sets and handles are independent of each other once made.

#include "platform/support/SupportDefs.h"

#include <cstddef>

struct PreferenceHandle;
struct PreferenceSet;

// applicationName names the folder of the application's sets: no '/', not "." or "..".
status_t PREFInit(const char* applicationName, PreferenceHandle** handle);
status_t PREFShutdown(PreferenceHandle* handle);

// Reads the set from its file. A missing file gives an empty set when create is true and
// B_ENTRY_NOT_FOUND otherwise; nothing is written until PREFSaveSet.
status_t PREFLoadSet(PreferenceHandle* handle, const char* setName, bool create, PreferenceSet** set);
// Writes the set's file, making its folders when needed.
status_t PREFSaveSet(PreferenceSet* set);
// Frees the set without saving it and sets *set to null.
status_t PREFDisposeSet(PreferenceSet** set);

// The entry under key: *data points at the set's own copy of its bytes, valid until the
// entry is changed or deleted or the set is disposed. Nothing is written on failure, so a
// caller can preset *type to a code that no entry uses. B_NAME_NOT_FOUND without the key.
status_t PREFGetData(PreferenceSet* set, const char* key, const void** data, size_t* size, type_code* type);
// Replaces or adds the entry; the set keeps a copy of the bytes. Keys are 1 to 255 bytes.
status_t PREFSetData(PreferenceSet* set, const char* key, const void* data, size_t size, type_code type);
// B_NAME_NOT_FOUND when the set has no such key.
status_t PREFDelete(PreferenceSet* set, const char* key);
