/*
 * Defines the codes that tell a message's receiver what happened or what is asked. Each is a
 * four-character constant held in 32 bits, and it is matched against a message's what field, as
 * the application's dispatch does.
 */
#pragma once

// System message codes.

#include "platform/support/SupportDefs.h"

enum : uint32 {
    B_ABOUT_REQUESTED = '_ABR',
    B_APP_ACTIVATED = '_ACT',
    B_ARGV_RECEIVED = '_ARG',
    B_QUIT_REQUESTED = '_QRQ',
    B_READY_TO_RUN = '_RTR',
    B_REFS_RECEIVED = '_RRC',
    B_CANCEL = '_CNC',
    B_SAVE_REQUESTED = '_SVR',
    B_NO_REPLY = '_NRP',
    B_REPLY = '_RPL',
    B_MESSAGE_NOT_UNDERSTOOD = '_NUN',
    B_SIMPLE_DATA = 'DATA',

    B_PULSE = '_PUL',
    B_KEY_DOWN = '_KYD',
    B_KEY_UP = '_KYU',
    B_UNMAPPED_KEY_DOWN = '_UKD',
    B_UNMAPPED_KEY_UP = '_UKU',
    B_MODIFIERS_CHANGED = '_MCH',
    B_MOUSE_DOWN = '_MDN',
    B_MOUSE_MOVED = '_MMV',
    B_MOUSE_UP = '_MUP',
    B_MOUSE_WHEEL_CHANGED = '_MWC',
    // The same value as B_APP_ACTIVATED, so the code alone cannot tell them apart and one switch
    // cannot have a case for both.
    B_WINDOW_ACTIVATED = '_ACT',
    B_WINDOW_MOVED = '_WMV',
    B_WINDOW_RESIZED = '_WRS',
    B_VIEW_MOVED = '_VMV',
    B_VIEW_RESIZED = '_VRS',
    B_SCREEN_CHANGED = '_SCH',
    B_ZOOM = '_WZM',
    B_MINIMIZE = '_WMZ',

    // The editing commands carry no leading underscore, unlike the system events above.
    B_CUT = 'CCUT',
    B_COPY = 'COPY',
    B_PASTE = 'PSTE',
    B_SELECT_ALL = 'SALL',
    B_UNDO = 'UNDO',
    B_REDO = 'REDO',
};
