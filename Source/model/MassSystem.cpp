#include "model/MassSystem.h"

#include "model/ArchiveFields.h"

#include <algorithm>
#include <cmath>

MassSystem::MassSystem(long long id)
    : id(id)
{
}

MassSystem::MassSystem(BMessage* archive)
    : BArchivable(archive)
    , id(FindInt64Or(archive, "ID", NULL_SYSTEM_ID))
{
}

status_t MassSystem::Archive(BMessage* into, bool deep) const
{
    return FieldWriter(into, BArchivable::Archive(into, deep)).Int64("ID", id).Status();
}

long long MassSystem::MaxSystemID() const
{
    long long largest = id >= 0 ? id : -1;
    for (long i = 0; i < CountChildren(); i++)
        largest = std::max(largest, ChildAt(i)->MaxSystemID());
    return largest;
}

long long MassSystem::ID() const
{
    return id;
}

bool CompareIDs(const MassSystem* a, const MassSystem* b)
{
    return a->ID() < b->ID();
}

bool CompareMassSystems(const MassSystem* a, const MassSystem* b)
{
    double ma = a->M();
    double mb = b->M();
    // A mass that is NaN (a document may hold one) sorts after every number, so that the
    // order stays strict and sorting stays safe.
    if (std::isnan(ma) || std::isnan(mb)) {
        if (std::isnan(ma) == std::isnan(mb))
            return a->ID() < b->ID();
        return std::isnan(mb);
    }
    if (ma == mb)
        return a->ID() < b->ID();
    return ma > mb;
}
