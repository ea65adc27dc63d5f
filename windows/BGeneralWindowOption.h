#ifndef KORVALINT_B_GENERAL_WINDOW_OPTION_H
#define KORVALINT_B_GENERAL_WINDOW_OPTION_H

// The option store carrying one window's four frame edges under keys named after the window.
#include <BOption.h>

#include <string>

class BGeneralWindowOption : public BOption {
public:
    // Reads "<name>_Top", "<name>_Bottom", "<name>_Left", "<name>_Right", or the plain "Top",
    // "Bottom", "Left", "Right" when `name` is null or empty. A failure is reported by an alert.
    BGeneralWindowOption(const char* fileName, const char* name);
    ~BGeneralWindowOption() override = default;

    // Sets the four edges and writes the whole store; a failure is reported by an alert.
    // Plain keys whenever fName is empty, as the constructor reads them.
    void ApplyUpdates();

    // Screen coordinates; 0 stands for an edge that is not stored.
    float fTop = 0;
    float fBottom = 0;
    float fLeft = 0;
    float fRight = 0;
    std::string fName;  // the key prefix; empty without a name
};

#endif
