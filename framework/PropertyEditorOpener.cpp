#include <PropertyEditorOpener.h>

#include <atomic>

namespace {

// Installed while the libraries load and read by any thread that calls Edit.
std::atomic<property_editor_opener> sOpener{nullptr};

}  // namespace

property_editor_opener SetPropertyEditorOpener(property_editor_opener opener) {
    return sOpener.exchange(opener);
}

TPropertyEditorWindow* OpenPropertyEditor(TProperty* property, int32 index, BHandler* handler) {
    const property_editor_opener opener = sOpener.load();
    return opener != nullptr ? opener(property, index, handler) : nullptr;
}
