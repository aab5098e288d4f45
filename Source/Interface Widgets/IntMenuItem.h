#pragma once

// A menu item that stands for an integer and sets it through a command factory when
// chosen: the order menu's "2", "3" and "4".

#include "commands/CommandFactory.h"
#include "platform/interface/menus/MenuItem.h"

#include <memory>

class IntMenuItem : public BMenuItem {
public:
    // Takes over the factory (null for none).
    IntMenuItem(const char* label, CommandFactory<long>* factory, long value, BMessage* message, char shortcut = 0,
        uint32 modifiers = 0);

    // Sends as any item does, then executes the factory's command for the value.
    status_t Invoke(BMessage* message = nullptr) override;

    long Value() const { return value; }
    CommandFactory<long>* Factory() const { return factory.get(); }

private:
    std::unique_ptr<CommandFactory<long>> factory;
    long value;
};
