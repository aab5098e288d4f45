// Saving a simulation: the whole of it, or its focus epoch alone, through the save panel
// or under the name it has. A save that fails is shown, and the simulation stays unsaved.

#include "app/Simulation.h"

#include "app/DocumentProblems.h"
#include "app/OpenedDocument.h"
#include "app/SimApp.h"
#include "document/DocumentEpochs.h"
#include "document/DocumentFields.h"
#include "document/DocumentFile.h"
#include "document/DocumentSimInfo.h"
#include "model/AbEpoch.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"
#include "model/NumberText.h"
#include "platform/app/AppDefs.h"
#include "platform/storage/Path.h"

#include <cstring>
#include <string>

namespace {

constexpr uint32 SAVE_ALL_REPLY = 'SAVE';
constexpr uint32 SAVE_EPOCH_REPLY = 'sver';
constexpr uint32 SAVE_THEN_QUIT = 'svtq';
constexpr const char* EDIT_AT_NAME = "Edit at";

// A name the user gave without an extension gets the documents' own, so that the desktop
// knows the file by its name as well as by its contents.
std::string WithDocumentExtension(const char* name)
{
    std::string full = name;
    size_t dot = full.rfind('.');
    if (dot != std::string::npos && dot > 0 && dot + 1 == full.size())
        return full + (DOCUMENT_EXTENSION + 1);
    bool hasExtension = dot != std::string::npos && dot > 0 && full.find_first_of(" \t", dot) == std::string::npos;
    return hasExtension ? full : full + DOCUMENT_EXTENSION;
}

// The save panel's area that the document holds, when it holds one worth using.
bool StoredSavePanelArea(const BMessage* document, PanelArea* area)
{
    return document && document->FindPoint(SAVE_AT_NAME, &area->corner) == B_OK
        && document->FindFloat(SAVE_WIDTH_NAME, &area->width) == B_OK
        && document->FindFloat(SAVE_HEIGHT_NAME, &area->height) == B_OK && area->width > 1.0f;
}

} // namespace

void Simulation::HandleSaveMessage(BMessage* message)
{
    entry_ref folder;
    const char* name = nullptr;
    bool fromPanel = message->FindRef("directory", &folder) == B_OK && message->FindString("name", &name) == B_OK;
    switch (message->what) {
    case 'save':
        Save();
        break;
    case 'svas':
        SaveAs(SAVE_ALL_REPLY);
        break;
    case 'svep':
        SaveCurrentEpoch();
        break;
    case SAVE_ALL_REPLY:
        if (fromPanel) {
            std::string fileName = WithDocumentExtension(name);
            if (SaveRequested(folder, fileName.c_str(), true) == B_OK)
                SetName(fileName.c_str());
        }
        break;
    case SAVE_EPOCH_REPLY:
        if (fromPanel)
            SaveRequested(folder, WithDocumentExtension(name).c_str(), false);
        break;
    case SAVE_THEN_QUIT:
        // The window closes only once its changes are safe.
        if (fromPanel) {
            std::string fileName = WithDocumentExtension(name);
            if (SaveRequested(folder, fileName.c_str(), true) == B_OK)
                SendQuitRequest();
            break;
        }
        HandleDefaultResponse(message, 1, SAVE_THEN_QUIT);
        if (!hasFileName)
            SaveAs(SAVE_THEN_QUIT);
        else if (SaveRequested(directory, simName, true) == B_OK)
            SendQuitRequest();
        break;
    }
}

void Simulation::Save()
{
    if (!hasFileName)
        SaveAs(SAVE_ALL_REPLY);
    else
        SaveRequested(directory, simName, true);
}

void Simulation::SaveAs(uint32 code)
{
    ShowSavePanel(code, simName);
}

