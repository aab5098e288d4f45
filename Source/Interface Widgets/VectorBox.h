#pragma once

// A framed box that edits one vector of the model through a command factory: three number
// fields, one a component, sharing one unit menu beside the first.

#include "Interface Widgets/UnitMenuBox.h"
#include "commands/CommandFactory.h"
#include "model/DimVector.h"

#include <array>
#include <memory>

class VectorBox : public UnitMenuBox {
public:
    // Takes over the factory; the three labels name the components ("X:", "Y:", "Z:").
    VectorBox(const char* name, const char* boxLabel, const char* const componentLabels[3], const BMessage* unitArchive,
        CommandFactory<DimVector>* factory);
    ~VectorBox() override;

    void AllAttached() override;
    void MessageReceived(BMessage* message) override;

    void Redisplay();
    // Notes the components whose text changed; answers whether any is waiting.
    bool CommitNumberControls();
    // Sends the waiting components; answers whether it did.
    bool CommitChanges();
    void ExecuteCommand();

    void SetEnabled(bool enabled);
    void SetSigFigs(long figures);
    void SetDivider(float x);
    float Divider() const;

    NumberTextControl* TextControl(int index) const { return controls[(size_t)index]; }
    CommandFactory<DimVector>* Factory() const { return factory.get(); }

private:
    void Arrange();
    void ComponentEntered(int index);

    std::array<NumberTextControl*, 3> controls;
    std::unique_ptr<CommandFactory<DimVector>> factory;
    std::array<bool, 3> pending { false, false, false };
    std::array<double, 3> shownNumbers { 0, 0, 0 };
};
