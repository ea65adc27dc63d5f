#ifndef KORVALINT_BUILD_ERRORS_WINDOW_H
#define KORVALINT_BUILD_ERRORS_WINDOW_H

// "Build errors": what make wrote when a run's build failed, to be read and copied.
#include <Window.h>

#include <string>

class TBuildErrorsWindow : public BWindow {
public:
    static constexpr const char* kTitle = "Build errors";

    // Built hidden, with `errors` in its text view "errors".
    TBuildErrorsWindow(BRect frame, const std::string& errors);
};

#endif
