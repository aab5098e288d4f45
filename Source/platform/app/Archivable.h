#pragma once

// Archiving: an object stores itself into a message and is rebuilt from it. Classes are
// found only in a registry of our own classes; a message can never make us load code.

#include "platform/support/SupportDefs.h"

class BMessage;

class BArchivable {
public:
    BArchivable() = default;
    explicit BArchivable(BMessage* from) { }
    virtual ~BArchivable() = default;

    // A derived class first calls its base's Archive, then adds its own fields, then the
    // string field "class" with its own class name, and sets the code to 'ARCV'.
    virtual status_t Archive(BMessage* into, bool deep = true) const;
    static BArchivable* Instantiate(BMessage* from) { return nullptr; }
};

using instantiation_func = BArchivable* (*)(BMessage* from);

// True when one of the message's "class" items names the class.
bool validate_instantiation(BMessage* from, const char* className);

// A class's Instantiate when a constructor rebuilds it from its archive: the object, only
// when the archive names the class.
template <typename T>
T* instantiate_named(BMessage* from, const char* className)
{
    return validate_instantiation(from, className) ? new T(from) : nullptr;
}

// Ends a class's Archive once its fields are in: after them the string field "class" with
// its name, and the code 'ARCV'. After a failure it adds nothing and passes the status on.
status_t archive_class_name(BMessage* into, status_t status, const char* className);

// Builds an object of the most derived class that the "class" items name (the last item
// naming a registered class), or returns null: no field, no registered class, or the
// class's Instantiate refused.
BArchivable* instantiate_object(BMessage* from);

// The registry of classes that instantiate_object may build.
status_t register_archivable_class(const char* className, instantiation_func func);
instantiation_func find_instantiation_func(const char* className);

// Registers a class from its file at start-up: ORVANE_REGISTER_ARCHIVABLE(Body).
#define ORVANE_REGISTER_ARCHIVABLE(Class)                                                                              \
    namespace {                                                                                                        \
        [[maybe_unused]] const bool registered_##Class = register_archivable_class(#Class, [](BMessage* from) {        \
            return static_cast<BArchivable*>(Class::Instantiate(from));                                                \
        }) == B_OK;                                                                                                    \
    }

// Defines the Instantiate of a class that a constructor rebuilds from its archive (the
// object, only when the archive names the class) and registers the class:
// ORVANE_ARCHIVABLE_FROM_CONSTRUCTOR(UnitMenu).
#define ORVANE_ARCHIVABLE_FROM_CONSTRUCTOR(Class)                                                                      \
    BArchivable* Class::Instantiate(BMessage* from)                                                                    \
    {                                                                                                                  \
        return instantiate_named<Class>(from, #Class);                                                                 \
    }                                                                                                                  \
    ORVANE_REGISTER_ARCHIVABLE(Class)
