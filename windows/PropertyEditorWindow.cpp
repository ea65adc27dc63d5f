/*
 * Edits one property's value as text in its own window and posts the result to a handler.
 * OpenEditor, installed at load time, builds the window, shows it and posts MSG_PROPERTY_EDIT;
 * TakeEditRequest then fills the field and remembers where to answer. Validate sends that answer
 * and quits, while Cancel quits without one. Errors raised on the way surface in DispatchMessage
 * as an alert. The property and the window share a link whose lock guards the pointer back to the
 * window.
 */
#include <PropertyEditorWindow.h>

#include <GeneralException.h>
#include <Global.h>
#include <Message.h>
#include <MessageCodes.h>
#include <Messenger.h>
#include <OS.h>
#include <Property.h>
#include <PropertyEditorLink.h>
#include <PropertyEditorOpener.h>
#include <PropertyEditorView.h>
#include <TextControl.h>
#include <TypeConstants.h>

#include <exception>
#include <memory>
#include <mutex>

namespace {

const char* const kPlace = "TPropertyEditorWindow::MessageReceived";

// Callers count on this not returning: TakeEditRequest uses each looked-up value straight after
// its check.
void Raise(const char* message) {
    GeneralException(message, kPlace, true);
}

// Reports an exception that escaped a window's handler; the window then goes on.
void ReportException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const GeneralException& exception) {
        ShowMessage(exception.fPlace.c_str(), exception.fMessage.c_str());
    } catch (const std::exception& exception) {
        ShowMessage(exception.what());
    } catch (...) {
        ShowMessage("Unknown exception");
    }
}

// TProperty::Edit's opener: a new editor on the property, shown and sent its edit request.
TPropertyEditorWindow* OpenEditor(TProperty* property, int32 index, BHandler* handler) {
    TPropertyEditorWindow* window =
        new TPropertyEditorWindow("Standard Property Editor", TPropertyEditorWindow::DefaultFrame(),
            "Korvalint.prefs");
    // One link serves a property for all its editors, so it is made only the first time.
    if (property->fEditorLink == nullptr)
        property->fEditorLink = std::make_shared<TPropertyEditorLink>(property);
    window->fLink = property->fEditorLink;
    // Show starts the window's thread, so fLink has to be set before it. From here on the window
    // is reached by message.
    window->Show();
    BMessage request(MSG_PROPERTY_EDIT);
    request.AddInt32("index", index);
    request.AddPointer("ToolWindowHandler", handler);
    property->AddToMessage(&request);
    BMessenger(window).SendMessage(&request);
    return window;
}

// Installs OpenEditor when the library loads, so that every TProperty::Edit opens this window.
struct EditorOpenerInstaller {
    EditorOpenerInstaller() { SetPropertyEditorOpener(OpenEditor); }
};
const EditorOpenerInstaller kEditorOpenerInstaller;

}  // namespace

TPropertyEditorWindow::TPropertyEditorWindow(const char* title, BRect frame, const char* fileName)
    : BGeneralWindow(title, frame, fileName) {
    // Bounds starts at 0, 0, so the view's frame.right is the window's width: at the default 210,
    // the text field runs from 10 to 200.
    fView = new TPropertyEditorView(Bounds());
    AddChild(fView);
}

BRect TPropertyEditorWindow::DefaultFrame() {
    // Wide and high enough for the text field and both buttons, with a margin of 10 around them.
    return BRect(50, 50, 260, 114);
}

TPropertyEditorWindow::~TPropertyEditorWindow() {
    if (fLink == nullptr)
        return;
    // The link may outlast the property, hence the null test under the lock. Comparing with this
    // keeps a newer editor's pointer from being cleared.
    std::lock_guard<std::mutex> lock(fLink->fLock);
    if (fLink->fProperty != nullptr && fLink->fProperty->fEditorWindow == this)
        fLink->fProperty->fEditorWindow = nullptr;
}

void TPropertyEditorWindow::DispatchMessage(BMessage* message, BHandler* handler) {
    try {
        BGeneralWindow::DispatchMessage(message, handler);
    } catch (...) {
        ReportException(std::current_exception());
    }
}

void TPropertyEditorWindow::MessageReceived(BMessage* message) {
    switch (message->what) {
        case MSG_PROPERTY_EDIT:
            TakeEditRequest(message);
            break;
        case PROPERTY_EDITOR_VALIDATE:
            Validate();
            break;
        case PROPERTY_EDITOR_CANCEL:
            Cancel();
            break;
        default:
            BGeneralWindow::MessageReceived(message);
    }
}

bool TPropertyEditorWindow::QuitRequested() {
    return true;
}

void TPropertyEditorWindow::TakeEditRequest(BMessage* request) {
    void* handler = nullptr;
    if (request->FindPointer("ToolWindowHandler", &handler) != B_OK)
        Raise("Can't find the handler in message.");
    fHandler = static_cast<BHandler*>(handler);
    fTarget = BMessenger(fHandler);
    int32 index = 0;
    if (request->FindInt32("index", &index) != B_OK)
        Raise("Can't find index in message.");
    char* name = nullptr;
    type_code type = 0;
    // The name isn't known beforehand: it is the name of the first string field, so AddToMessage
    // must supply one. The index and the handler have other types and can't match.
    if (request->GetInfo(B_STRING_TYPE, 0, &name, &type) != B_OK)
        Raise("Can't find the Property name and value in message.");
    const char* value = nullptr;
    if (request->FindString(name, &value) != B_OK)
        Raise("Can't find the Property name and value in message.");
    // Reached only when every lookup succeeded, so a bad request leaves the index and the text as
    // they were.
    fIndex = index;
    fView->fEdit->SetLabel(name);
    fView->fEdit->SetText(value);
    // Typing goes to the value at once.
    fView->fEdit->MakeFocus(true);
}

void TPropertyEditorWindow::Validate() {
    BMessage result(MSG_PROPERTY_EDITED);
    result.AddInt32("index", fIndex);
    // The label doubles as the field name, so the answer has the request's form: "index" 2 and,
    // say, "Width" holding "40".
    result.AddString(fView->fEdit->Label(), fView->fEdit->Text());
    // A raise here or below skips Quit, so the window stays open with the typed text.
    if (!fTarget.IsValid())
        Raise("Messenger Invalid!.");
    if (fTarget.SendMessage(&result) != B_OK)
        Raise("SendMessage had had a problem!.");
    Quit();
}

void TPropertyEditorWindow::Cancel() {
    ShowMessage("Canceled!");
    Quit();
}
