/*
 * Separates the application's fields from the simulation's by name and copies them between
 * messages. CopyApplicationFields walks the document's top level, skips what IsSimulationField
 * recognises and hands the rest to CopyField, which copies item by item. Both stop at the first
 * failure, and what was appended before it stays in the target.
 */
#include "document/DocumentFields.h"

#include <cstring>

bool IsSimulationField(const char* name)
{
    // A field added to the simulation must be listed here too, or it is copied as one of the
    // application's.
    for (const char* own : { EPOCHS_FIELD, CUR_EPOCH_FIELD, CUR_EP_WRIT_FIELD, CUR_SYS_FIELD, SEGMENT_LENGTH_FIELD,
             UPDATES_PER_SEC_FIELD, BODY_NAME_INDEX_FIELD }) {
        if (std::strcmp(name, own) == 0)
            return true;
    }
    return false;
}

status_t CopyField(const BMessage& from, const char* name, BMessage* into)
{
    type_code type = 0;
    int32 count = 0;
    bool fixedSize = true;
    status_t status = from.GetInfo(name, &type, &count);
    if (status != B_OK)
        return status;
    // The second query fetches the fixed-size flag, so that items of varying length are added
    // again as such.
    from.GetInfo(name, &type, &fixedSize);
    for (int32 i = 0; i < count && status == B_OK; i++) {
        if (type == B_MESSAGE_TYPE) {
            BMessage item;
            if ((status = from.FindMessage(name, i, &item)) == B_OK)
                status = into->AddMessage(name, &item);
        } else {
            const void* data = nullptr;
            ssize_t size = 0;
            if ((status = from.FindData(name, type, i, &data, &size)) == B_OK)
                status = into->AddData(name, type, data, size, fixedSize);
        }
    }
    return status;
}

status_t CopyApplicationFields(const BMessage& document, BMessage* into)
{
    const char* name = nullptr;
    type_code type = 0;
    for (int32 i = 0; document.GetInfo(B_ANY_TYPE, i, &name, &type) == B_OK; i++) {
        if (IsSimulationField(name))
            continue;
        if (status_t status = CopyField(document, name, into); status != B_OK)
            return status;
    }
    return B_OK;
}
