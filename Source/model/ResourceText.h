#pragma once

// The texts among the application's resources: labels, unit rows and body names are all
// zero-terminated strings of type 'CSTR'.

#include "platform/storage/Resources.h"
#include "platform/support/String.h"

// The text of the 'CSTR' resource with that ID, up to its first zero byte. False, with
// text untouched, when there is no such resource.
bool LoadResourceText(const BResources* resources, long id, BString* text);

// Calls take(id, text) for the texts from firstID upward, until the first missing ID or
// maxCount texts.
template <typename Take>
void ReadResourceTexts(const BResources* resources, long firstID, long maxCount, Take take)
{
    BString text;
    for (long id = firstID; id - firstID < maxCount && LoadResourceText(resources, id, &text); id++)
        take(id, text);
}
