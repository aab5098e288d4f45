/*
 * Holds an item's state and turns a choice into a sent message. An item points to the menu it is
 * in and owns the submenu that hangs from it, while the submenu points back through its superitem;
 * these links carry enabling, marking and the search for a target window. Changes to the label,
 * state or shortcut end in Invalidate, which has the menu lay itself out again. Invoke sends a
 * stamped copy and leaves the stored message as it was.
 */
#include "platform/interface/menus/MenuItem.h"

#include "platform/app/Message.h"
#include "platform/interface/InterfaceDefs.h"
#include "platform/interface/Window.h"
#include "platform/interface/menus/Menu.h"
#include "platform/interface/text/Utf8.h"
#include "platform/kernel/OS.h"

#include <cctype>
#include <cstring>

BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers)
    : shortcut(shortcut)
    , modifiers(shortcut ? modifiers : 0)
{
    SetMessage(message);
    this->label = utf8::Valid(label, label ? (int32)std::strlen(label) : 0);
}

BMenuItem::BMenuItem(BMenu* submenu, BMessage* message)
    : submenu(submenu)
{
    SetMessage(message);
    if (submenu) {
        // The name is set first, so that a marked item's label can replace it. The link back to
        // this item must also be in place before ShowMarkedLabel is called.
        label = utf8::Valid(submenu->Name(), (int32)std::strlen(submenu->Name()));
        submenu->superitem = this;
        submenu->ShowMarkedLabel();
    }
}

BMenuItem::BMenuItem(BMessage* archive)
    : BArchivable(archive)
{
    const char* archived = nullptr;
    if (archive->FindString("_label", &archived) == B_OK)
        label = utf8::Valid(archived, (int32)std::strlen(archived));
    bool flag = false;
    if (archive->FindBool("_disabled", &flag) == B_OK)
        enabled = !flag;
    if (archive->FindBool("_marked", &flag) == B_OK)
        marked = flag;
    int32 key = 0, keyModifiers = 0;
    // Only 1 to 255 fits the character; for other numbers both the shortcut and the modifiers keep
    // their zero defaults.
    if (archive->FindInt32("_shortcut", &key) == B_OK && key > 0 && key < 256) {
        shortcut = (char)key;
        archive->FindInt32("_modifiers", &keyModifiers);
        modifiers = (uint32)keyModifiers;
    }
    BMessage message;
    // The item takes over its message, so it gets a heap copy rather than the local one.
    if (archive->FindMessage("_message", &message) == B_OK)
        SetMessage(new BMessage(message));
    BMessage menuArchive;
    if (archive->FindMessage("_submenu", &menuArchive) == B_OK) {
        // Only a menu may hang from an item, whatever the archive names.
        BArchivable* object = instantiate_object(&menuArchive);
        submenu = dynamic_cast<BMenu*>(object);
        if (submenu)
            submenu->superitem = this;
        else
            delete object;
    }
}

BMenuItem::~BMenuItem()
{
    // The item leaves its menu first, so that the menu keeps no pointer to it. The submenu's link
    // back is cleared before the delete, so that its destructor cannot reach a half-destroyed
    // item.
    if (super)
        super->RemoveItem(this);
    if (submenu) {
        submenu->superitem = nullptr;
        delete submenu;
    }
}

BArchivable* BMenuItem::Instantiate(BMessage* archive)
{
    return validate_instantiation(archive, "BMenuItem") ? new BMenuItem(archive) : nullptr;
}

ORVANE_REGISTER_ARCHIVABLE(BMenuItem)

status_t BMenuItem::Archive(BMessage* into, bool deep) const
{
    status_t result = BArchivable::Archive(into, deep);
    if (result == B_OK)
        result = into->AddString("_label", label.c_str());
    if (result == B_OK && !enabled)
        result = into->AddBool("_disabled", true);
    if (result == B_OK && marked)
        result = into->AddBool("_marked", true);
    if (result == B_OK && shortcut) {
        // Going through uint8 keeps characters above 127 positive: where char is signed, 0xE9
        // would otherwise be stored as -23 instead of 233 and be refused on reading.
        result = into->AddInt32("_shortcut", (int32)(uint8)shortcut);
        if (result == B_OK)
            result = into->AddInt32("_modifiers", (int32)modifiers);
    }
    if (result == B_OK && Message())
        result = into->AddMessage("_message", Message());
    if (result == B_OK && deep && submenu) {
        BMessage menuArchive;
        result = submenu->Archive(&menuArchive, true);
        if (result == B_OK)
            result = into->AddMessage("_submenu", &menuArchive);
    }
    if (result == B_OK)
        result = into->AddString("class", "BMenuItem");
    if (result == B_OK)
        into->what = 'ARCV';
    return result;
}

