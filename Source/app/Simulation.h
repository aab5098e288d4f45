#pragma once

// The window of one open simulation and the controller of everything that belongs to it:
// the epoch tree and the portal every thread reaches it through, the undo chain, the
// calculator, the displays and the controls of the main window. It runs the Go/Pause state
// machine, turns change notices into repaints of the controls they name, builds itself in a
// chain of steps that pass through the application, and carries out the close protocol.

#include "Interface Widgets/FocusRegistry.h"
#include "app/MyFilePanel.h"
#include "commands/CommandFactory.h"
#include "commands/UndoChain.h"
#include "document/BodyNaming.h"
#include "engine/CalculatorDisplay.h"
#include "model/Observer.h"
#include "platform/app/Message.h"
#include "platform/interface/Window.h"
#include "platform/storage/EntryRef.h"
#include "platform/support/String.h"

#include <atomic>
#include <memory>
#include <vector>

class AbEpoch;
class BBox;
class BButton;
class AnimationWindow;
class BMenu;
class BMenuBar;
class BMenuItem;
class BView;
class Calculator;
class Display;
class EpochWindow;
class TrailDiscButton;
class TrailDiscWindow;
class EpochPortal;
class MassSystem;
class MessageWindow;
class COMBox;
class CutoffBox;
class MyButton;
class NumberBox;
class TextBox;
class VectorBox;

// Message codes of the build chain, each sent through the application and back.
inline constexpr uint32 BUILD_MENU_BAR = 'bmmu';
inline constexpr uint32 BUILD_ROOT_VIEW = 'brtv';
inline constexpr uint32 BUILD_BODY_SETTINGS = 'bbst';
inline constexpr uint32 BUILD_GLOBAL_CONTROLS = 'bgct';
inline constexpr uint32 ARRANGE_WINDOW = 'arsw';
inline constexpr uint32 BUILD_DONE = 'bld8';
inline constexpr uint32 KILL_ME = 'klme';
// Told the application when the window has shown itself at the end of its build chain.
inline constexpr uint32 SIMULATION_SHOWN = 'shwn';
// Sent by a number box on Return: what it holds is committed.
inline constexpr uint32 NUMBER_BOX_COMMIT = 'nbcm';

inline constexpr const char* SIMULATION_NAME = "Simulation";
inline constexpr const char* BODY_ID = "Body ID";
inline constexpr const char* DOOMED_SIMULATION = "Doomed Simulation";
inline constexpr const char* DISPLAY_TYPE_NAME = "Display Type";
inline constexpr const char* NEW_SIM_NAME_NAME = "New Sim Name";
inline constexpr const char* CHECK_BOX_STATE = "CheckBox";
inline constexpr const char* WINDOW_ID_TAG = "Window ID";
inline constexpr const char* DEFAULT_COMMAND = "Default";
inline constexpr const char* REPLY = "Reply";

class Simulation : public BWindow, public Observer {
public:
    // Hidden; its thread starts in Init. relay passes the build steps back and takes the
    // window's request to be deleted: the application, unless a test gives another.
    explicit Simulation(BRect frame, BLooper* relay = nullptr);
    ~Simulation() override;

    // Takes the document; a null name is a new, unnamed simulation. Starts the window's
    // thread and the build chain.
    status_t Init(BMessage* document, entry_ref directory, const char* name, bool newlyCreated);
    bool IsNewlyCreated() const { return newlyCreated.load(); }
    void SetNewlyCreated(bool created) { newlyCreated.store(created); }

    void MessageReceived(BMessage* message) override;
    // Tells a focus group that the focus left it, after a key or a click moved the focus.
    void DispatchMessage(BMessage* message, BHandler* handler) override;
    void Quit() override;
    bool QuitRequested() override;
    void MenusBeginning() override;

    void Changed(long flags) override;
    bool CommitChanges() override;

    // Run state; each locks the window itself.
    void Pause();
    void UnPause();
    void TogglePause();
    void Rest();
    void UnRest();
    void DisableForGo();
    void EnableForPause();
    bool IsRunning() const { return pauseCount < 1; }
    int32 PauseCount() const { return pauseCount; }
    bool UserPaused() const { return userPaused; }

    // Repaints the controls that the flags name.
    virtual void Redisplay(long flags);
    bool SetPhysicalBodyValues();
    bool SetNonPhysicalBodyValues();
    bool SetEpochValues();
    bool SetSimValues();

