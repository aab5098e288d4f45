/*
 * Turns a folder entry into the texts of a list row and gives the order of the rows. The ref keeps
 * the name's exact bytes for use as a file name; only the column text is made drawable.
 */
#include "platform/interface/filepanel/FilePanelItem.h"

#include <glib.h>
#include <strings.h>

#include <cstdio>

FilePanelItem::FilePanelItem(const entry_ref& ref, const struct stat* stat)
    : ref(ref)
    , isFolder(stat && S_ISDIR(stat->st_mode))
{
    SetColumnContent(NAME, DisplayName(ref.name).c_str());
    if (stat == nullptr)
        return;
    SetColumnContent(SIZE, isFolder ? "Folder" : SizeText(stat->st_size).c_str());
    SetColumnContent(MODIFIED, TimeText(stat->st_mtime).c_str());
}

bool FilePanelItem::Before(const FilePanelItem* a, const FilePanelItem* b)
{
    if (a->isFolder != b->isFolder)
        return a->isFolder;
    // Names that differ only in case, such as "a" and "A", are settled by their exact bytes, so
    // sorting gives them a fixed order.
    int order = strcasecmp(a->ref.name.c_str(), b->ref.name.c_str());
    return order != 0 ? order < 0 : a->ref.name < b->ref.name;
}

std::string FilePanelItem::SizeText(off_t size)
{
    // 1536 becomes "1.5 KB". 1048525 is just over 1023.95 KB, so it moves up and reads "1.0 MB".
    // Values past the last unit stay in TB.
    if (size < 1024)
        return std::to_string(size) + (size == 1 ? " byte" : " bytes");
    const char* units[] = { "KB", "MB", "GB", "TB" };
    double value = (double)size / 1024;
    int unit = 0;
    // A value that one decimal would show as 1024.0 is shown in the next unit up.
    while (value >= 1023.95 && unit < 3) {
        value /= 1024;
        unit++;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

std::string FilePanelItem::TimeText(time_t when)
{
    struct tm local;
    char text[32];
    if (localtime_r(&when, &local) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0)
        return "";
    return text;
}

std::string FilePanelItem::DisplayName(const std::string& name)
{
    // Returns a new string, which must be freed with g_free after the copy.
    gchar* valid = g_utf8_make_valid(name.data(), (gssize)name.size());
    std::string text(valid);
    g_free(valid);
    return text;
}
