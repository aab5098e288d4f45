/*
 * Keeps a map from question to answer under one lock and turns it into a message and back. The
 * message holds two parallel fields, item i of one belonging to item i of the other. Reading a
 * message adds to the answers already held; it does not clear them first.
 */
#include "app/DefaultResponses.h"

uint32 DefaultResponses::DefaultResponse(int32 id) const
{
    BAutolock lock(locker);
    auto found = responses.find(id);
    return found == responses.end() ? 0 : found->second;
}

void DefaultResponses::GetDefaultResponses(const BMessage* message)
{
    BAutolock lock(locker);
    int32 id = 0;
    int32 code = 0;
    for (int32 i = 0;
         message->FindInt32(WINDOW_ID_FIELD, i, &id) == B_OK && message->FindInt32(DEFAULT_FIELD, i, &code) == B_OK;
         i++)
        responses[id] = uint32(code);
}

void DefaultResponses::Clear()
{
    BAutolock lock(locker);
    responses.clear();
}

bool DefaultResponses::IsEmpty() const
{
    BAutolock lock(locker);
    return responses.empty();
}

BMessage DefaultResponses::Archive() const
{
    BAutolock lock(locker);
    BMessage message(DEFAULT_RESPONSES_CODE);
    for (auto [id, code] : responses) {
        message.AddInt32(WINDOW_ID_FIELD, id);
        message.AddInt32(DEFAULT_FIELD, int32(code));
    }
    return message;
}
