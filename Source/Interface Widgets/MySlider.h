#pragma once

// A slider that edits one model value through its factory, its positions mapped onto the
// value by a pair of functions (a logarithmic scale, for instance). The model follows the
// thumb at every move without undo steps; releasing the thumb records the whole drag as
// one undo step.

#include "Interface Widgets/LabeledSlider.h"
#include "commands/CommandFactory.h"
#include "commands/LCommand.h"

#include <algorithm>
#include <memory>

template <typename T>
class MySlider : public LabeledSlider {
public:
    using ToPosition = long (*)(T);
    using ToValue = T (*)(long);

    MySlider(const char* name, const char* label, const char* minLimitLabel, const char* maxLimitLabel,
        const char* leftText, const char* rightText, int32 minPosition, int32 maxPosition,
        std::unique_ptr<CommandFactory<T>> factory, ToPosition toPosition, ToValue toValue)
        : LabeledSlider(name, label, minLimitLabel, maxLimitLabel, leftText, rightText, nullptr, minPosition,
            maxPosition, B_BLOCK_THUMB, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP)
        , lastPosition(Value())
        , dragStartPosition(Value())
        , factory(std::move(factory))
        , toPosition(toPosition)
        , toValue(toValue)
    {
        SetHashMarks(B_HASH_MARKS_BOTTOM);
        SetNumSteps(10);
    }

    // Every move of the thumb: the model follows, outside the undo history.
    void SetValue(int32 position) override
    {
        LabeledSlider::SetValue(position);
        T last = toValue(lastPosition);
        if (toValue(Value()) != last)
            ExecuteCommand(last, false);
        lastPosition = Value();
    }

    // The thumb is let go: one undo step from where the drag began.
    status_t Invoke(BMessage* message = nullptr) override
    {
        T start = toValue(dragStartPosition);
        if (toValue(Value()) != start)
            ExecuteCommand(start, true);
        lastPosition = dragStartPosition = Value();
        return LabeledSlider::Invoke(message);
    }

    // Moves the thumb to the model's value without making a command.
    void Redisplay()
    {
        if (!factory)
            return;
        T value = factory->GetValue();
        if (value == toValue(Value()))
            return;
        int32 minimum, maximum;
        GetLimits(&minimum, &maximum);
        // A value beyond the ends shows at the nearest end; the model keeps it.
        auto position = (int32)std::clamp(toPosition(value), (long)minimum, (long)maximum);
        lastPosition = dragStartPosition = position;
        SetValue(position);
    }

    CommandFactory<T>* Factory() const { return factory.get(); }

private:
    void ExecuteCommand(T oldValue, bool undoable)
    {
        if (!factory)
            return;
        if (LCommand* command = factory->GetCommand(oldValue, toValue(Value()), undoable))
            command->Execute();
    }

    long lastPosition;
    long dragStartPosition;
    std::unique_ptr<CommandFactory<T>> factory;
    ToPosition toPosition;
    ToValue toValue;
};
