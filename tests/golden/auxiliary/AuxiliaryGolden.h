#pragma once

// The golden fixture for whole windows: a window is shown (unless it is already),
// compared with tests/golden/auxiliary/images/<scene>.png, and quit.

#include "GoldenFixture.h"

class AuxiliaryGolden : public golden::Golden {
protected:
    AuxiliaryGolden() { imageFolder = "tests/golden/auxiliary/images"; }

    void CheckWindow(const std::string& name, BWindow* window)
    {
        if (window->IsHidden())
            window->Show();
        ASSERT_TRUE(InputRobot::WaitIdle(window));
        std::vector<uint32> pixels;
        int32 width = 0, height = 0;
        bool captured = server.WindowPixels(window->ServerId(), &pixels, &width, &height);
        window->Lock();
        window->Quit();
        ASSERT_TRUE(captured);
        Compare(name, pixels, width, height);
    }
};
