#ifndef KORVALINT_APPLICATION_H
#define KORVALINT_APPLICATION_H

// The application object: its loop runs in the thread that calls Run.
#include <AppDefs.h>
#include <Looper.h>
#include <Messenger.h>

#include <memory>
#include <string>

class BMessageRunner;

class BApplication : public BLooper {
public:
    explicit BApplication(const char* signature);
    // Quits every window still open and waits for their threads; clears be_app.
    ~BApplication() override;

    // Runs the loop in the calling thread until the application quits; B_QUIT_REQUESTED asks
    // QuitRequested and, on true, ends Run.
    thread_id Run() override;
    // Ends Run; unlike a plain looper the object is not deleted (its owner does that).
    void Quit() override;
    // The hooks, called in the application's thread. Run calls ArgvReceived first when the
    // program was started with arguments (`argv` holds them all, the program's name first),
    // then ReadyToRun; the others answer B_REFS_RECEIVED and B_ABOUT_REQUESTED. The defaults do
    // nothing.
    virtual void ArgvReceived(int32 argc, char** argv);
    virtual void ReadyToRun();
    virtual void RefsReceived(BMessage* message);
    virtual void AboutRequested();
    // Called for each B_PULSE, which comes every `rate` microseconds once SetPulseRate has set
    // one; 0 stops it.
    virtual void Pulse();
    void SetPulseRate(bigtime_t rate);
    // True until ReadyToRun has returned.
    bool IsLaunching() const { return fLaunching; }
    void DispatchMessage(BMessage* message, BHandler* handler) override;

    const char* Signature() const;

private:
    void DispatchArgv(BMessage* message);

    std::string fSignature;
    bool fLaunching = true;
    std::unique_ptr<BMessageRunner> fPulse;
};

extern BApplication* be_app;
// Reaches the application from any thread; invalid while there is none.
extern BMessenger be_app_messenger;

#endif
