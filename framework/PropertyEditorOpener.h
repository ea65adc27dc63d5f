#ifndef KORVALINT_PROPERTY_EDITOR_OPENER_H
#define KORVALINT_PROPERTY_EDITOR_OPENER_H

// The hook through which TProperty::Edit opens the standard editor. The editor window belongs to
// the layer above, which installs the hook when its library loads, so this layer never includes
// the window it opens.
#include <SupportDefs.h>

class BHandler;
class TProperty;
class TPropertyEditorWindow;

// Opens and shows a new editor on `property`, sends it the edit request for `index` answering
// `handler`, and returns it; the window owns itself.
typedef TPropertyEditorWindow* (*property_editor_opener)(
    TProperty* property, int32 index, BHandler* handler);

// Installs the opener (nullptr: none) and returns the previous one.
property_editor_opener SetPropertyEditorOpener(property_editor_opener opener);
// Runs the installed opener; nullptr, with nothing opened, when none is installed.
TPropertyEditorWindow* OpenPropertyEditor(TProperty* property, int32 index, BHandler* handler);

#endif
