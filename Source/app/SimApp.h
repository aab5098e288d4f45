#pragma once

// The application object: it reads the program's resources once at start-up (the
// interface labels, the default body names, the unit tables, the new-simulation template)
// and builds the archives that every window copies its menus and unit menus from.

#include "model/BodyNames.h"
#include "model/Labels.h"
#include "model/UnitTables.h"
#include "platform/app/Application.h"
#include "platform/app/Message.h"
#include "platform/app/Messenger.h"
#include "platform/storage/EntryRef.h"
#include "platform/storage/Resources.h"

#include "app/AppPreferences.h"
#include "app/DefaultResponses.h"
#include "app/MyFilePanel.h"

#include <memory>
#include <optional>
#include <vector>

class BBitmap;
class BMenuItem;
class BWindow;
class Simulation;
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
    // A menu item rebuilt from one of those archives, its submenu's items aimed at the
    // target; null when the archive holds no menu item.
    static BMenuItem* MenuItemFromArchive(const BMessage* archive, BMessenger target);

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
    // What asks the application to show the user a notice: a document that could not be
    // opened or saved, a run that left the finite numbers.
    static BMessage NoticeMessage(const BString& text);

    // Document windows (SimAppDocuments.cpp).
    Simulation* CreateSimulation();
    // The window takes the document.
    Simulation* CreateSimulation(BMessage* document, entry_ref directory, const char* name, bool newlyCreated);
    // Documents given at launch, dropped on the program or chosen in the open panel.
    void RefsReceived(BMessage* message) override;
    // Reads the document into a new window, or into target; a file that is no document is
    // shown in a notice and opens nothing.
    void OpenFile(const entry_ref& file, bool rememberDirectory, Simulation* target);
    // Shows the open panel, asked for from the window's menu or from none.
    void Open(Simulation* from);
    MyFilePanel* OpenPanel() const { return openPanel.get(); }
    // Writes the preferences of the program's own application object before it quits.
    void Quit() override;

private:
    // Only the program's own application object reads and writes the user's set; one made
    // for tests and tools from other resources leaves it alone.
    void ReadPreferences();
    bool keepsPreferences = false;
    DefaultResponses defaultResponses;
    std::optional<PanelArea> openPanelArea;
    std::unique_ptr<MyFilePanel> openPanel;
    // The notices about documents that are open, each quit when it asks to be.
    std::vector<MessageWindow*> notices;
    void ShowNotice(const char* text);
    bool DeleteNotice(BMessage* message);
    void CloseNotices();
    // Asks every simulation window to close as its own close box would, each with its
    // save confirmation or its stored answer; the application quits when the last has
    // gone, and a window whose confirmation is cancelled stays, with the application.
    // False when none is open.
    bool AskSimulationsToClose();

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
// The label's text, or the fallback when there is no such label: for a text that is
// shown whether or not the label is there.
const char* interface_label_or(long id, const char* fallback = "");
