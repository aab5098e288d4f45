#pragma once

// A display window that shows the bodies with their trails through one trajectory view in
// a scroll view, and passes the display's work on to it. How positions become points
// comes from the mapping its subclass gives.

#include "display/Display.h"

class BScrollView;
class TrajectoryMapping;
class TrajectoryView;

class TrajectoryDisplay : public Display {
public:
    // The mapping outlives the display.
    TrajectoryDisplay(BRect frame, const char* title, EpochPortal* portal, Calculator* calculator, BMessenger owner,
        TrajectoryMapping* mapping);

    status_t Init(const char* simulationName) override;
    // Calculation thread.
    void ReadData(long reports, double* times, double* positions, double* velocities) override;
    // Drawing thread.
    void DisplayData() override;
    void Redisplay(long flags) override;
    void PrepareForGo(long reportsPerDraw) override;
    void ScreenChanged(BRect screenFrame, color_space space) override;

    // The world origin in the view's coordinates.
    BPoint DisplayCenter() const;
    BScrollView* ScrollView() const { return scrollView; }
    TrajectoryView* View() const { return view; }
    void ClearLow();
    void MakeDiscDomains();
    void SetLastDisp();
    void DrawDiscs();
    void EraseDiscs(bool all);

protected:
    // The view over the frame, less room for the scroll bars, inside its scroll view.
    void MakeSmartScrollView(BRect frame);

private:
    TrajectoryMapping* mapping;
    TrajectoryView* view = nullptr;
    BScrollView* scrollView = nullptr;
};
