#pragma once

// A view's drawing state: what PushState saves and PopState brings back.

#include "platform/interface/Font.h"
#include "platform/interface/Region.h"
#include "platform/support/GraphicsDefs.h"

#include <optional>

struct ViewState {
    rgb_color high = make_color(0, 0, 0);
    rgb_color low = make_color(255, 255, 255);
    float penSize = 1.0f;
    drawing_mode mode = B_OP_COPY;
    source_alpha alphaSource = B_PIXEL_ALPHA;
    alpha_function alphaFunction = B_ALPHA_OVERLAY;
    BFont font;
    BPoint pen;
    // In view coordinates; none means no limit of the view's own.
    std::optional<BRegion> clip;
};
