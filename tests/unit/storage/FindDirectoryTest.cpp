/*
 * Checks which folders find_directory gives for settings and home, driven by HOME and
 * XDG_CONFIG_HOME, and that get_app_path gives the running program. ScopedEnv sets the two
 * variables; nested scopes let one lookup after another see different settings while HOME stays on
 * a temporary folder.
 */
#include "platform/storage/FindDirectory.h"
#include "platform/storage/Path.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value)
        : name(name)
    {
        if (const char* old = getenv(name))
            saved = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name;
    std::optional<std::string> saved;
};

TEST(FindDirectory, SettingsFollowXdgConfigHome)
{
    TempFolder folder;
    ScopedEnv home("HOME", folder.Path().c_str());
    BPath path;
    {
        ScopedEnv config("XDG_CONFIG_HOME", (folder / "conf").c_str());
        ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path), B_OK);
        EXPECT_EQ(std::string(path.Path()), folder / "conf");
        EXPECT_FALSE(folder.Has("conf"));
    }
    // Only an absolute path counts: relative, empty and unset values fall back to .config under
    // HOME. The first pass creates that folder and the later ones find it there.
    for (const char* ignored : { "relative/conf", "", static_cast<const char*>(nullptr) }) {
        ScopedEnv config("XDG_CONFIG_HOME", ignored);
        ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path, true), B_OK);
        EXPECT_EQ(std::string(path.Path()), folder / ".config");
    }
    struct stat st;
    ASSERT_EQ(stat((folder / ".config").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    ASSERT_EQ(find_directory(B_USER_DIRECTORY, &path), B_OK);
    EXPECT_EQ(std::string(path.Path()), folder.Path());
}

TEST(FindDirectory, KnowsTheRunningProgram)
{
    BPath path;
    ASSERT_EQ(get_app_path(&path), B_OK);
    EXPECT_STREQ(path.Leaf(), "unit_storage");
    EXPECT_EQ(find_directory(B_USER_DIRECTORY, nullptr), B_BAD_VALUE);
}
