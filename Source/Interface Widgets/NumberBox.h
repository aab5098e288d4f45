#pragma once

// A framed box that edits one dimensioned value of the model through a command factory: a
// number field and, optionally, a menu of the units the value is shown in. The box shows
// the stored value divided by the unit's size, and stores what the user enters multiplied
// by the size of the unit chosen.

#include "Interface Widgets/UnitMenuBox.h"
#include "commands/CommandFactory.h"
#include "model/DimValue.h"

#include <memory>

class NumberBox : public UnitMenuBox {
public:
    // A null box label draws none; a null unit archive makes a box without a unit menu.
    // Takes over the factory.
    NumberBox(const char* name, const char* boxLabel, const char* controlLabel, const BMessage* unitArchive,
        CommandFactory<DimValue>* factory);
    ~NumberBox() override;

    void AllAttached() override;
    void MessageReceived(BMessage* message) override;

    // Shows the model's value in its unit and forgets a typed text that was not sent.
    void Redisplay();
    // Sends a typed value that is still waiting; answers whether one was waiting.
    bool CommitChanges();
    void ExecuteCommand();

    // Only the number field is disabled: the unit can still be chosen.
    void SetEnabled(bool enabled);
    long SigFigs() const;
    void SetSigFigs(long figures);
    const char* Text() const;
    // Moves the field and the menu so that the field's label ends at x.
    void SetDivider(float x);
    float Divider() const;

    NumberTextControl* TextControl() const { return textControl; }
    CommandFactory<DimValue>* Factory() const { return factory.get(); }

private:
    void Arrange();

    NumberTextControl* textControl;
    std::unique_ptr<CommandFactory<DimValue>> factory;
    bool pendingChange = false;
    // The number last shown, so that entering it unchanged stores nothing new.
    double shownNumber = 0;
};
