/*
 * Runs a looper in the calling thread and turns a few system messages into hook calls. Run passes
 * the program's arguments on as the loop's first message, ahead of the ready-to-run one, which
 * fixes the order of those two hooks. DispatchMessage handles these messages only when the
 * application itself is the target and leaves the rest to BLooper. The constructor publishes the
 * object in two globals, and the destructor withdraws them last, once the other loopers have quit.
 */
#include <Application.h>

#include <AppDefs.h>
#include <Message.h>
#include <MessageRunner.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

BApplication* be_app = nullptr;
BMessenger be_app_messenger;

namespace {

// The program's arguments as the system keeps them, the name first; none when unreadable.
std::vector<std::string> ProgramArguments() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    for (size_t start = 0; start < text.size();) {
        // Arguments are separated by NUL bytes: "app\0-v\0" gives "app" and "-v". If the last NUL
        // is absent, end is npos and substr simply takes the rest of the text.
        const size_t end = text.find('\0', start);
        arguments.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return arguments;
}

}  // namespace

BApplication::BApplication(const char* signature)
    : BLooper(signature), fSignature(signature != nullptr ? signature : "") {
    be_app = this;
    be_app_messenger = BMessenger(this);
}

BApplication::~BApplication() {
    fPulse.reset();
    // Loopers blocked sending to the application wake before the application waits for them.
    EndLoop();
    QuitAllLoopers(this);
    // Another application object may have taken over the globals since; only the one they still
    // name may clear them.
    if (be_app == this) {
        be_app = nullptr;
        be_app_messenger = BMessenger();
    }
}

thread_id BApplication::Run() {
    const std::vector<std::string> arguments = ProgramArguments();
    // The program's name alone, or an unreadable list, means there are no arguments to report, so
    // ArgvReceived is not called.
    if (arguments.size() < 2) {
        RunInCallingThread();
        return find_thread(nullptr);
    }
    BMessage argv(B_ARGV_RECEIVED);
    argv.AddInt32("argc", static_cast<int32>(arguments.size()));
    for (const std::string& argument : arguments)
        argv.AddString("argv", argument.c_str());
    RunInCallingThread(&argv);
    return find_thread(nullptr);
}

void BApplication::Quit() {
    // Run never marks the looper as started, and BLooper::Quit deletes a looper in that state.
    // Closing the queue ends the loop and leaves the object to its owner.
    EndLoop();
}

void BApplication::ArgvReceived(int32, char**) {}

void BApplication::ReadyToRun() {}

void BApplication::RefsReceived(BMessage*) {}

void BApplication::AboutRequested() {}

void BApplication::Pulse() {}

void BApplication::SetPulseRate(bigtime_t rate) {
    // The old runner goes in every case, so a rate of 0 or less leaves none behind.
    fPulse.reset();
    if (rate > 0) {
        const BMessage pulse(B_PULSE);
        fPulse = std::make_unique<BMessageRunner>(BMessenger(this), &pulse, rate);
    }
}

void BApplication::DispatchMessage(BMessage* message, BHandler* handler) {
    if (handler != this) {
        BLooper::DispatchMessage(message, handler);
        return;
    }
    switch (message->what) {
        case B_ARGV_RECEIVED:
            DispatchArgv(message);
            break;
        case B_READY_TO_RUN:
            ReadyToRun();
            // Cleared only after the hook, so IsLaunching still answers true inside ReadyToRun.
            fLaunching = false;
            break;
        case B_REFS_RECEIVED:
            RefsReceived(message);
            break;
        case B_ABOUT_REQUESTED:
            AboutRequested();
            break;
        case B_PULSE:
            Pulse();
            break;
        default:
            BLooper::DispatchMessage(message, handler);
    }
}

void BApplication::DispatchArgv(BMessage* message) {
    std::vector<char*> argv;
    const char* argument = nullptr;
    for (int32 i = 0; message->FindString("argv", i, &argument) == B_OK; i++)
        argv.push_back(const_cast<char*>(argument));
    const int32 argc = static_cast<int32>(argv.size());
    // The closing null follows the convention of main's argv; argc was taken before it and leaves
    // it out. The array is local, so the hook must not keep it.
    argv.push_back(nullptr);
    ArgvReceived(argc, argv.data());
}

const char* BApplication::Signature() const {
    return fSignature.c_str();
}
