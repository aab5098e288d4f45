/*
 * Finds the user's home and settings folders from the environment, falling back to the account
 * database, and reads the running program's own path from /proc.
 */
#include "platform/storage/FindDirectory.h"

#include "platform/storage/Directory.h"
#include "platform/storage/Path.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

static status_t HomeFolder(BPath* path)
{
    const char* home = getenv("HOME");
    // A relative or empty value is ignored, since resolving it would depend on the current folder.
    if (home && home[0] == '/')
        return path->SetTo(home);
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? (size_t)suggested : 16384);
    passwd entry;
    passwd* found = nullptr;
    // A zero return with found left null means the user has no account entry. The strings in entry
    // point into buffer, which must stay alive until SetTo has used pw_dir.
    int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (!found)
        return error ? status_from_errno(error) : B_ENTRY_NOT_FOUND;
    return path->SetTo(entry.pw_dir);
}

status_t find_directory(directory_which which, BPath* path, bool create)
{
    if (!path)
        return B_BAD_VALUE;
    status_t result;
    if (which == B_USER_DIRECTORY) {
        result = HomeFolder(path);
    } else if (which == B_USER_SETTINGS_DIRECTORY) {
        const char* config = getenv("XDG_CONFIG_HOME");
        if (config && config[0] == '/')
            result = path->SetTo(config);
        else if ((result = HomeFolder(path)) == B_OK)
            result = path->Append(".config");
    } else {
        result = B_BAD_VALUE;
    }
    if (result == B_OK && create)
        result = create_directory(path->Path(), 0700);
    return result;
}

status_t get_app_path(BPath* path)
{
    if (!path)
        return B_BAD_VALUE;
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length < 0)
        return status_from_errno(errno);
    // readlink adds no terminator, which is why one byte was held back.
    buffer[length] = '\0';
    return path->SetTo(buffer);
}
