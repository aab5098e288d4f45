/*
 * Stores the calculator's pacing in a document and restores it, leaving the calculator's own value
 * wherever a field is absent or the rate is unusable.
 */
#include "document/DocumentSimInfo.h"

#include "document/DocumentFields.h"
#include "engine/Calculator.h"

#include <cmath>
#include <limits>

status_t SetSimInfo(BMessage* document, const Calculator* calculator, int32 bodyNameIndex)
{
    status_t status = document->AddInt32(SEGMENT_LENGTH_FIELD, calculator->SegmentLength());
    if (status == B_OK)
        status = document->AddFloat(UPDATES_PER_SEC_FIELD, float(calculator->UpdatesPerSecond()));
    if (status == B_OK)
        status = document->AddInt32(BODY_NAME_INDEX_FIELD, bodyNameIndex);
    return status;
}

void FindSimInfo(const BMessage* document, Calculator* calculator)
{
    float updates = 0;
    if (document->FindFloat(UPDATES_PER_SEC_FIELD, &updates) == B_OK) {
        float rounded = std::round(updates);
        // The largest int32 has no exact float and would round up to 2147483648, so the upper test
        // is strict against that value. NaN fails both comparisons; 59.6 has become 60 and passes.
        if (rounded >= float(std::numeric_limits<int32>::min()) && rounded < 2147483648.0f)
            calculator->SetUpdatesPerSecond(long(rounded));
    }
    int32 segmentLength = 0;
    if (document->FindInt32(SEGMENT_LENGTH_FIELD, &segmentLength) == B_OK)
        calculator->SetSegmentLength(segmentLength);
}
