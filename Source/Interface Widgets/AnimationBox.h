#pragma once

// The two settings of the animation window, one above the other: how long a trail's line
// pieces may be (1 to 30 pixels, linear), and how often the displays are updated (1 to 100
// times a second, logarithmic). Both edit the calculator through their factories.

#include "Interface Widgets/ArrangedBox.h"
#include "commands/CommandFactory.h"

#include <memory>

class LogIntBox;

class AnimationBox : public ArrangedBox {
public:
    AnimationBox(
        std::unique_ptr<CommandFactory<long>> segmentFactory, std::unique_ptr<CommandFactory<long>> updatesFactory);

    void AllAttached() override;

    // Slider positions and the values they stand for.
    static long ValueFromLength(long length);
    static long LengthFromValue(long position);
    static long ValueFromUpdates(long updates);
    static long UpdatesFromValue(long position);

    bool CommitChanges();
    void Redisplay();
    void SetEnabled(bool enabled);
    LogIntBox* TrailBox() const { return trailBox; }
    LogIntBox* FrequencyBox() const { return frequencyBox; }

private:
    void Arrange();

    LogIntBox* trailBox;
    LogIntBox* frequencyBox;
};
