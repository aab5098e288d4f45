/*
 * Stores a view's basic fields in a message and builds a view from one. The archive constructor
 * passes checked values to the ordinary constructor, then sets the colour, so a null archive gives
 * an empty frame and default settings.
 */
#include "platform/interface/View.h"

#include "platform/app/Message.h"

#include <cmath>

namespace {

// Archives come from files: a frame that no screen could hold stands for an empty one.
constexpr float MAX_COORDINATE = 1e6f;

BRect ArchivedFrame(const BMessage* archive)
{
    BRect frame(0, 0, 0, 0);
    if (archive == nullptr || archive->FindRect("_frame", &frame) != B_OK)
        return BRect(0, 0, 0, 0);
    // NaN and infinity fail the first test. One bad side discards the whole frame, not just that
    // side.
    for (float side : { frame.left, frame.top, frame.right, frame.bottom })
        if (!std::isfinite(side) || std::fabs(side) > MAX_COORDINATE)
            return BRect(0, 0, 0, 0);
    // An inverted frame keeps its left top corner: (10, 20, 5, 40) becomes (10, 20, 10, 20).
    return frame.IsValid() ? frame : BRect(frame.left, frame.top, frame.left, frame.top);
}

const char* ArchivedName(const BMessage* archive)
{
    const char* name = nullptr;
    if (archive)
        archive->FindString("_name", &name);
    return name;
}

uint32 ArchivedInt(const BMessage* archive, const char* field, uint32 fallback)
{
    int32 value = (int32)fallback;
    if (archive)
        archive->FindInt32(field, &value);
    return (uint32)value;
}

} // namespace

BView::BView(BMessage* archive)
    : BView(ArchivedFrame(archive), ArchivedName(archive),
        ArchivedInt(archive, "_resize_mode", B_FOLLOW_LEFT | B_FOLLOW_TOP), ArchivedInt(archive, "_flags", 0))
{
    // The size is compared before the bytes are read as a colour, so shorter data is never read
    // past its end.
    const void* data = nullptr;
    ssize_t size = 0;
    if (archive && archive->FindData("_color", B_RGB_COLOR_TYPE, &data, &size) == B_OK
        && size == (ssize_t)sizeof(rgb_color))
        SetViewColor(*static_cast<const rgb_color*>(data));
}

status_t BView::Archive(BMessage* into, bool deep) const
{
    // Each step runs only if those before it succeeded. The first error is returned, and the
    // message then keeps the fields already added but not the new what code.
    status_t result = BHandler::Archive(into, deep);
    if (result == B_OK)
        result = into->AddString("_name", Name());
    if (result == B_OK)
        result = into->AddRect("_frame", frame);
    if (result == B_OK)
        result = into->AddInt32("_resize_mode", (int32)resizingMode);
    if (result == B_OK)
        result = into->AddInt32("_flags", (int32)flags);
    if (result == B_OK)
        result = into->AddData("_color", B_RGB_COLOR_TYPE, &viewColor, sizeof(viewColor));
    if (result == B_OK)
        result = into->AddString("class", "BView");
    if (result == B_OK)
        into->what = 'ARCV';
    return result;
}
