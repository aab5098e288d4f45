#pragma once

// Points the settings folder at a temporary folder while it lives, so that a test neither
// reads nor writes the user's own preferences.

#include "support/TempFolder.h"

#include <cstdlib>
#include <optional>
#include <string>

class ConfigFolder {
public:
    ConfigFolder()
    {
        if (const char* old = getenv("XDG_CONFIG_HOME"))
            saved = old;
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    }
    ~ConfigFolder()
    {
        if (saved)
            setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    ConfigFolder(const ConfigFolder&) = delete;
    ConfigFolder& operator=(const ConfigFolder&) = delete;

    const TempFolder& Folder() const { return folder; }

private:
    TempFolder folder;
    std::optional<std::string> saved;
};
