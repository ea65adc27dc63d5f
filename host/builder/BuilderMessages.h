#ifndef KORVALINT_BUILDER_MESSAGES_H
#define KORVALINT_BUILDER_MESSAGES_H

// The message codes between the builder's windows, and the keys every one of them answers.
#include <InterfaceDefs.h>
#include <Message.h>
#include <SupportDefs.h>
#include <Window.h>

namespace builder {

enum : uint32 {
    kPlaceComponent = 'Kplc',  // dragged from the palette; "kind": the add-on's component kind
    kOpenEditor = 'Kope',      // a press on a row of the properties; "row"
    kEditProperty = 'Kedt',    // an editor's result, with "ComposantHandler": the component
    kReopenEditor = 'Kreo',    // a refused edit, as kEditProperty holds it, to be edited again
    kPropertyTypes = 'Kpty',   // the selected component's rows and their editors (PropertyRowTypes)
    kEditInPlace = 'Kein',     // an edit made in a row of the properties; "property"
    kRefused = 'Kref',         // an edit made in place refused, as kEditProperty holds it; "why"
    kComponents = 'Kcmp',      // the design's components: "id", "parent", "name", "kind" each
                               // in the design's order, parents first; "selected" (0: none)
    kSelectComponent = 'Kscm', // a component chosen in the components window; "id" (0: none)
    kSave = 'Ksav',
    kGenerate = 'Kgen',
    kUndo = 'Kund',
    kRedo = 'Kred',
    kDelete = 'Kdel',
    kRun = 'Krun',
    kNew = 'Knew',
    kOpen = 'Kopn',
    kSaveAs = 'Ksas',
    kNewChosen = 'Knwc',     // from the save panel: "directory" and "name" of a new design
    kOpenChosen = 'Kopc',    // from the open panel: "refs", the design to open
    kSaveAsChosen = 'Ksac',  // from the save panel: "directory" and "name" to save as
    kRunFailed = 'Krfl',   // from the run: its build failed; "errors": what make wrote
    kRunStarted = 'Krst',  // from the run: its program started
    kRunEnded = 'Kren',    // from the run: its program ended; "status"
    kSelectAll = 'Ksel',
    kDuplicate = 'Kdup',
    kAlign = 'Kaln',       // "alignment": an Arrangement::Alignment, as int32
    kDistribute = 'Kdis',  // "axis": an Arrangement::Axis, as int32
    kToggleGrid = 'Kgrd',
};

// Where the windows' frames are kept, as the property editor keeps its own.
inline const char* const kPreferencesFile = "Korvalint.prefs";

// Ctrl+S, Ctrl+G, Ctrl+Z and Ctrl+Shift+Z, posted to the window itself.
inline void addShortcuts(BWindow& window) {
    window.AddShortcut('s', 0, new BMessage(kSave));
    window.AddShortcut('g', 0, new BMessage(kGenerate));
    window.AddShortcut('z', 0, new BMessage(kUndo));
    window.AddShortcut('z', B_SHIFT_KEY, new BMessage(kRedo));
}

}  // namespace builder

#endif
