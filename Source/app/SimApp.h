#pragma once

// The application object: it reads the program's resources once at start-up (the
// interface labels, the default body names, the unit tables, the new-simulation template)
// and builds the archives that every window copies its menus and unit menus from.

#include "model/BodyNames.h"
#include "model/Labels.h"
#include "model/UnitTables.h"
#include "platform/app/Application.h"
#include "platform/app/Message.h"
#include "platform/storage/EntryRef.h"
#include "platform/storage/Resources.h"

#include "app/AppPreferences.h"
#include "app/DefaultResponses.h"

#include <optional>

class BWindow;

class SimApp : public BApplication {
public:
    // Reads the resources built into the program.
    SimApp();
    // Reads the given resources instead, for tests and tools.
    explicit SimApp(const BResources* resources);
    ~SimApp() override;

    void ReadyToRun() override;
    // Passes the simulation windows' build steps back to them and deletes those that ask.
    void MessageReceived(BMessage* message) override;

    // The text of a label, or null when there is none.
    const char* InterfaceLabel(long id) const;
    // The default body name at the index, or null outside the names.
    const char* BodyName(long index) const;
    long CountBodyNames() const { return bodyNames.CountNames(); }

    const UnitTables& Units() const { return units; }
    // The built-in new-simulation document; empty when the resources had none.
    const BMessage& NewSimTemplate() const { return newSimTemplate; }

    // The folder that holds the program.
    static status_t GetAppDir(entry_ref* ref);
    const entry_ref& OpenDirectory() const { return openDirectory; }

private:
    void ExtractResources(const BResources* resources);
    void AddLabels(const BResources* resources, long firstID);
    // The first window, until a document is opened.
    BWindow* OpenFirstWindow();

    // Preferences and default responses (SimAppPreferences.cpp).
public:
    // The answer stored for a message window's question, 0 when there is none. Simulation
    // windows call it from their own threads.
    uint32 DefaultResponse(long id) const { return defaultResponses.DefaultResponse(int32(id)); }
    void GetDefaultResponses(const BMessage* message) { defaultResponses.GetDefaultResponses(message); }
    // Stores the open panel's folder and area and the default responses in the set.
    status_t WritePreferences() const;
    // The application's own messages about documents, default responses and the open
    // panel; false for any other (SimAppDocuments.cpp).
    bool HandleDocumentMessage(BMessage* message);
    // Writes the preferences of the program's own application object before it quits.
    void Quit() override;

private:
    // Only the program's own application object reads and writes the user's set; one made
    // for tests and tools from other resources leaves it alone.
    void ReadPreferences();
    bool keepsPreferences = false;
    DefaultResponses defaultResponses;
    std::optional<PanelArea> openPanelArea;

    entry_ref openDirectory;
    BMessage newSimTemplate;
    BodyNames bodyNames;
    Labels labels;
    UnitTables units;
};

// The running application's label, or null when the program is not the application or the
// label is missing: widgets fetch every text they show through it.
const char* interface_label(long id);
