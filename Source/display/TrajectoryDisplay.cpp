/*
 * Hosts one trajectory view in a scroll view and carries the run's data to it. Init must come
 * first, since it creates the view that the later calls use. During a run ReadData copies a batch
 * into the view and DisplayData draws it, each under the window lock because they come from
 * different threads. Model changes arrive through Redisplay and run starts through PrepareForGo,
 * both with the portal read locked while the bodies are passed on.
 */
#include "display/TrajectoryDisplay.h"

#include "commands/PortalReadLock.h"
#include "display/TrajectoryView.h"
#include "engine/Calculator.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"
#include "platform/interface/controls/ScrollBar.h"
#include "platform/interface/controls/ScrollView.h"

namespace {
constexpr rgb_color BLACK = make_color(0, 0, 0);
constexpr rgb_color WHITE = make_color(255, 255, 255);
// Often enough that a resized window soon has a bitmap to match.
constexpr bigtime_t DISPLAY_PULSE = 100000;
} // namespace

TrajectoryDisplay::TrajectoryDisplay(BRect frame, const char* title, EpochPortal* portal, Calculator* calculator,
    BMessenger owner, TrajectoryMapping* mapping_)
    : Display(frame, title, B_DOCUMENT_WINDOW, portal, calculator, owner)
    , mapping(mapping_)
{
    rootTitle = "Trajectories";
}

status_t TrajectoryDisplay::Init(const char* simulationName)
{
    status_t status = Display::Init(simulationName);
    if (status != B_OK)
        return status;
    MakeSmartScrollView(Bounds());
    view->SetViewColor(BLACK);
    view->SetLowColor(BLACK);
    view->SetHighColor(WHITE);
    scrollView->SetViewColor(BLACK);
    // Fills with the low colour, so it has to follow SetLowColor.
    view->ClearLow();
    SetPulseRate(DISPLAY_PULSE);
    PortalReadLock reading(Epoch());
    // One report is room enough for the bodies' starting positions; PrepareForGo enlarges the
    // caches to the batch size.
    view->ResizeCache(1, long(Epoch()->BodiesInMassOrder().size()));
    return B_OK;
}

void TrajectoryDisplay::MakeSmartScrollView(BRect frame)
{
    BRect inside = frame;
    // The scroll bars lie beside the view, so the view gives up their width and height and the
    // whole still fits the frame.
    inside.right -= B_V_SCROLL_BAR_WIDTH;
    inside.bottom -= B_H_SCROLL_BAR_HEIGHT;
    view = new TrajectoryView(
        inside, "Trajectory View", B_FOLLOW_ALL, realloc_flags(REFIT_AT_PULSE, BITMAP_COVERS_SCREEN), mapping);
    scrollView = new BScrollView("Smart Scroll View", view, B_FOLLOW_ALL, 0, true, true, B_NO_BORDER);
    scrollView->MoveTo(frame.LeftTop());
    AddChild(scrollView);
}

void TrajectoryDisplay::ReadData(long reports, double* times, double* positions, double* velocities)
{
    // If the window can't be locked, the batch is dropped and the view keeps the previous one.
    if (Lock()) {
        view->ReadPositions(reports, positions);
        Unlock();
    }
}

void TrajectoryDisplay::DisplayData()
{
    if (Lock()) {
        view->DisplayData();
        view->Flush();
        Unlock();
    }
}

void TrajectoryDisplay::Redisplay(long flags)
{
    constexpr long VIEWED = ANIMATION_CHANGED | SYSTEM_ADDED | SYSTEM_REMOVED | TRAIL_DISC_CHANGED | POSITION_CHANGED
        | RADIUS_CHANGED | MASS_CHANGED;
    if (!(flags & VIEWED) || view == nullptr)
        return;
    PortalReadLock reading(Epoch());
    if ((flags & ANIMATION_CHANGED) && Epoch()->GetCalculator())
        view->SetSegmentLength(float(Epoch()->GetCalculator()->SegmentLength()));
    // A change of animation alone only sets the segment length, which the next batch uses; nothing
    // is redrawn for it.
    if (flags & VIEWED & ~ANIMATION_CHANGED)
        view->Redisplay(flags, Epoch()->BodiesInMassOrder());
}

void TrajectoryDisplay::PrepareForGo(long reportsPerDraw)
{
    Display::PrepareForGo(reportsPerDraw);
    if (view == nullptr || !Lock())
        return;
    {
        // The inner block ends the read lock before the window is unlocked, so the two are
        // released in the reverse order of taking.
        PortalReadLock reading(Epoch());
        view->PrepareForGo(reportsPerDraw, Epoch()->BodiesInMassOrder());
    }
    Unlock();
}

void TrajectoryDisplay::ScreenChanged(BRect screenFrame, color_space space)
{
    if (view && Lock()) {
        view->ScreenChanged(screenFrame, space);
        Unlock();
    }
}

BPoint TrajectoryDisplay::DisplayCenter() const
{
    return view->Origin();
}

void TrajectoryDisplay::ClearLow()
{
    view->ClearLow();
}

void TrajectoryDisplay::MakeDiscDomains()
{
    view->MakeDiscDomains();
}

void TrajectoryDisplay::SetLastDisp()
{
    view->SetLastDisp();
}

void TrajectoryDisplay::DrawDiscs()
{
    // The view's DrawDiscs and EraseDiscs don't lock the bitmap themselves, because DisplayData
    // calls them with it already locked; a call from outside has to do it here.
    view->Bitmap()->Lock();
    view->DrawDiscs();
    view->Bitmap()->Unlock();
}

void TrajectoryDisplay::EraseDiscs(bool all)
{
    view->Bitmap()->Lock();
    view->EraseDiscs(all);
    view->Bitmap()->Unlock();
}
