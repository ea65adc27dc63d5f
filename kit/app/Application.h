#ifndef KORVALINT_APPLICATION_H
#define KORVALINT_APPLICATION_H

// The application object: its loop runs in the thread that calls Run.
#include <Looper.h>
#include <Messenger.h>

#include <string>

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
    // Called in the application's thread once Run has started.
    virtual void ReadyToRun();
    void DispatchMessage(BMessage* message, BHandler* handler) override;

    const char* Signature() const;

private:
    std::string fSignature;
};

extern BApplication* be_app;

#endif
