/*
 * Builds a window of controls in two columns, each tied to one property of the model by a factory
 * made from the portal. The constructor creates and places the controls, and starts observing once
 * they all exist. From then on Redisplay copies the model into the controls, while CommitChanges
 * sends pending edits the other way.
 */
#include "ControlsPage.h"

#include "GalleryModel.h"

#include "Interface Widgets/AxisBox.h"
#include "Interface Widgets/COMBox.h"
#include "Interface Widgets/CutoffBox.h"
#include "Interface Widgets/LogIntBox.h"
#include "Interface Widgets/MyButton.h"
#include "Interface Widgets/MyCheckBox.h"
#include "Interface Widgets/MyColorControl.h"
#include "Interface Widgets/MyLabelView.h"
#include "Interface Widgets/StringTextControl.h"
#include "Interface Widgets/TextBox.h"
#include "Interface Widgets/TextViewBox.h"
#include "commands/EditFactories.h"
#include "platform/app/AppDefs.h"
#include "platform/app/Application.h"
#include "platform/app/Message.h"
#include "platform/interface/controls/ControlLook.h"

#include <cmath>

namespace {

// The segment length over four decades, 1 to 10,000 steps.
long SegmentPosition(long length)
{
    // Each decade takes 2.5 million positions: a length of 1 is at 0, 100 at 5,000,000 and 10,000
    // at 10,000,000. Zero and negative lengths have no logarithm and go to 0.
    return length > 0 ? std::lround(std::log10((double)length) * 2.5e6) : 0;
}
long SegmentLength(long position)
{
    // The inverse of SegmentPosition, rounded to whole steps: position 1,000,000 is 10^0.4, about
    // 2.51, and gives 3. Positions are fine enough that a whole length in the range survives the
    // way there and back.
    return std::lround(std::pow(10.0, (double)position / 2.5e6));
}

} // namespace

ControlsPage::ControlsPage(GalleryModel* model)
    : GalleryPage(BRect(60, 60, 719, 519), "Widgets: sliders and small controls", model)
{
    EpochPortal* portal = model->Portal();
    auto* root = new BView(Bounds(), "root", B_FOLLOW_ALL, B_WILL_DRAW);
    root->SetViewColor(ControlLook::PANEL);
    AddChild(root);

    // Each control is placed from the frame of the one before it, so the order of creation is also
    // the order down the column.
    cutoff = place_view(root, new CutoffBox(MakeCutoffFactory(portal)), 10, 10);
    segment = place_view(root,
        new LogIntBox("Segment", "Short", "Long", "1", "10000", "Segment length", "steps",
            MakeSegmentLengthFactory(portal), SegmentPosition, SegmentLength),
        10, cutoff->Frame().bottom + 10);
    segment->SetNumSteps(4);
    com = place_view(root, new COMBox(MakeCOMOnGoFactory(portal)), 10, segment->Frame().bottom + 10);
    place_view(root, new AxisBox(), 10, com->Frame().bottom + 10);

    float right = cutoff->Frame().right + 20;
    trailColor = place_view(
        root, new MyColorControl(B_CELLS_32x8, 8, "Trail colour", MakeTrailColorFactory(portal), nullptr), right, 10);
    trailOn = place_view(root,
        new MyCheckBox(BRect(0, 0, 10, 10), "Trail on", "Draw the trail", nullptr, MakeTrailOnFactory(portal)), right,
        trailColor->Frame().bottom + 10);
    // The box starts with a dummy 10 by 10 rectangle and must get its real size before the name
    // box is placed below its bottom edge.
    trailOn->ResizeToPreferred();
    name = place_view(root, new TextBox("Name box", "Body Name", "Name:", 'name', MakeNameFactory(portal)), right,
        trailOn->Frame().bottom + 10);
    auto* label
        = place_view(root, new MyLabelView("Name label", "Click to edit the name"), right, name->Frame().bottom + 4);
    label->SetTarget(name->TextControl()->TextView());
    place_view(root,
        new TextViewBox("Drag a slider or the colour: the model follows at once, and letting go makes one undo "
                        "step. Undo and Redo restore the model and what the controls show.",
            40, 'n'),
        right, label->Frame().bottom + 10);

    AddUndoRedo(root);
    // This calls Redisplay, which uses all six control pointers, so it has to come after they are
    // set.
    StartObserving();
}

bool ControlsPage::CommitChanges()
{
    // The results are joined with |= rather than ||, so that a commit in one control does not keep
    // the later ones from committing.
    bool committed = cutoff->CommitChanges();
    committed |= segment->CommitChanges();
    committed |= name->CommitChanges();
    return committed;
}

void ControlsPage::Redisplay()
{
    cutoff->Redisplay();
    segment->Redisplay();
    com->Redisplay();
    trailColor->Redisplay();
    trailOn->Redisplay();
    name->Redisplay();
}
