/*
 * Moves a window's four frame edges between float fields and prefixed keys of the inherited store;
 * reading happens on construction, while writing waits for ApplyUpdates.
 */
#include <BGeneralWindowOption.h>

#include <Global.h>

BGeneralWindowOption::BGeneralWindowOption(const char* fileName, const char* name)
    : BOption(fileName) {
    try {
        if (name != nullptr)
            fName = name;
        // The same keys as ApplyUpdates writes: a window without a title finds its frame again.
        const std::string prefix = fName.empty() ? "" : fName + "_";
        // A name of "Log" reads "Log_Top"; a missing key sets its edge to 0.
        GetFloat((prefix + "Top").c_str(), &fTop);
        GetFloat((prefix + "Bottom").c_str(), &fBottom);
        GetFloat((prefix + "Left").c_str(), &fLeft);
        GetFloat((prefix + "Right").c_str(), &fRight);
    } catch (...) {
        ShowMessage("Exception in BGeneralWindowOption constructor... not finished! ask Taviel.");
    }
}

void BGeneralWindowOption::ApplyUpdates() {
    try {
        const std::string prefix = fName.empty() ? "" : fName + "_";
        SetFloat((prefix + "Top").c_str(), fTop);
        SetFloat((prefix + "Bottom").c_str(), fBottom);
        SetFloat((prefix + "Left").c_str(), fLeft);
        SetFloat((prefix + "Right").c_str(), fRight);
        // Qualified, since an unqualified call would recurse into this method; the base merges the
        // four keys set above into the file.
        BOption::ApplyUpdates();
    } catch (...) {
        ShowMessage("Exception in BGeneralWindowOption Applyupdates... not finished! ask Taviel.");
    }
}
