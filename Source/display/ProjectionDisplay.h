#pragma once

// The projection display (display type 1): positions drawn with one axis dropped, the
// direction the user sights along, and the other two scaled to pixels. Its Display menu
// changes the scale and the axis, through two small request windows, and erases the
// trails; a new axis or scale erases them too, since old trails would not match.

#include "display/ProjectionMapping.h"
#include "display/TrajectoryDisplay.h"

class AxisRequester;
class BMenuBar;
class BMenuItem;
class ScaleRequester;

inline constexpr uint32 REQUEST_SCALE = 'rqsc';
inline constexpr uint32 REQUEST_AXIS = 'rqax';
inline constexpr uint32 ERASE_WINDOW = 'eras';
inline constexpr uint32 CANCEL_SCALE = 'cnsc';
inline constexpr uint32 CANCEL_AXIS = 'cnax';
inline constexpr uint32 SET_SCALE = 'stsc';
inline constexpr uint32 SET_AXIS = 'stax';
inline constexpr uint32 SIMULATION_PAUSED = 'psar';
inline constexpr uint32 SIMULATION_GOING = 'gook';
inline constexpr uint32 SCALE_REFERENCE = 'strf';

// The scale's reference lengths.
enum : int32 {
    REF_SCREEN_WIDTH = 1,
    REF_SCREEN_HEIGHT = 2,
    REF_WINDOW_WIDTH = 3,
    REF_WINDOW_HEIGHT = 4,
    REF_ONE_PIXEL = 5,
};

class ProjectionDisplay : public TrajectoryDisplay {
public:
    ProjectionDisplay(BRect frame, const char* title, EpochPortal* portal, Calculator* calculator, BMessenger owner);

    // Adds the menu bar above the trajectories.
    status_t Init(const char* simulationName) override;
    void MessageReceived(BMessage* message) override;
    void FrameResized(float width, float height) override;
    void DispatchMessage(BMessage* message, BHandler* handler) override;
    void Quit() override;
    status_t MiniArchive(BMessage* into) const override;
    void Regenerate(BMessage* archive) override;

    BPoint Map(double x, double y, double z) const { return mapping.Map(x, y, z); }
    float DiscSize(double radius) const { return mapping.DiscSize(radius); }
    double Scale() const { return mapping.projection.scale; }
    int32 SupAxis() const { return mapping.projection.supAxis; }
    int32 RefTo() const { return refTo; }
    double Units() const { return units; }

    void RequestAxis();
    void RequestScale();
    // True when the request window was open: its place is kept and it is closed.
    bool CancelAxisRequest();
    bool CancelScaleRequest();
    // From the request windows' Use.
    void SetAxis(BMessage* message);
    void SetScale(BMessage* message);

    AxisRequester* OpenAxisRequester() const { return axisRequester; }
    ScaleRequester* OpenScaleRequester() const { return scaleRequester; }

private:
    void Pulse();
    void BuildMenuBar();
    // Puts a request window at its stored place, or at (40, 40) the first time.
    void Place(BWindow* requester, BPoint at);

    ProjectionMapping mapping { this };
    double units = 1.0;
    int32 refTo = REF_WINDOW_WIDTH;
    AxisRequester* axisRequester = nullptr;
    ScaleRequester* scaleRequester = nullptr;
    BMenuBar* menuBar = nullptr;
    BMenuItem* goItem = nullptr;
    BPoint axisAt { 16000, 16000 };
    BPoint scaleAt { 16000, 16000 };
    bool unitsChosen = false;
    bool frameResized = false;
};
