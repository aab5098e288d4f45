#include "app/SimApp.h"

#include "platform/kernel/OS.h"
#include "platform/storage/Entry.h"

void SimApp::ReadPreferences()
{
    keepsPreferences = true;
    AppPreferences prefs;
    if (prefs.Read(&defaultResponses) != B_OK)
        return;
    openPanelArea = prefs.openPanelArea;
    // A folder that has gone since leaves the panel in the program's folder.
    BEntry folder(prefs.openDirectory.c_str());
    entry_ref ref;
    if (!prefs.openDirectory.empty() && folder.IsDirectory() && folder.GetRef(&ref) == B_OK)
        openDirectory = ref;
}

status_t SimApp::WritePreferences() const
{
    AppPreferences prefs;
    prefs.openDirectory = openDirectory.Path();
    prefs.openPanelArea = openPanelArea;
    return prefs.Write(defaultResponses);
}

void SimApp::Quit()
{
    // Asked from another thread, the platform's Quit calls this again on the application's.
    if (find_thread(nullptr) != Thread()) {
        BApplication::Quit();
        return;
    }
    if (openPanel) {
        openPanelArea = openPanel->GetArea();
        openPanel.reset();
    }
    // There is no window left to tell of a set that could not be written; the next start
    // reads the set as it was.
    if (keepsPreferences)
        WritePreferences();
    BApplication::Quit();
}
