#pragma once

// A framed box, with or without a label in its border, around one text field that edits a
// string of the model through its factory. The box sizes itself to the field and the
// label; widened, it stretches the field.

#include "Interface Widgets/ArrangedBox.h"
#include "commands/CommandFactory.h"
#include "platform/support/String.h"

#include <memory>

class StringTextControl;

class TextBox : public ArrangedBox {
public:
    // The box label may be null for none; the factory may be null.
    TextBox(const char* name, const char* boxLabel, const char* textLabel, uint32 what,
        std::unique_ptr<CommandFactory<BString>> factory);

    bool CommitChanges();
    void Redisplay();
    void SetText(const char* text);
    const char* Text() const;
    StringTextControl* TextControl() const { return textControl; }
    uint32 Code() const { return what; }

private:
    void Arrange();

    StringTextControl* textControl;
    uint32 what;
};
