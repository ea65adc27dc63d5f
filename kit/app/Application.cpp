#include <Application.h>

#include <AppDefs.h>
#include <Message.h>

BApplication* be_app = nullptr;

BApplication::BApplication(const char* signature)
    : BLooper(signature), fSignature(signature != nullptr ? signature : "") {
    be_app = this;
}

BApplication::~BApplication() {
    // Loopers blocked sending to the application wake before the application waits for them.
    EndLoop();
    QuitAllLoopers(this);
    if (be_app == this)
        be_app = nullptr;
}

thread_id BApplication::Run() {
    RunInCallingThread();
    return find_thread(nullptr);
}

void BApplication::Quit() {
    EndLoop();
}

void BApplication::ReadyToRun() {}

void BApplication::DispatchMessage(BMessage* message, BHandler* handler) {
    if (message->what == B_READY_TO_RUN && handler == this) {
        ReadyToRun();
        return;
    }
    BLooper::DispatchMessage(message, handler);
}

const char* BApplication::Signature() const {
    return fSignature.c_str();
}