void BMenuItem::SetLabel(const char* newLabel)
{
    std::string valid = utf8::Valid(newLabel, newLabel ? (int32)std::strlen(newLabel) : 0);
    if (valid == label)
        return;
    label = valid;
    // A negative width marks the stored measurement as out of date.
    labelWidth = -1;
    Invalidate();
}

void BMenuItem::SetEnabled(bool on)
{
    if (enabled == on)
        return;
    enabled = on;
    // The submenu follows only when the item's own flag changes; a call that repeats the present
    // state returns before this.
    if (submenu)
        submenu->SetEnabled(on);
    Invalidate();
}

bool BMenuItem::IsEnabled() const
{
    return enabled && (super == nullptr || super->IsEnabled());
}

void BMenuItem::SetMarked(bool mark)
{
    // The menu hears of the mark before the flag changes, and its label is refreshed only after,
    // when FindMarked can see the new state. Clearing a mark refreshes the label only if no marked
    // item is left.
    if (mark && super)
        super->ItemMarked(this);
    if (marked != mark) {
        marked = mark;
        Invalidate();
    }
    // Marking again shows the label again, so that a renamed marked item reaches the bar.
    if (super && (mark || !super->FindMarked()))
        super->ShowMarkedLabel();
}

void BMenuItem::SetShortcut(char key, uint32 keyModifiers)
{
    shortcut = key;
    modifiers = key ? keyModifiers : 0;
    Invalidate();
}

char BMenuItem::Shortcut(uint32* keyModifiers) const
{
    if (keyModifiers)
        *keyModifiers = modifiers;
    return shortcut;
}

status_t BMenuItem::Invoke(BMessage* message)
{
    if (!IsEnabled())
        return B_ERROR;
    // The mark is set before the message is looked up, so choosing an item without a message still
    // marks it, although B_BAD_VALUE is returned.
    if (super && super->IsRadioMode())
        SetMarked(true);
    BMessage* given = message ? message : Message();
    if (given == nullptr)
        return B_BAD_VALUE;
    // A message passed in goes before the item's own. Either is copied, because adding the fields
    // to the original would pile up another set at each call.
    BMessage copy(*given);
    copy.AddInt64("when", system_time());
    copy.AddPointer("source", this);
    // An item outside a menu reports -1.
    copy.AddInt32("index", super ? super->IndexOf(this) : -1);
    if (Messenger().IsValid())
        return BInvoker::Invoke(&copy);
    BWindow* window = DefaultTargetWindow();
    if (window == nullptr)
        return B_BAD_VALUE;
    return BMessenger(window).SendMessage(&copy, HandlerForReply(), Timeout());
}

BWindow* BMenuItem::DefaultTargetWindow() const
{
    // Climbs from menu to supermenu up to the outermost one, whose window is the target. Null for
    // an item in no menu, or when that menu is in no window.
    BMenu* root = super;
    while (root && root->Supermenu())
        root = root->Supermenu();
    return root ? root->Window() : nullptr;
}

// A menu in a window is changed under that window's lock, which its own window's thread
// holds already and which another thread (a menu bar's, while the menu is open) takes.
void BMenuItem::Invalidate()
{
    if (super == nullptr)
        return;
    // A menu outside a window has no looper to lock and is changed directly. If locking fails, the
    // layout is left alone.
    if (super->Looper() == nullptr) {
        super->InvalidateLayout();
    } else if (super->LockLooper()) {
        super->InvalidateLayout();
        super->UnlockLooper();
    }
}

// The order is fixed whatever the bits: 's' with B_SHIFT_KEY gives "Ctrl+Shift+S". The cast to
// uint8 matters because toupper is undefined for negative values other than EOF.
std::string shortcut_text(char shortcut, uint32 modifiers)
{
    if (shortcut == 0)
        return std::string();
    std::string text = "Ctrl+";
    if (modifiers & B_SHIFT_KEY)
        text += "Shift+";
    if (modifiers & B_OPTION_KEY)
        text += "Alt+";
    text += (char)std::toupper((uint8)shortcut);
    return text;
}
