// The calculator state that an epoch keeps: the accumulators and the promotion rhythm.

#include "engine/TaylorCalculator.h"
#include "model/ArchiveFields.h"

#include <utility>

namespace {

// Fifteen numbers a body, three coordinates of five bins, stored flat: bin 3 of coordinate 1 of
// body 2 is item 2 * 15 + 1 * 5 + 3 = 38.
constexpr int32 DEL_R_ITEMS = 15;
constexpr int32 DEL_V_ITEMS = 12;
// The highest order the integrator supports; written for readers, never read back.
constexpr int32 MAX_ORDER = 4;

} // namespace

status_t TaylorCalculator::Archive(BMessage* into, bool deep) const
{
    FieldWriter writer(into, Calculator::Archive(into, deep));
    const TaylorDels& dels = integrator.Dels();
    for (int64 id : dels.Ids())
        writer.Int64("IDs", id);
    int32 count = int32(dels.Ids().size());
    // Bodies go out in the order of the IDs above, since Regenerate finds a body's bins by its
    // place in that list alone.
    for (int32 b = 0; b < count; b++) {
        DelInfo del = dels.Del(b);
        for (int c = 0; c < 3; c++) {
            for (int k = 0; k < 5; k++)
                writer.Double("DelR", del.delR[c][k]);
        }
    }
    for (int32 b = 0; b < count; b++) {
        DelInfo del = dels.Del(b);
        for (int c = 0; c < 3; c++) {
            for (int k = 0; k < 4; k++)
                writer.Double("DelV", del.delV[c][k]);
        }
    }
    return writer.Int32("Iter", integrator.Iter()).Int32("MaxOrd", MAX_ORDER).Status();
}

void TaylorCalculator::Regenerate(BMessage* state)
{
    // Clearing first makes each early return below leave no bodies and a count of zero, so the
    // next Resort starts from the bodies' own values.
    integrator.Dels().Clear();
    integrator.SetIter(0);
    type_code type;
    int32 count = 0;
    int32 iter;
    if (state == nullptr || state->GetInfo("IDs", &type, &count) != B_OK || count == 0
        || state->FindInt32("Iter", &iter) != B_OK)
        return;
    // The capacity is compared by division because count * 15 could overflow an int32: 29 items
    // give 29 / 15 = 1, too few for two bodies.
    int32 delRCount = 0;
    int32 delVCount = 0;
    // Counts are checked before anything is allocated for them.
    if (state->GetInfo("DelR", &type, &delRCount) != B_OK || state->GetInfo("DelV", &type, &delVCount) != B_OK
        || delRCount / DEL_R_ITEMS < count || delVCount / DEL_V_ITEMS < count)
        return;

    std::vector<int64> ids(count);
    for (int32 b = 0; b < count; b++) {
        if (state->FindInt64("IDs", b, &ids[b]) != B_OK)
            return;
    }
    // Bins are read into a local list, so a field that fails halfway leaves the accumulators
    // cleared instead of half filled.
    std::vector<DelInfo> dels(count);
    for (int32 b = 0; b < count; b++) {
        for (int c = 0; c < 3; c++) {
            for (int k = 0; k < 5; k++) {
                if (state->FindDouble("DelR", b * DEL_R_ITEMS + c * 5 + k, &dels[b].delR[c][k]) != B_OK)
                    return;
            }
            for (int k = 0; k < 4; k++) {
                if (state->FindDouble("DelV", b * DEL_V_ITEMS + c * 4 + k, &dels[b].delV[c][k]) != B_OK)
                    return;
            }
        }
    }
    integrator.Dels().Replace(std::move(ids), dels);
    integrator.SetIter(iter);
}