    bool IsSaved();
    void Undo();
    void Redo();

    void SetName(const char* name);
    const char* SimName() const { return simName; }
    static void TellWindow(BWindow* window, const char* name);
    // Posts what to target with "Simulation" = this window, retrying a failed post.
    void AttemptMessage(uint32 what, BLooper* target);
    // Posts a message that must arrive: a failed post is tried again after a pause, and
    // an out-of-memory error ends the tries.
    static void PostWithRetry(BMessage* message, BLooper* target);

    // The physics of the run: touching bodies merge outside the undo history; the centre
    // of mass goes to the origin, at rest.
    void Collide(BMessage* message);
    // The calculator refused a step that would leave the finite numbers: the run pauses as
    // the user's Pause would, and the user is told which bodies.
    void StopNonFinite(BMessage* message);
    void ToCenterOfMass(bool undoable);

    // Bodies.
    void CreateBody(long long parentID);
    status_t AddNewBody(long long parentID);
    void DeleteCurrentBody();
    void DeleteBody(MassSystem* system);
    void RemoveBody(MassSystem* system);
    void EditBody(MassSystem* system);
    void SetRelativeTo(long long id);
    const BodyNaming& Naming() const { return naming; }
    void MakeBodiesMenu(BMenu* menu, uint32 code, int32 keep);
    static void SetLabelFor(const MassSystem* system, BMenu* menu);
    static status_t MarkItemFor(long long id, BMenu* menu);
    static void DisableItemFor(long long id, BMenu* menu);

    // Display windows; each asks to be closed with 'klme' and "Doomed Display".
    void CreateDisplay(long type, BMessage* archive);
    void DeleteDisplay(BMessage* message);
    void SetDisplayNames(const char* name);
    int32 CountDisplays() const { return int32(displays.size()); }
    Display* DisplayAt(int32 index) const { return displays[size_t(index)]; }

    // Epochs.
    status_t DupCurrentEpoch();
    void EditEpoch(AbEpoch* epoch);

    // The close protocol.
    void SendQuitRequest();
    void HandleDefaultResponse(const BMessage* message, int32 windowID, uint32 code);
    // The first open message window with that ID, or null.
    MessageWindow* MessageWindowFromID(long id) const;

    // Documents: saving, and what a document holds of the window (SimulationSave.cpp).
    void Save();
    void SaveAs(uint32 code);
    void SaveCurrentEpoch();
    // Writes the document into the folder under the name. A failure is shown to the user
    // and returned, and leaves the simulation as unsaved as it was.
    status_t SaveRequested(const entry_ref& folder, const char* name, bool allEpochs);
    // Replaces what the window shows with the document, as if it had been opened from it;
    // the window takes the document.
    void ReLoad(BMessage* newDocument, const entry_ref& folder, const char* name);
    MyFilePanel* SavePanel() const { return savePanel.get(); }
    bool HasFileName() const { return hasFileName; }
    const entry_ref& Directory() const { return directory; }

