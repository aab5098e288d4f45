#pragma once

// Small builders of bodies and composites for the model's tests.

#include "model/Body.h"
#include "model/CompositeSystem.h"
#include "platform/app/Message.h"
#include "support/TestBodies.h"

#include <memory>
#include <string>
#include <vector>

inline std::unique_ptr<CompositeSystem> NewRoot()
{
    return std::make_unique<CompositeSystem>(
        "Root system", ROOT_SYSTEM_ID, rgb_color { 0, 0, 0, 255 }, rgb_color { 0, 0, 0, 255 }, ORIGIN_SYSTEM_ID);
}

inline CompositeSystem* NewComposite(long long id)
{
    return new CompositeSystem("c", id, { 7, 8, 9, 255 }, { 10, 11, 12, 255 }, ORIGIN_SYSTEM_ID);
}

// The names of a message's fields, in the order they were first added.
inline std::vector<std::string> FieldNames(const BMessage& message)
{
    std::vector<std::string> names;
    const char* name = nullptr;
    type_code type = 0;
    for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type) == B_OK; i++)
        names.push_back(name);
    return names;
}
