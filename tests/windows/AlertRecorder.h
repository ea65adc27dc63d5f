#ifndef KORVALINT_ALERT_RECORDER_H
#define KORVALINT_ALERT_RECORDER_H

// Answers every alert with its first button and keeps "title|text" of each, in any thread.
#include <Alert.h>
#include <Desktop.h>

#include <mutex>
#include <string>
#include <vector>

class AlertRecorder {
public:
    AlertRecorder() {
        fPrevious = BDesktop::Default().SetAlertResponder([this](BAlert* alert) {
            std::lock_guard<std::mutex> lock(fLock);
            fAlerts.push_back(std::string(alert->Title()) + "|" + alert->Text());
            return 0;
        });
    }
    ~AlertRecorder() { BDesktop::Default().SetAlertResponder(fPrevious); }

    std::vector<std::string> Alerts() const {
        std::lock_guard<std::mutex> lock(fLock);
        return fAlerts;
    }

private:
    mutable std::mutex fLock;  // guards fAlerts; taken by alert threads and the test
    std::vector<std::string> fAlerts;
    BDesktop::alert_responder fPrevious;
};

#endif
