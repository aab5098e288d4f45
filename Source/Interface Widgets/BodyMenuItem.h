#pragma once

// A menu item that names a body or system; its message carries the system's ID as
// "Body ID".

#include "platform/interface/menus/MenuItem.h"

class BHandler;
class MassSystem;

class BodyMenuItem : public BMenuItem {
public:
    BodyMenuItem(const MassSystem* system, BHandler* target, uint32 what);

    long long BodyID() const { return bodyID; }

private:
    long long bodyID;
};
