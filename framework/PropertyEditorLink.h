#ifndef KORVALINT_PROPERTY_EDITOR_LINK_H
#define KORVALINT_PROPERTY_EDITOR_LINK_H

// What a property and the editor windows it opened share, so that whichever of them goes first
// leaves the other no dangling pointer: the property forgets an editor that quits, an editor
// forgets a property that is deleted.
#include <mutex>

class TProperty;

class TPropertyEditorLink {
public:
    explicit TPropertyEditorLink(TProperty* property) : fProperty(property) {}

    // Guards fProperty and the property's fEditorWindow; taken by the property's destructor
    // (the property's thread) and by an editor's destructor (the editor's thread).
    std::mutex fLock;
    TProperty* fProperty;  // not owned; NULL once the property is deleted
};

#endif
