#pragma once

// Constants that the application object, its windows and the program's widgets share.

// APP_SIG and the document constants are in document/DocumentFile.h.

#include "platform/support/Rect.h"

// A post that fails is tried again after a pause, this many times in all.
inline constexpr int MAX_MESSAGE_ATTEMPTS = 100;

// Box layout, in pixels.
inline constexpr float BOX_BORDER_WIDTH = 4.0f;
inline constexpr float BOX_BORDER_HEIGHT = 4.0f;
inline constexpr float BOX_LABEL_SLACK = 11.0f;
inline constexpr float VERT_SPACE = 3.0f;
inline constexpr float HORI_SPACE = 3.0f;
inline constexpr float SMALL_VERT_SPACE = 2.0f;
// A preferred size that has not been worked out yet.
inline constexpr float INIT_PREF_W_H = -1.0f;

// Views and windows are made here, off every screen, and placed once their size is known.
inline constexpr BRect dummy_rect(16100, 16100, 16300, 16300);
