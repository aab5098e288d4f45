/*
 * Translates between unit sizes and marked items. Uval reads the size from the marked item, and
 * SetUval searches the items for the one to mark. Items of other classes are passed over in both
 * directions.
 */
#include "Interface Widgets/UnitMenu.h"

#include "Interface Widgets/UnitMenuItem.h"
#include "model/Uval.h"
#include "platform/app/Message.h"

#include <cmath>

UnitMenu::UnitMenu(const char* name, bool radioMode, bool labelFromMarked)
    : MyPopUpMenu(name, radioMode, labelFromMarked)
{
}

UnitMenu::UnitMenu(BMessage* archive)
    : MyPopUpMenu(archive)
{
}

ORVANE_ARCHIVABLE_FROM_CONSTRUCTOR(UnitMenu)

status_t UnitMenu::Archive(BMessage* into, bool deep) const
{
    return archive_class_name(into, MyPopUpMenu::Archive(into, deep), "UnitMenu");
}

double UnitMenu::Uval() const
{
    auto* marked = dynamic_cast<UnitMenuItem*>(FindMarked());
    return marked ? marked->Uval() : 1.0;
}

void UnitMenu::SetUval(double uval)
{
    if (!valid_uval(uval) || uval == Uval())
        return;
    UnitMenuItem* best = nullptr;
    double bestRatio = INFINITY;
    for (int32 i = 0; i < CountItems(); i++) {
        auto* item = dynamic_cast<UnitMenuItem*>(ItemAt(i));
        if (item == nullptr)
            continue;
        if (item->Uval() == uval) {
            best = item;
            break;
        }
        // The larger size over the smaller, so units above and below compare alike: for 500, a
        // unit of 1000 gives 2 and one of 100 gives 5, so 1000 wins. On a tie the earlier item
        // stays.
        double ratio = item->Uval() > uval ? item->Uval() / uval : uval / item->Uval();
        if (ratio < bestRatio) {
            bestRatio = ratio;
            best = item;
        }
    }
    if (best && !best->IsMarked())
        best->SetMarked(true);
}
