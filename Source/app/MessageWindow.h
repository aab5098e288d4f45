#pragma once

// A plain, non-modal window with a text, up to three buttons and an optional check box:
// the questions and notices of the program (the save confirmation, the About box). Its
// owner, the window or application that opened it, deletes it: closing it only hides it
// and asks the owner to.

#include "platform/app/Messenger.h"
#include "platform/interface/Window.h"

#include <memory>
#include <string>

class BLooper;
class MyButton;
class MyCheckBox;
class TextViewBox;

// What a button does: the message sent to the target (both may be null, for a button that
// only closes the window) and the button's label.
struct error_option {
    BMessage* message;
    BLooper* target;
    const char* label;
};

class MessageWindow : public BWindow {
public:
    // What the buttons send to their window.
    static constexpr uint32 LEFT_PRESSED = 'left';
    static constexpr uint32 MIDDLE_PRESSED = 'midl';
    static constexpr uint32 RIGHT_PRESSED = 'rght';
    // What the window asks its owner, with the pointer "Doomed Msg Window".
    static constexpr uint32 DELETE_ME = 'klms';
    static constexpr const char* DOOMED_FIELD = "Doomed Msg Window";

    // A null option, button label or check box label means no such button or check box; the
    // options are
    // copied. Unless titleUnchanged, the title reads "Orvane (" title "): Message". The
    // window shows itself with its top left corner at the point.
    MessageWindow(long id, BLooper* owner, BPoint where, const char* title, bool titleUnchanged, const char* text,
        const error_option* left, const error_option* middle, const error_option* right, const char* checkBoxLabel);
    ~MessageWindow() override;

    void MessageReceived(BMessage* message) override;
    // Hides the window and asks the owner to delete it; the window stays.
    bool QuitRequested() override;

    long ID() const { return id; }
    MyButton* Button(int index) const;
    MyCheckBox* CheckBox() const { return checkBox; }
    TextViewBox* TextBox() const { return textBox; }

private:
    struct Option {
        std::unique_ptr<BMessage> message;
        BMessenger target;
        bool hasTarget = false;
    };

    static std::string FullTitle(const char* title, bool titleUnchanged);
    static Option Copy(const error_option* option);
    void Build(const char* text, const error_option* options[3], const char* checkBoxLabel);
    void DoMessage(const Option& option);

    long id;
    // Aimed at the owner itself: a window's preferred handler is its focus view, which
    // would drop the request to be deleted.
    BMessenger owner;
    TextViewBox* textBox = nullptr;
    MyButton* buttons[3] = { nullptr, nullptr, nullptr };
    MyCheckBox* checkBox = nullptr;
    Option options[3];
};
