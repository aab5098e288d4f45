#pragma once

// The texts that tell the user why a document could not be opened or saved: each names
// the file and says why in words, from the interface labels.

#include "platform/storage/EntryRef.h"
#include "platform/support/String.h"
#include "platform/support/SupportDefs.h"

// "Could not open “orbit.orvane”: it is not an Orvane document."
BString OpenFailureText(const entry_ref& file, status_t why);

// "Could not save “orbit.orvane” in the folder /home/a: No space left on device. Nothing
// there was changed."
BString SaveFailureText(const entry_ref& file, status_t why);
