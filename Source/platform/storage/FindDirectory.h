#pragma once

// Well-known places: the user's home and settings folders, and the running program's file.

#include "platform/support/SupportDefs.h"

class BPath;

enum directory_which {
    // $HOME, or the home folder of the user's account.
    B_USER_DIRECTORY,
    // $XDG_CONFIG_HOME when it is an absolute path, otherwise ~/.config.
    B_USER_SETTINGS_DIRECTORY,
};

// create makes the folder (and those above it) when it is missing, readable only by the user.
status_t find_directory(directory_which which, BPath* path, bool create = false);

// The executable file of the running program.
status_t get_app_path(BPath* path);
