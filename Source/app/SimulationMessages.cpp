// The messages other windows and threads send a simulation window. A message that lacks a
// field its handler needs is ignored.

#include "app/Simulation.h"

#include "Interface Widgets/AnimationWindow.h"
#include "Interface Widgets/EpochWindow.h"
#include "Interface Widgets/TrailDiscWindow.h"

#include "engine/TaylorCalculator.h"

#include "model/EpochPortal.h"
#include "model/MassSystem.h"
#include "platform/app/AppDefs.h"

namespace {

// Answers the sender with the message it put in "Reply", when it put one there.
void AnswerReply(BMessage* message)
{
    BMessage reply;
    // The sender packs its own message inside the request and gets it back as the answer. Handlers
    // call this after their work, so the answer tells the sender that the pause or rest has
    // already been asked for.
    if (message->FindMessage(REPLY, &reply) == B_OK)
        message->SendReply(&reply);
}

} // namespace

// Requests to stop come in two strengths. 'psar' and 'gook' raise and lower the nested pause
// count, while 'rest' and 'rnok' only hold the calculator and leave the count and the controls
// alone.
void Simulation::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case BUILD_MENU_BAR:
    case BUILD_ROOT_VIEW:
    case BUILD_BODY_SETTINGS:
    case BUILD_GLOBAL_CONTROLS:
    case ARRANGE_WINDOW:
    case BUILD_DONE:
        HandleBuildStep(message);
        break;
    case 'bld9':
    // Both codes end here and do not reach BWindow.
    case 'txmd':
        break;
    case 'tgps':
        TogglePause();
        break;
    case 'psur':
        // The user's pause counts once, however often it is asked for. A second one would raise
        // pauseCount to 2, and the single UnPause in TogglePause would leave it at 1, still
        // paused.
        if (!userPaused) {
            Pause();
            userPaused = true;
        }
        break;
    case 'psar':
        // Without a reply to send back, no pause is taken, so the count does not rise for a sender
        // that gets no answer.
        if (message->HasMessage(REPLY)) {
            Pause();
            AnswerReply(message);
        }
        break;
    case 'gook':
        UnPause();
        AnswerReply(message);
        break;
    case 'rest':
        if (message->HasMessage(REPLY)) {
            Rest();
            AnswerReply(message);
        }
        break;
    case 'rnok':
        UnRest();
        AnswerReply(message);
        break;
    case 'rdsp':
        // The exchange takes the gathered flags and clears them in one step, so a change flagged
        // during the redraw waits for a later message instead of being wiped.
        Redisplay(pendingChanges.exchange(0));
        break;
    case 'undo':
        Undo();
        break;
    case 'redo':
        Redo();
        break;
    case 'nwbd':
    case 'dlcb':
    case 'dlbd':
    case 'edbd':
    case 'rel2':
        HandleBodyMessage(message);
        break;
    case 'lgep':
        DupCurrentEpoch();
        break;
    case 'nwds': {
        int32 type = 0;
        if (message->FindInt32(DISPLAY_TYPE_NAME, &type) == B_OK)
            CreateDisplay(type, nullptr);
        break;
    }
    case KILL_ME:
        // Sent to a simulation window this code concerns a display; sent to the application it
        // names a simulation window to quit.
        DeleteDisplay(message);
        break;
    case 's_td':
        ShowAuxiliary(trailDiscWindow);
        break;
    case 'sanm':
        ShowAuxiliary(animationWindow);
        break;
    case 'sepw':
        ShowAuxiliary(epochWindow);
        break;
    case 'edep':
        EditEpochAt(message);
        break;
    case 'clsn':
        Collide(message);
        break;
    case NON_FINITE_MESSAGE:
        StopNonFinite(message);
        break;
    case '2com':
        ToCenterOfMass(true);
        break;
    case NUMBER_BOX_COMMIT:
        CommitChanges();
        break;
    case 'open':
        message->AddPointer(SIMULATION_NAME, this);
        relay->PostMessage(message);
        break;
    case 'c_op':
        // This 'open' carries no pointer to the window, unlike the one above, because the window
        // is asked to quit straight after.
        relay->PostMessage('open');
        PostMessage(B_QUIT_REQUESTED);
        break;
    case 'rlyq':
    case 'klms':
        HandleCloseMessage(message);
        break;
    case 'save':
    case 'svas':
    case 'svep':
    case 'SAVE':
    case 'sver':
    case 'svtq':
        HandleSaveMessage(message);
        break;
    default:
        BWindow::MessageReceived(message);
        break;
    }
}

// A new body and the deletion of the current one need no ID, so they are handled before the
// lookup.
void Simulation::HandleBodyMessage(BMessage* message)
{
    if (message->what == 'nwbd') {
        CreateBody(-3);
        return;
    }
    if (message->what == 'dlcb') {
        DeleteCurrentBody();
        return;
    }
    int64 id = 0;
    if (message->FindInt64(BODY_ID, &id) != B_OK)
        return;
    if (message->what == 'rel2') {
        SetRelativeTo(id);
        return;
    }
    MassSystem* system = nullptr;
    // The lock covers the lookup alone and is released before DeleteBody or EditBody starts. A
    // failed lock leaves system null and ends like an unknown ID.
    if (portal->ReadLock()) {
        system = portal->SystemWithID(id);
        portal->ReadUnlock();
    }
    if (system == nullptr)
        return;
    if (message->what == 'dlbd')
        DeleteBody(system);
    else
        EditBody(system);
}
