#include <BGeneralWindowOption.h>

#include <Global.h>

namespace {

std::string Key(const std::string& prefix, const char* suffix) {
    return prefix + suffix;
}

}  // namespace

BGeneralWindowOption::BGeneralWindowOption(const char* fileName, const char* name)
    : BOption(fileName) {
    try {
        if (name == NULL) {
            GetFloat("Top", &fTop);
            GetFloat("Bottom", &fBottom);
            GetFloat("Left", &fLeft);
            GetFloat("Right", &fRight);
        } else {
            fName = name;
            GetFloat(Key(fName, "_Top").c_str(), &fTop);
            GetFloat(Key(fName, "_Bottom").c_str(), &fBottom);
            GetFloat(Key(fName, "_Left").c_str(), &fLeft);
            GetFloat(Key(fName, "_Right").c_str(), &fRight);
        }
    } catch (...) {
        ShowMessage("Exception in BGeneralWindowOption constructor... not finished! ask Taviel.");
    }
}

void BGeneralWindowOption::ApplyUpdates() {
    try {
        if (!fName.empty()) {
            SetFloat(Key(fName, "_Top").c_str(), fTop);
            SetFloat(Key(fName, "_Bottom").c_str(), fBottom);
            SetFloat(Key(fName, "_Left").c_str(), fLeft);
            SetFloat(Key(fName, "_Right").c_str(), fRight);
        } else {
            SetFloat("Top", fTop);
            SetFloat("Bottom", fBottom);
            SetFloat("Left", fLeft);
            SetFloat("Right", fRight);
        }
        BOption::ApplyUpdates();
    } catch (...) {
        ShowMessage("Exception in BGeneralWindowOption Applyupdates... not finished! ask Taviel.");
    }
}
