#pragma once

// A reference to a file system entry: the folder it lives in and its leaf name. The entry
// need not exist. It travels in messages (B_REF_TYPE) and in file-panel replies.

#include <string>

struct entry_ref {
    std::string directory; // absolute path of the containing folder
    std::string name; // leaf name, without any '/'

    entry_ref() = default;
    entry_ref(std::string directory, std::string name)
        : directory(std::move(directory))
        , name(std::move(name))
    {
    }

    // The absolute path, or "" for an empty reference.
    std::string Path() const
    {
        if (name.empty())
            return directory;
        return directory == "/" ? "/" + name : directory + "/" + name;
    }
    bool operator==(const entry_ref& other) const = default;
};
