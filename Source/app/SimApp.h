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

class BWindow;

class SimApp : public BApplication {
public:
    // Reads the resources built into the program.
    SimApp();
    // Reads the given resources instead, for tests and tools.
    explicit SimApp(const BResources* resources);
    ~SimApp() override;

    void ReadyToRun() override;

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

    entry_ref openDirectory;
    BMessage newSimTemplate;
    BodyNames bodyNames;
    Labels labels;
    UnitTables units;
};

// The running application's label, or null when the program is not the application or the
// label is missing: widgets fetch every text they show through it.
const char* interface_label(long id);
