#pragma once

// The top-level fields of a document that the model and the calculator read and write.
// Every other field (the displays, the places of the windows) belongs to the application,
// which reads them from the document it keeps and adds its own when it saves.

#include "platform/app/Message.h"

inline constexpr const char* EPOCHS_FIELD = "Epochs";
inline constexpr const char* CUR_EPOCH_FIELD = "Cur Epoch";
inline constexpr const char* CUR_EP_WRIT_FIELD = "Cur Ep Writ";
inline constexpr const char* CUR_SYS_FIELD = "Cur Sys";
inline constexpr const char* SEGMENT_LENGTH_FIELD = "Segment length";
inline constexpr const char* UPDATES_PER_SEC_FIELD = "Updates per sec";
inline constexpr const char* BODY_NAME_INDEX_FIELD = "Body Name Index";
// The fields an epoch item of the flat older layout links itself with.
inline constexpr const char* EPOCH_ID_FIELD = "Epoch ID";
inline constexpr const char* COPY_OF_FIELD = "Copy of";

// Whether the field is one of the model's and the calculator's above.
bool IsSimulationField(const char* name);

// Appends every item of the field to into; B_NAME_NOT_FOUND when from has no such field.
status_t CopyField(const BMessage& from, const char* name, BMessage* into);

// Appends to into every field of document that is not the model's or the calculator's,
// with all its items, in the document's order: what the application stores of itself.
status_t CopyApplicationFields(const BMessage& document, BMessage* into);
