#pragma once

// The answers the user asked the program to give without asking again: for a message
// window's ID, the code of the button it would have pressed. The application's thread
// changes them; simulation windows read them from their own threads, so every call takes
// the object's own lock and none holds it while anything else runs.

#include "platform/app/Message.h"
#include "platform/support/Locker.h"

#include <map>

inline constexpr uint32 DEFAULT_RESPONSES_CODE = 'sdmr';
inline constexpr uint32 CLEAR_DEFAULT_RESPONSES_CODE = 'cdmr';
inline constexpr const char* WINDOW_ID_FIELD = "Window ID";
inline constexpr const char* DEFAULT_FIELD = "Default";

class DefaultResponses {
public:
    // The stored code for the question, 0 when there is none.
    uint32 DefaultResponse(int32 id) const;

    // Takes each pair of "Window ID" and "Default" items, up to the shorter field; a later
    // answer for an ID replaces an earlier one.
    void GetDefaultResponses(const BMessage* message);
    void Clear();
    bool IsEmpty() const;

    // A message 'sdmr' with the pairs in ascending order of ID.
    BMessage Archive() const;

private:
    mutable BLocker locker { "Default responses" };
    std::map<int32, uint32> responses;
};
