#pragma once

// The golden-image fixture: draws a scene in a window of the headless server and compares
// the window's pixels with tests/golden/images/<scene>.png within a small tolerance, so
// that font rendering or antialiasing that moves by a shade does not fail, while a wrong
// shape, place or colour does. Every golden test program of the kit uses it.
//
// To rewrite the stored images on purpose, after a change meant to alter the drawing:
//     ORVANE_UPDATE_GOLDENS=1 ctest -R golden
// then look at the new files before committing them.

#include "platform/interface/Bitmap.h"
#include "platform/interface/View.h"
#include "platform/interface/Window.h"
#include "platform/server/headless/InputRobot.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace golden {

constexpr int32 WIDTH = 240;
constexpr int32 HEIGHT = 160;

// The folder is relative to the source tree.
inline std::string ImagePath(const std::string& name, const std::string& folder = "tests/golden/images")
{
    const char* source = std::getenv("ORVANE_SOURCE_DIR");
    return std::string(source ? source : ".") + "/" + folder + "/" + name + ".png";
}

inline bool UpdateWanted()
{
    const char* update = std::getenv("ORVANE_UPDATE_GOLDENS");
    return update && *update && *update != '0';
}

class SceneView : public BView {
public:
    SceneView(BRect frame, std::function<void(BView*)> paint)
        : BView(frame, "scene", B_FOLLOW_ALL, B_WILL_DRAW)
        , paint(std::move(paint))
    {
        SetViewColor(255, 255, 255);
    }
    void Draw(BRect) override { paint(this); }

private:
    std::function<void(BView*)> paint;
};

class Golden : public ::testing::Test {
protected:
    Golden() { set_window_server(&server); }
    ~Golden() override { set_window_server(nullptr); }

    // Builds the window's views (the scene view is given), shows it and compares.
    void Check(const std::string& name, const std::function<void(BView*)>& paint,
        const std::function<void(BWindow*, BView*)>& build = nullptr)
    {
        auto* window = new BWindow(sceneFrame, name.c_str(), B_TITLED_WINDOW, 0);
        auto* scene = new SceneView(window->Bounds(), paint);
        window->AddChild(scene);
        if (build)
            build(window, scene);
        window->Show();
        ASSERT_TRUE(InputRobot::WaitIdle(window));
        std::vector<uint32> pixels;
        int32 width = 0, height = 0;
        ASSERT_TRUE(server.WindowPixels(window->ServerId(), &pixels, &width, &height));
        window->Lock();
        window->Quit();
        Compare(name, pixels, width, height);
    }

    void Compare(const std::string& name, const std::vector<uint32>& pixels, int32 width, int32 height)
    {
        std::string path = ImagePath(name, imageFolder);
        if (UpdateWanted()) {
            ASSERT_EQ(write_png(path.c_str(), pixels, width, height), B_OK) << path;
            return;
        }
        cairo_surface_t* stored = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(stored), CAIRO_STATUS_SUCCESS)
            << path << " is missing or unreadable; ORVANE_UPDATE_GOLDENS=1 writes it";
        ASSERT_EQ(cairo_image_surface_get_width(stored), width);
        ASSERT_EQ(cairo_image_surface_get_height(stored), height);
        cairo_surface_flush(stored);
        const uint8* data = cairo_image_surface_get_data(stored);
        int32 stride = cairo_image_surface_get_stride(stored);
        int64_t total = 0;
        int32 far = 0;
        for (int32 y = 0; y < height; y++)
            for (int32 x = 0; x < width; x++) {
                uint32 want = reinterpret_cast<const uint32*>(data + y * stride)[x];
                uint32 got = pixels[(size_t)y * (size_t)width + (size_t)x];
                int32 worst = 0;
                for (int shift = 0; shift < 24; shift += 8)
                    worst = std::max(worst, std::abs((int32)((want >> shift) & 0xff) - (int32)((got >> shift) & 0xff)));
                total += worst;
                if (worst > 48)
                    far++;
            }
        cairo_surface_destroy(stored);
        double mean = (double)total / (width * height);
        // A shade here and there passes; a shape in another place does not.
        EXPECT_LE(mean, 1.5) << name;
        EXPECT_LE(far, width * height / 500) << name;
        if (HasFailure()) {
            std::string got = std::string(::testing::TempDir()) + "golden-" + name + ".png";
            write_png(got.c_str(), pixels, width, height);
            ADD_FAILURE() << "the drawing is in " << got;
        }
    }

    HeadlessServer server { { BRect(0, 0, 799, 599) } };
    // A golden program of its own may keep its images elsewhere and draw larger scenes.
    std::string imageFolder = "tests/golden/images";
    BRect sceneFrame = BRect(0, 0, WIDTH - 1, HEIGHT - 1);
};

} // namespace golden
