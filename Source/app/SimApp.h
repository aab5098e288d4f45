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

class BBitmap;
class BWindow;
class MessageWindow;

class SimApp : public BApplication {
public:
    // The codes of the application menu's items.
    static constexpr uint32 NEW_SIMULATION = 'nwsm';
    static constexpr uint32 OPEN_DOCUMENT = 'open';
    static constexpr uint32 CLEAR_DEFAULT_RESPONSES = 'cdmr';
    // The codes of the Simulation menu's items, which each window handles itself.
    static constexpr uint32 TOGGLE_GO = 'tgps';
    static constexpr uint32 SHOW_ANIMATION = 'sanm';
    static constexpr uint32 SHOW_EPOCHS = 'sepw';
    // The icon among the resources: 16 by 16 pixels of 32 bits (blue, green, red, alpha).
    static constexpr type_code MINI_ICON_TYPE = 'MICN';
    static constexpr int32 MINI_ICON_ID = 101;

    // Reads the resources built into the program.
    SimApp();
    // Reads the given resources instead, for tests and tools.
    explicit SimApp(const BResources* resources);
    ~SimApp() override;

    void ReadyToRun() override;
    // Shows the About box, or brings it to the front.
    void AboutRequested() override;
    void MessageReceived(BMessage* message) override;
    // The About box only hides when asked to close, so it is closed here first.
    bool QuitRequested() override;

    // The About box while it is open, else null.
    MessageWindow* AboutWindow() const { return aboutWindow; }

    // The text of a label, or null when there is none.
    const char* InterfaceLabel(long id) const;
    // The default body name at the index, or null outside the names.
    const char* BodyName(long index) const;
    long CountBodyNames() const { return bodyNames.CountNames(); }

    const UnitTables& Units() const { return units; }
    // The built-in new-simulation document; empty when the resources had none.
    const BMessage& NewSimTemplate() const { return newSimTemplate; }

    // Deep archives of the unit menu fields, one for each unit table: each number box
    // rebuilds its own field from one.
    const BMessage* MassUnitMenuArchive() const { return &massUnitArchive; }
    const BMessage* DistanceUnitMenuArchive() const { return &distanceUnitArchive; }
    const BMessage* SpeedUnitMenuArchive() const { return &speedUnitArchive; }
    const BMessage* TimeUnitMenuArchive() const { return &timeUnitArchive; }
    // The application menu (an item showing the icon) and the Simulation menu, which every
    // window rebuilds into its menu bar.
    const BMessage* AppMenuArchive() const { return &appMenuArchive; }
    const BMessage* SimMenuArchive() const { return &simMenuArchive; }

    // Fills a 16 by 16 bitmap of 8-bit colour indices with the application's icon; true
    // when it could not (another bitmap, or no icon).
    bool GetIcon(BBitmap* bitmap) const;

    // The folder that holds the program.
    static status_t GetAppDir(entry_ref* ref);
    const entry_ref& OpenDirectory() const { return openDirectory; }

private:
    void ExtractResources(const BResources* resources);
    void AddLabels(const BResources* resources, long firstID);
    void MakeUnitArchives();
    void MakeAppMenuArchive();
    void MakeSimMenuArchive();
    // The first window, until a document is opened.
    BWindow* OpenFirstWindow();

    void DeleteMessageWindow(BMessage* message);
    void CloseAboutWindow();

    MessageWindow* aboutWindow = nullptr;
    entry_ref openDirectory;
    BMessage newSimTemplate;
    BodyNames bodyNames;
    Labels labels;
    UnitTables units;
    // The icon, copied from the resources that were read.
    BResources miniIcon;
    BMessage massUnitArchive { 'ARCV' };
    BMessage distanceUnitArchive { 'ARCV' };
    BMessage speedUnitArchive { 'ARCV' };
    BMessage timeUnitArchive { 'ARCV' };
    BMessage appMenuArchive { 'ARCV' };
    BMessage simMenuArchive { 'ARCV' };
};

// The running application's label, or null when the program is not the application or the
// label is missing: widgets fetch every text they show through it.
const char* interface_label(long id);
