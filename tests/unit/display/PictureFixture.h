#pragma once

// A trajectory view drawn into a bitmap that stands in for the screen, at one pixel per
// metre about the middle of a 200 × 150 picture, and bodies to feed it.

#include "display/ProjectionMapping.h"
#include "display/TrajectoryView.h"
#include "model/Body.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

inline constexpr rgb_color BLACK = make_color(0, 0, 0);

inline uint32 PixelAt(const BBitmap* bitmap, int32 x, int32 y)
{
    return reinterpret_cast<const uint32*>(static_cast<const uint8*>(bitmap->Bits()) + y * bitmap->BytesPerRow())[x]
        & 0xffffff;
}

inline uint32 Rgb(rgb_color c)
{
    return uint32(c.red) << 16 | uint32(c.green) << 8 | c.blue;
}

class Picture : public ::testing::Test {
protected:
    Picture()
    {
        mapping.projection.scale = 1;
        view = new TrajectoryView(screen.Bounds(), "Trajectories", B_FOLLOW_NONE,
            realloc_flags(REFIT_AT_PULSE, BITMAP_COVERS_VIEW), &mapping);
        mapping.SetView(view);
        screen.AddChild(view);
        screen.Lock();
        view->SetViewColor(BLACK);
        view->SetLowColor(BLACK);
        view->ClearLow();
    }
    ~Picture() override { screen.Unlock(); }

    Body* AddBody(ThreeVector at, rgb_color trail, rgb_color disc, double radius = 0)
    {
        owned.push_back(std::make_unique<Body>("b", static_cast<long long>(owned.size()), trail, disc, -1));
        Body* body = owned.back().get();
        body->SetPosition(at);
        body->SetRadius(radius);
        bodies.push_back(body);
        return body;
    }

    // One batch: report k holds every body's position at k.
    void Batch(const std::vector<std::vector<ThreeVector>>& reports)
    {
        std::vector<double> r;
        for (const auto& report : reports) {
            EXPECT_EQ(report.size(), bodies.size()) << "a report holds every body";
            for (const ThreeVector& p : report) {
                r.push_back(p.x);
                r.push_back(p.y);
                r.push_back(p.z);
            }
        }
        view->ReadPositions(long(reports.size()), r.data());
        view->DisplayData();
    }

    // What the trails left, and what the screen shows.
    uint32 Trail(int32 x, int32 y) const { return PixelAt(view->Bitmap(), x, y); }
    uint32 Shown(int32 x, int32 y) const { return PixelAt(&screen, x, y); }

    BBitmap screen { BRect(0, 0, 199, 149), B_RGB32, true };
    ProjectionMapping mapping;
    TrajectoryView* view;
    std::vector<std::unique_ptr<Body>> owned;
    std::vector<Body*> bodies;
};
