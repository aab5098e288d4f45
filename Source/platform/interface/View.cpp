/*
 * Keeps the tree of views and carries the host and window through it. AddChild links a view and,
 * when the parent is attached, attaches the whole subtree; RemoveChild undoes this in reverse.
 * Attaching sets every pointer before the first hook runs, and detaching runs the hooks before the
 * first pointer is cleared, so hooks can use the window and the views around them. The parent owns
 * its children until they are removed.
 */
#include "platform/interface/View.h"

#include "platform/interface/ViewHost.h"
#include "platform/interface/ViewState.h"
#include "platform/interface/Window.h"
#include "platform/kernel/OS.h"

#include <algorithm>
#include <cstring>

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BHandler(name)
    , frame(frame)
    , resizingMode(resizingMode)
    , flags(flags)
    , viewColor(ui_color(B_PANEL_BACKGROUND_COLOR))
    , state(std::make_unique<ViewState>())
{
}

BView::~BView()
{
    if (parent) {
        debugger("BView: a view is deleted while it still has a parent");
        parent->RemoveChild(this);
    }
    for (BView* child : children) {
        // Clearing the parent first keeps the child's destructor from calling RemoveChild, which
        // would change the vector during this loop.
        child->parent = nullptr;
        delete child;
    }
}

void BView::AddChild(BView* child, BView* before)
{
    if (child == nullptr || child == this)
        return;
    if (child->parent) {
        debugger("BView::AddChild: the view already has a parent");
        return;
    }
    // A null or unknown sibling is not found, so the search gives the end and the child goes last.
    auto at = std::find(children.begin(), children.end(), before);
    children.insert(at, child);
    child->parent = this;
    if (host) {
        host->BumpGeneration();
        child->AttachToHost(host, window);
        child->Invalidate();
    }
}

bool BView::RemoveChild(BView* child)
{
    auto at = std::find(children.begin(), children.end(), child);
    if (child == nullptr || at == children.end())
        return false;
    if (host) {
        // The area must be invalidated while the child still has its host and its place in the
        // tree.
        child->Invalidate();
        child->DetachFromHost();
    }
    children.erase(at);
    child->parent = nullptr;
    if (host)
        host->BumpGeneration();
    return true;
}

bool BView::RemoveSelf()
{
    return parent ? parent->RemoveChild(this) : false;
}

BView* BView::ChildAt(int32 index) const
{
    if (index < 0 || index >= (int32)children.size())
        return nullptr;
    return children[(size_t)index];
}

BView* BView::NextSibling() const
{
    if (parent == nullptr)
        return nullptr;
    auto& siblings = parent->children;
    auto at = std::find(siblings.begin(), siblings.end(), this);
    return (at == siblings.end() || at + 1 == siblings.end()) ? nullptr : *(at + 1);
}

BView* BView::PreviousSibling() const
{
    if (parent == nullptr)
        return nullptr;
    auto& siblings = parent->children;
    auto at = std::find(siblings.begin(), siblings.end(), this);
    return (at == siblings.end() || at == siblings.begin()) ? nullptr : *(at - 1);
}

BView* BView::FindView(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    if (std::strcmp(Name(), name) == 0)
        return const_cast<BView*>(this);
    for (BView* child : children)
        if (BView* found = child->FindView(name))
            return found;
    return nullptr;
}

BWindow* BView::Window() const
{
    return window;
}

void BView::AttachToHost(ViewHost* newHost, BWindow* newWindow)
{
    // A stack replaces recursion. Children are pushed last to first, so they come off in order and
    // the handlers are added parent first, then child by child.
    std::vector<BView*> pending = { this };
    while (!pending.empty()) {
        BView* view = pending.back();
        pending.pop_back();
        view->host = newHost;
        view->window = newWindow;
        if (newWindow)
            newWindow->AddHandler(view);
        for (auto it = view->children.rbegin(); it != view->children.rend(); ++it)
            pending.push_back(*it);
    }
    AttachHooks();
}

// AttachedToWindow runs from the parent down, AllAttached only once the children are done. The
// index stays usable if a hook adds a child and the vector moves its storage; an iterator would
// not.
void BView::AttachHooks()
{
    AttachedToWindow();
    for (size_t i = 0; i < children.size(); i++)
        children[i]->AttachHooks();
    AllAttached();
}

void BView::DetachHooks()
{
    DetachedFromWindow();
    for (size_t i = 0; i < children.size(); i++)
        children[i]->DetachHooks();
    AllDetached();
}

void BView::DetachFromHost()
{
    if (host == nullptr)
        return;
    DetachHooks();
    std::vector<BView*> pending = { this };
    while (!pending.empty()) {
        BView* view = pending.back();
        pending.pop_back();
        if (view->window) {
            // The window hears of each view before its pointers are cleared.
            view->window->ViewDetaching(view);
            view->window->RemoveHandler(view);
        }
        view->host = nullptr;
        view->window = nullptr;
        // Lines still waiting in an open line array are dropped, not drawn.
        view->lineArray.clear();
        view->inLineArray = false;
        for (BView* child : view->children)
            pending.push_back(child);
    }
}

void BView::MessageReceived(BMessage* message)
{
    BHandler::MessageReceived(message);
}

void BView::GetPreferredSize(float* width, float* height)
{
    if (width)
        *width = frame.Width();
    if (height)
        *height = frame.Height();
}

void BView::ResizeToPreferred()
{
    // Starting from the current size means an override that sets only one of the two leaves the
    // other as it was.
    float width = frame.Width(), height = frame.Height();
    GetPreferredSize(&width, &height);
    ResizeTo(width, height);
}

void BView::SetFlags(uint32 newFlags)
{
    flags = newFlags;
    if (host)
        host->BumpGeneration();
}