    EpochPortal* Portal() const { return portal.get(); }
    UndoChain* GetUndoChain() { return &undoChain; }
    Calculator* GetCalculator() const { return calculator.get(); }
    bool ControlsBuilt() const { return controlsBuilt; }
    // The auxiliary windows, made with the controls and kept until the simulation quits.
    BWindow* AnimationAuxiliary() const;
    BWindow* TrailDiscAuxiliary() const;
    BWindow* EpochAuxiliary() const;
    bool Quitting() const { return quitting; }

protected:
    // Build steps.
    void BuildMainMenuBar();
    void BuildRootView();
    void BuildBodySettingsBox();
    void BuildGlobalControlsBox();
    void ArrangeWindow();
    void ShowSelf();
    // Where the document is read into the window: its epochs, pacing, placement and
    // displays. The build chain and a reload both come through here.
    void ReadDocument();

private:
    // What a window with this title needs: the bold text and room for the tab's boxes.
    static float TitleWidth(const char* title);
    void HandleBuildStep(BMessage* message);
    void HandleBodyMessage(BMessage* message);
    void CloseDisplays();
    // Each display's Simulation menu shows what Go would do now.
    void TellDisplays(uint32 what);
    // The auxiliary windows (SimulationAuxiliary.cpp).
    void MakeTrailDiscWindow();
    void MakeAnimationAndEpochWindows();
    // At a share of the room the screen leaves beside the window, and at a height; then
    // starts its thread.
    void PlaceAuxiliary(BWindow* window, float share, float top);
    void ShowAuxiliary(BWindow* window);
    void EditEpochAt(BMessage* message);
    void QuitAuxiliaries();
    void HandleCloseMessage(BMessage* message);
    void MakeQuitConfirm();
    void DeleteMessageWindow(BMessage* message);
    // Documents (SimulationSave.cpp).
    void HandleSaveMessage(BMessage* message);
    void MakeSavePanel();
    void ShowSavePanel(uint32 code, const char* suggestedName);
    status_t BuildDocument(BMessage* saved, bool allEpochs);
    void SetSimWindowInfo(BMessage* saved);
    void FindSimWindowInfo();
    // The auxiliary windows' places, and whether each is shown (SimulationDocument.cpp).
    void SetAuxiliaryWindowInfo(BMessage* saved);
    static void SetWindowInfo(BMessage* saved, BWindow* window, const char* atName, const char* showName);
    void FindWindowInfo(BWindow* window, const char* atName, const char* showName);
    void SetDisplays(BMessage* saved);
    void FindDisplays();
    void RunCommand(LCommand* command);
    // Repaints of the controls that show the focus system and the focus epoch.
    void RefreshBodyControls(long flags);
    void RepaintStaleControls();
    void RefreshEpochControls(long flags);
    void SetRunControls(long labelID, bool enabled);
    // The name box, the colours and the body menus stay usable while running.
    void SetEditControlsEnabled(bool enabled);

    char simName[256] = {};
    BodyNaming naming;
    BLooper* relay;
    // The calculator's list, changed only through its attach and detach.
    std::vector<CalculatorDisplay*> calculatorDisplays;
    std::vector<Display*> displays;
    std::vector<MessageWindow*> messageWindows;
    std::unique_ptr<AbEpoch> rootEpoch;
    UndoChain undoChain;
    std::unique_ptr<EpochPortal> portal;
    std::unique_ptr<Calculator> calculator;
    std::unique_ptr<CommandFactory<long long>> relativeToFactory;
    std::unique_ptr<BMessage> document;
    entry_ref directory;
    std::unique_ptr<MyFilePanel> savePanel;
    // The save panel's own title, before a name was added to it.
    BString savePanelTitle;
    // The epoch the last run proceeded in: a collision found in it
    // merges nothing in another epoch that has since been focused.
    AbEpoch* runEpoch = nullptr;
    long savedCommandCount = 0;
    bool quitting = false;
    bool hasFileName = false;
    std::atomic<bool> newlyCreated { true };
    bool hasGone = false;
    bool userPaused = true;
    // Asked by the application and by tests from their own threads.
    std::atomic<bool> controlsBuilt { false };
    int32 pauseCount = 1;
    std::atomic<long> pendingChanges { 0 };
    float minWidth = 0, minHeight = 0;
    float fullWidth = 16383, fullHeight = 16383;
    float bodyBoxWidth = 0, bodyBoxHeight = 0;
    float globalBoxWidth = 0, globalBoxHeight = 0;
    float menuBarHeight = 0, menuBarWidth = 0;

    BView* rootView = nullptr;
    BWindow* buildingWindow = nullptr;
    BBox* bodySettingsBox = nullptr;
    BBox* globalControlsBox = nullptr;
    BMenuBar* menuBar = nullptr;
    MyButton* pauseGoButton = nullptr;
    BMenuItem* goMenuItem = nullptr;
    BButton* nowButton = nullptr;
    COMBox* comBox = nullptr;
    BMenu* bodiesMenu = nullptr;
    BMenu* relativeToMenu = nullptr;
    BMenuItem* saveItem = nullptr;
    BMenuItem* undoItem = nullptr;
    BMenuItem* redoItem = nullptr;
    BMenu* orderMenu = nullptr;
    TextBox* nameBox = nullptr;
    NumberBox* massBox = nullptr;
    NumberBox* radiusBox = nullptr;
    VectorBox* positionBox = nullptr;
    VectorBox* velocityBox = nullptr;
    NumberBox* timeBox = nullptr;
    CutoffBox* cutoffBox = nullptr;
    TrailDiscButton* trailDiscButton = nullptr;
    FocusRegistry focusRegistry;
    TrailDiscWindow* trailDiscWindow = nullptr;
    AnimationWindow* animationWindow = nullptr;
    EpochWindow* epochWindow = nullptr;
};
