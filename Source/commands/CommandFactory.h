#pragma once

// What an edit control holds for the one value it edits: it shows GetValue() and, when
// the user changes the value, executes the command that GetCommand returns, unless that
// is null. A command returned is a LockingCommand made with the undoable flag given; the
// caller executes it once and forgets it (see LockingCommand).
//
// A discrete edit uses the single-value form with true. A continuous one (a slider drag)
// uses the two-value form with the previous and the current value and false for every
// step, and on release with the value at the start of the drag, the final value and true:
// the whole drag becomes one undo step.

#include <memory>

class LCommand;

template <typename T>
class CommandFactory {
public:
    CommandFactory() = default;
    virtual ~CommandFactory() = default;
    CommandFactory& operator=(const CommandFactory&) = delete;

    virtual LCommand* GetCommand(T newValue, bool undoable) = 0;
    // Null when the two values are the same, for every factory but the calculator's.
    virtual LCommand* GetCommand(T oldValue, T newValue, bool undoable) = 0;
    virtual T GetValue() const = 0;
    // A factory of the same kind bound to the same things, for a second editing part.
    virtual std::unique_ptr<CommandFactory<T>> Copy() const = 0;

protected:
    CommandFactory(const CommandFactory&) = default;
};
