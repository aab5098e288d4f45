/*
 * Turns an epoch and its subtree into a message and back. Archive writes the plain fields, the
 * root system, the children and then the calculator state; the archive constructor reads them by
 * the same keys. Child epochs become nested messages and go through their own Archive in turn.
 * Reading carries on past missing or unusable parts, while writing returns at the first root or
 * child that fails.
 */
#include "model/Epoch.h"

#include "model/ArchiveFields.h"
#include "model/MassSystem.h"
#include "model/Uval.h"

ORVANE_REGISTER_ARCHIVABLE(Epoch)

Epoch::Epoch(BMessage* archive)
    : AbEpoch(archive)
    , circumstance(FindInt32Or(archive, "Reason", 8))
    , time(FindDoubleOr(archive, "Time", 0))
    , timeUval(FindDoubleOr(archive, "T Uval", TIME_UVAL_PREF))
    , cutoff(FindDoubleOr(archive, "Cutoff", 1e-11))
    , order(FindInt32Or(archive, "Order", 4))
    , comOnGo(FindBoolOr(archive, "COM on Go", true))
    , writeable(FindBoolOr(archive, "Writ", false))
{
    BString storedName;
    if (archive->FindString("Epoch Name", &storedName) == B_OK)
        SetName(storedName);
    // Read after the name, so that a stored true flag wins over SetName.
    nameFromParent = FindBoolOr(archive, "N Inh", true);
    ReadRootSystem(archive);
    ReadChildren(archive);
    BMessage state;
    if (archive->FindMessage("Calc", &state) == B_OK) {
        // The code is set afresh, so the state carries ARCHIVE_CODE whatever the stored message
        // had.
        state.what = ARCHIVE_CODE;
        calculatorState = std::make_unique<BMessage>(std::move(state));
    }
}

void Epoch::ReadRootSystem(BMessage* archive)
{
    const BMessage* item;
    if (archive->FindMessage("Root", 0, &item) == B_OK) {
        rootSystem = InstantiateAs<MassSystem>(item);
    } else {
        // An older layout keeps the top-level systems in the epoch's own "Bodies".
        rootSystem = NewRootSystem();
        for (int32 i = 0; archive->FindMessage("Bodies", i, &item) == B_OK; i++) {
            std::unique_ptr<MassSystem> system = InstantiateAs<MassSystem>(item);
            // The root owns the system only once AddChild has accepted it. A refused one stays
            // with the unique_ptr and is deleted at the end of the pass.
            if (system && rootSystem->AddChild(system.get()) >= B_OK)
                system.release();
        }
    }
    // Reached with null when "Root" was present but could not be instantiated. The other methods
    // use rootSystem without a null check, so it has to be filled here.
    if (!rootSystem)
        rootSystem = NewRootSystem();
}

void Epoch::ReadChildren(BMessage* archive)
{
    const BMessage* item;
    for (int32 i = 0; archive->FindMessage("Children", i, &item) == B_OK; i++) {
        // An entry that cannot be instantiated is skipped and the later ones close up: if the
        // second of three fails, the third becomes child 1.
        if (std::unique_ptr<AbEpoch> child = InstantiateAs<AbEpoch>(item)) {
            child->SetParent(this);
            children.push_back(std::move(child));
        }
    }
}

Epoch* Epoch::Instantiate(BMessage* archive)
{
    return validate_instantiation(archive, "Epoch") ? new Epoch(archive) : nullptr;
}

status_t Epoch::Archive(BMessage* into, bool deep) const
{
    FieldWriter writer(into, AbEpoch::Archive(into, deep));
    // An inherited name is not stored, only the flag, so the epoch shows its parent's name again
    // after reading.
    if (!nameFromParent)
        writer.String("Epoch Name", name);
    writer.Double("Time", time)
        .Double("T Uval", timeUval)
        .Int32("Reason", (int32)circumstance)
        .Double("Cutoff", cutoff)
        .Int32("Order", (int32)order)
        .Bool("COM on Go", comOnGo)
        .Bool("Writ", writeable)
        .Bool("N Inh", nameFromParent);
    BMessage root;
    // The root system is archived deeply even when deep is false, which holds back only the child
    // epochs. It is not attempted once the writer has failed.
    status_t status = writer.Status() >= B_OK ? rootSystem->Archive(&root, true) : writer.Status();
    if (status < B_OK)
        return status;
    writer.Message("Root", std::move(root));
    for (size_t i = 0; deep && i < children.size(); i++) {
        BMessage child;
        if ((status = children[i]->Archive(&child, true)) < B_OK)
            return status;
        writer.Message("Children", std::move(child));
    }
    if (calculatorState)
        writer.Message("Calc", *calculatorState);
    return writer.ClassName("Epoch").Status();
}