void Simulation::SaveCurrentEpoch()
{
    double time = 0, uval = 1;
    if (portal->ReadLock()) {
        time = portal->FocusEpoch()->Time();
        uval = portal->FocusEpoch()->TimeUval();
        portal->ReadUnlock();
    }
    BString name(simName);
    name << " t=" << print_double(time / uval, 5, -3, 4) << " ";
    if (auto* app = dynamic_cast<SimApp*>(be_app))
        name << app->Units().TimeUnitAbbrev(uval);
    ShowSavePanel(SAVE_EPOCH_REPLY, name.String());
}

void Simulation::ShowSavePanel(uint32 code, const char* suggestedName)
{
    MakeSavePanel();
    BMessage reply(code);
    savePanel->SetMessage(&reply);
    savePanel->SetSaveText(suggestedName);
    if (savePanel->Window()->Lock()) {
        // From the panel's own title each time, so that names do not pile up in it.
        BString title(savePanelTitle);
        title << " " << suggestedName << " as";
        savePanel->Window()->SetTitle(title.String());
        savePanel->Window()->Unlock();
    }
    savePanel->Show();
}

void Simulation::MakeSavePanel()
{
    if (savePanel) {
        if (savePanel->Window()->Lock()) {
            BRect frame = savePanel->Window()->Frame();
            savePanel->Window()->Unlock();
            savePanel->SetFrame(frame);
        }
        return;
    }
    BMessenger target(this);
    savePanel = std::make_unique<MyFilePanel>(B_SAVE_PANEL, &target, &directory);
    if (savePanel->Window()->Lock()) {
        savePanelTitle = savePanel->Window()->Title();
        savePanel->Window()->Unlock();
    }
    PanelArea area;
    if (StoredSavePanelArea(document.get(), &area))
        savePanel->SetArea(area);
}

status_t Simulation::SaveRequested(const entry_ref& folder, const char* name, bool allEpochs)
{
    entry_ref file(folder.Path(), name);
    if (!Lock())
        return B_ERROR;
    Pause();
    CommitChanges();
    BMessage saved;
    status_t status = BuildDocument(&saved, allEpochs);
    if (status == B_OK)
        status = std::strchr(name, '/') ? B_BAD_VALUE : WriteDocumentFile(file.Path().c_str(), saved);
    if (status == B_OK) {
        Changed(ALL_CHANGED);
        hasFileName = true;
        directory = folder;
        savedCommandCount = undoChain.ExecutedCount();
    }
    UnPause();
    Unlock();
    if (status != B_OK) {
        BMessage problem = SimApp::NoticeMessage(SaveFailureText(file, status));
        PostWithRetry(&problem, relay);
    }
    return status;
}

status_t Simulation::BuildDocument(BMessage* saved, bool allEpochs)
{
    if (!portal->ReadLock())
        return B_ERROR;
    status_t status = SetEpochs(saved, portal.get(), allEpochs);
    if (status == B_OK)
        status = SetSimInfo(saved, calculator.get(), naming.bodyNameIndex);
    portal->ReadUnlock();
    if (status != B_OK)
        return status;
    // What the window does not write itself (fields of later versions) is kept as the
    // document had it, so that a save loses none of it.
    if (document)
        CopyApplicationFields(*document, saved);
    SetDisplays(saved);
    SetSimWindowInfo(saved);
    return B_OK;
}

void Simulation::SetSimWindowInfo(BMessage* saved)
{
    for (const char* name : { EDIT_AT_NAME, SAVE_AT_NAME, SAVE_WIDTH_NAME, SAVE_HEIGHT_NAME })
        saved->RemoveName(name);
    saved->AddPoint(EDIT_AT_NAME, Frame().LeftTop());
    SetAuxiliaryWindowInfo(saved);
    PanelArea area;
    bool hasArea = savePanel != nullptr;
    if (savePanel)
        area = savePanel->GetArea();
    else
        hasArea = StoredSavePanelArea(document.get(), &area);
    if (hasArea) {
        saved->AddPoint(SAVE_AT_NAME, area.corner);
        saved->AddFloat(SAVE_WIDTH_NAME, area.width);
        saved->AddFloat(SAVE_HEIGHT_NAME, area.height);
    }
}
