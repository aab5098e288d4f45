#pragma once

// The auxiliary windows' titles: a label followed by a name. The window is never narrower
// than its title, so that the name can always be read.

class BWindow;

// Sets the title to prefix (may be null) then name, widening the window's least width, and
// the window, to the title's width. The window must be locked.
void SetTitleWidening(BWindow* window, const char* prefix, const char* name);
