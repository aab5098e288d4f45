#include "app/SimApp.h"

bool SimApp::HandleDocumentMessage(BMessage* message)
{
    switch (message->what) {
    case DEFAULT_RESPONSES_CODE:
        GetDefaultResponses(message);
        return true;
    case CLEAR_DEFAULT_RESPONSES_CODE:
        defaultResponses.Clear();
        return true;
    default:
        return false;
    }
}
