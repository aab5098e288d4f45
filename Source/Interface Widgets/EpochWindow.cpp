/*
 * Builds the epoch list window and carries model changes from any thread to its list. Changed
 * gathers flags in pendingChanges and posts one REDISPLAY; the window's thread then takes all the
 * flags at once and Redisplay updates the tree rows, the current mark, the names and the time, in
 * that order. Calls that arrive from outside the window's thread lock the window before touching
 * the list.
 */
#include "Interface Widgets/EpochWindow.h"

#include "Interface Widgets/EpochListItem.h"
#include "Interface Widgets/EpochListView.h"
#include "Interface Widgets/WindowTitle.h"
#include "app/SimApp.h"
#include "commands/PortalReadLock.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"
#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/columnlist/CLVContainerView.h"
#include "platform/interface/Font.h"
#include "platform/interface/WindowPlacement.h"
#include "platform/interface/menus/Menu.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuItem.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float MOST_SIZE = 16383;
// The rows the window shows when it is first made.
constexpr float FIRST_ROWS = 10;
// Long enough for the window's thread to finish what it draws; a thread that does not let
// go by then is itself waiting, and an edit is better left open than the two of them stuck.
constexpr bigtime_t COMMIT_LOCK_TIMEOUT = 100000;
// In microseconds, which makes ten pulses a second.
constexpr bigtime_t PULSE_RATE = 100000;

} // namespace

EpochWindow::EpochWindow(BLooper* owner, EpochPortal* portal, const UnitTables* units)
    : SubWindow(BRect(0, 0, 299, 199), "Epoch List Window", B_TITLED_WINDOW, B_ASYNCHRONOUS_CONTROLS, BMessenger(owner))
    , portal(portal)
{
    auto* menuBar = new BMenuBar(Bounds(), "Main Menu Bar");
    auto* menu = new BMenu(interface_label_or(3000));
    menu->AddItem(new BMenuItem(interface_label_or(3001), new BMessage(DELETE_EPOCH)));
    menuBar->AddItem(menu);
    AddChild(menuBar);
    // A rectangle's height is bottom minus top, so a bar from 0 to 19 has height 19 but covers 20
    // pixel rows.
    float barHeight = menuBar->Frame().Height() + 1;

    CLVContainerView* container = nullptr;
    BRect listFrame = Bounds();
    listFrame.top = barHeight;
    // The list hands back the container made around it, and that container is what joins the
    // window.
    list = new EpochListView(listFrame, BMessenger(owner), portal, units, &container);
    AddChild(container);

    font_height fh;
    be_plain_font->GetHeight(&fh);
    float rowHeight = std::ceil(fh.ascent + fh.descent + fh.leading);
    list->ColumnAt(EpochListItem::MARK_COLUMN)->SetWidth(rowHeight);

    float minWidth = title_width(Title());
    SetSizeLimits(minWidth, MOST_SIZE, 1, MOST_SIZE);
    ResizeTo(minWidth, FIRST_ROWS * rowHeight + barHeight);
    SetPulseRate(PULSE_RATE);
    // Comes last, because a notice may arrive at once and its redisplay needs the finished list.
    portal->AddObserver(this);
}

void EpochWindow::Quit()
{
    // Must come first: the base Quit destroys the window, and a later notice would reach a dead
    // observer.
    portal->RemoveObserver(this);
    SubWindow::Quit();
}

bool EpochWindow::QuitRequested()
{
    // Hide calls are counted, so a second one would need a second Show to undo it.
    if (!IsHidden())
        Hide();
    return false;
}

void EpochWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
    if (message->what == B_MOUSE_DOWN && !IsActive())
        Activate();
    if (message->what == B_KEY_DOWN && list->Editing()) {
        const char* bytes = nullptr;
        // Matches Escape alone, not a longer key sequence that begins with it. Returning here
        // keeps the key from the text field.
        if (message->FindString("bytes", &bytes) == B_OK && bytes && bytes[0] == B_ESCAPE && bytes[1] == '\0') {
            list->EndSetEpochName();
            list->MakeFocus(true);
            return;
        }
    }
    SubWindow::DispatchMessage(message, handler);
}

void EpochWindow::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case NEW_SIM_NAME: {
        const char* name = nullptr;
        if (message->FindString("New Sim Name", &name) == B_OK)
            NewSimName(name);
        break;
    }
    case DELETE_EPOCH:
        list->DeleteSelected();
        break;
    case REDISPLAY:
        // Reads and clears in one step, so a flag set afterwards finds zero and posts its own
        // message.
        Redisplay(pendingChanges.exchange(0));
        break;
    default:
        SubWindow::MessageReceived(message);
    }
}

void EpochWindow::NewSimName(const char* name)
{
    SetTitleWidening(this, interface_label_or(1514), name);
}

void EpochWindow::Changed(long flags)
{
    // Only the notice that finds no flags waiting posts. A second one before the redisplay just
    // adds its flags to the message already under way.
    if (pendingChanges.fetch_or(flags) == 0)
        PostMessage(REDISPLAY);
}

// False means either that the lock was not had in time or that the list did not commit.
bool EpochWindow::CommitChanges()
{
    if (LockWithTimeout(COMMIT_LOCK_TIMEOUT) != B_OK)
        return false;
    bool committed = list->CommitChanges();
    Unlock();
    return committed;
}

void EpochWindow::Redisplay(long flags)
{
    bool treeChanged = (flags & (EPOCH_REMOVED | EPOCH_ADDED)) != 0;
    // Rows first, so that the focus epoch already has its row when the mark is set. New rows come
    // without the mark, so a changed tree also calls for SetCurrent.
    if (treeChanged)
        list->SetListFrom();
    AbEpoch* focus;
    {
        // Needed only to fetch the pointer; the list afterwards compares it with its rows' epochs
        // and takes its own lock to read times.
        PortalReadLock lock(portal);
        focus = portal->FocusEpoch();
    }
    if (treeChanged || (flags & FOCUS_EPOCH_CHANGED))
        list->SetCurrent(focus);
    if (flags & EPOCH_NAMES_CHANGED)
        list->ReadNames();
    if (flags & TIME_CHANGED)
        list->ReadTime(focus);
}

EpochListItem* EpochWindow::ItemAt(int32 index)
{
    if (!Lock())
        return nullptr;
    // The list keeps ownership, and the item lasts only until its row is removed or rebuilt.
    EpochListItem* item = list->LiveRowItem(index);
    Unlock();
    return item;
}

void EpochWindow::SetEnabled(bool enabled)
{
    if (!Lock())
        return;
    list->SetEnabled(enabled);
    Unlock();
}
