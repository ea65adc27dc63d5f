#ifndef KORVALINT_BUILDER_H
#define KORVALINT_BUILDER_H

// What the builder's user does to a design, done on the live components of the design view:
// place, select, drag, resize, nudge, delete, edit a property, undo and redo, save, generate.
// Every call runs in the design window's thread with that window locked (its hooks, or the
// owner before the window runs or after it has stopped).
#include "Arrangement.h"
#include "BuilderFile.h"
#include "CommandOptions.h"
#include "DesignSheet.h"
#include "EditHistory.h"
#include "GridSettings.h"
#include "Selection.h"
#include "Snapping.h"

#include <Messenger.h>
#include <Point.h>
#include <Rect.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AddOnLoader;
class BFilePanel;
class BHandler;
class BMessage;
class BuilderRun;
class BStringView;
class BView;
class BWindow;
class LoadedAddOn;
class TComponent;
class TProperty;

class Builder {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    // The field of the folder question's answer (MSG_PROPERTY_EDITED to the design window).
    static constexpr const char* kOutputFolder = "Output folder";
    // The design window's title: the document's file name, this, the container class.
    static constexpr const char* kTitleDash = " — ";
    // The name File > New proposes.
    static constexpr const char* kNewName = "untitled.json";
    // After the design window's title while there are unsaved changes.
    static constexpr const char* kUnsavedMark = " *";

    // `generation`: what Ctrl+G generates with, its folder (out; empty: it asks for one) and
    // add-ons among it.
    Builder(BuilderFile document, const AddOnLoader& addOns, CommandOptions generation);
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    ~Builder();

    // The windows it works in, none owned: the design window and its design view, which holds
    // the components' views, and the properties window, which receives MSG_PROPERTY_LIST.
    void attach(BWindow* designWindow, BView* designView, BHandler* properties);
    // The components window, not owned, which receives kComponents after every change.
    void attachComponents(BHandler* components);
    // The design window's status line, not owned, which says what the last command did.
    void attachStatus(BStringView* status);
    // Places the document's components and selects the one it names.
    void populate();
    // Takes every component's view out of the design view and destroys the components.
    void close();

    // A new component of `kind` with its left-top corner at `where` (design view coordinates).
    void place(const std::string& kind, BPoint where);
    // A press on `view` (null or the design view: none) at `where`, before the view has it:
    // selects the component it belongs to, keeping a selection it is in; on the design view,
    // or on the view around it, it starts a rubber band. `extending` (Shift held): the component is
    // added to or taken out of the selection, and the band adds to it. Whether the view has the
    // press then.
    bool pressOn(BView* view, BPoint where, bool extending = false);
    // The button let go of at `where` without a drag: the rubber band ends there.
    void released(BPoint where);
    // The pointer at `where` (screen) in the design window: while an entry of the palette is
    // dragged over the container, the outline of the component it places follows it.
    void previewAt(BPoint where);
    // After the component's own mouse-down: keeps a resize it did.
    void pressHandled();
    // While the component's own resize goes on, as the design view draws it: the guides follow
    // its edges, snapping as the release will.
    void resizeDrawn();
    // After a component's frame event: its frame-edge properties have followed its view.
    void framesReported();
    // While a drag of the pressed component goes on, the pointer at `where`: the selection
    // follows it, snapped; while a rubber band is drawn, it reaches `where`.
    void dragMovedTo(BPoint where);
    // A dragged component dropped with its left-top corner to go at `leftTop`; the others
    // selected with it move as far.
    void dropped(TComponent* component, BPoint leftTop);
    // A drop outside the container view: a new component (`moving` false) or the dragged one,
    // which stays where it was; an alert says why.
    void refuseDrop(bool moving);
    // The design window resized by hand: the container takes its new size, `width` x
    // `height`, as one undo step however many sizes the gesture went through.
    void containerResized(float width, float height);
    // A component chosen by its id in the components window (0: none), selected as a press
    // on it selects it.
    void choose(int id);
    // The selection moved by (dx, dy), as one change.
    void nudge(float dx, float dy);
    void removeSelected();
    void selectAll();
    // Copies of the selected components and of what they hold, renamed as placing names them,
    // each sending a message of its own, beside them in their holders; one undo step. The
    // copies become the selection.
    void duplicateSelected();
    // Two or more selected components aligned; three or more distributed. One change each.
    void align(Arrangement::Alignment alignment);
    void distribute(Arrangement::Axis axis);
    // The grid on or off, drawn and snapped to, kept in the preferences.
    void toggleGrid();
    bool gridOn() const { return grid_.on(); }
    // The selection and what it holds, as design text on the clipboard.
    void copySelected();
    // Copies the selection, then removes it (one undo step).
    void cutSelected();
    // The components on the clipboard, named and sending messages uniquely, into the
    // container: where they stood, or moved on 10 right and down while one would stand exactly
    // where one of the design's stands (pasted into the design copied from). One undo step;
    // the pasted are selected. Refused when the design would then not open again.
    void paste();
    // An edit from the property editor for `component` (maybe gone since: then nothing);
    // `inPlace`: typed in the properties' row, where a refusal is then shown instead of in an
    // alert. A number is kept as the component writes it.
    void edit(const void* component, const std::string& name, const std::string& value,
        bool inPlace = false);
    void undo();
    void redo();

    // Writes the document; false (after an alert) when it could not. When another program
    // changed the file since it was read, first asks: reload it, overwrite it, or cancel.
    bool save();
    // Saves and generates into the output folder; asks for the folder when there is none.
    void generate();
    // The file panel of File > New, Open or Save As (`command`: kNew, kOpen or kSaveAs), its
    // choice sent back to the design window.
    void showFilePanel(uint32_t command);
    // A panel's choice (kNewChosen, kOpenChosen, kSaveAsChosen): an empty design to be saved
    // there, another design opened, or this one saved there and kept there. Opening another
    // first asks about unsaved changes, as closing does. The path is resolved; a name that
    // leads out of the folder chosen, or an entry that is no file, is refused.
    void fileChosen(const BMessage& choice);
    // Generates the design as it stands (unsaved changes too) into a scratch folder of its own,
    // which the builder removes when it ends, builds it with make and starts its program
    // there; a build that fails shows make's output in "Build errors".
    void run();
    // A report of the run (kRunFailed, kRunStarted, kRunEnded).
    void runReported(const BMessage& report);
    // Until a run's build, and the program it started, have ended.
    void waitForRun();
    // The answer to the folder question.
    void outputFolderChosen(const std::string& folder);
    // Whether closing may go on: asks Save / Discard / Cancel when there are unsaved changes.
    bool mayClose();

    bool dirty() const;
    const BuilderFile& document() const { return document_; }
    // The design as it stands, as it is saved.
    Design design() const;
    // The component selected first, or null.
    TComponent* selected() const;
    // The selected components' names, in the order they were selected.
    std::vector<std::string> selectedNames() const;

private:
    struct Placed {
        int id;
        std::string kind;
        std::optional<std::string> className;  // as the document gives it; none: the add-on's
        std::vector<std::string> kept;         // properties the document keeps, first kept first
        std::unique_ptr<TComponent> component;
        int parent = 0;  // the id of the component holding it; 0: the container
    };
    struct Snapshot {
        int id;
        std::size_t index;
        std::string kind;
        std::optional<std::string> className;
        std::vector<std::string> kept;
        Values values;
        BRect frame;
        int parent;
    };
    // Where components go, by id: their left-top corners.
    using Corners = std::vector<std::pair<int, BPoint>>;
    struct Gesture {
        int id;
        BRect before;
        BPoint grab;        // the press in the component's own coordinates
        BPoint corner;      // the pressed one's left-top in the design view at the press
        Corners group;      // the selection at the press, the pressed one among it
        BRect bounds;       // around the group at the press, in the design view
        Snapping snapping;  // to the components left where they are
    };
    struct Band {
        BPoint from;  // the press, in design view coordinates
        BRect rect;
        std::vector<int> kept;  // selected before, kept selected (Shift held)
    };

    // Inside the component `parent` (0: the container), which must be placed.
    Placed* create(const LoadedAddOn& addOn, const std::string& name, const ComponentDesign& made,
        std::size_t index, int id, int parent = 0);
    Placed* find(int id);
    Placed* findView(const BView* view);
    // The innermost component that holds components shown at a point of the design view,
    // the view `skipped` and what it holds left out; or null.
    Placed* holderAt(BPoint designPoint, const BView* skipped = nullptr);
    // The deepest component shown at `where` in `view`'s coordinates, `skipped` left out.
    Placed* componentIn(BView* view, BPoint where, const BView* skipped);
    // Every component, each after the one holding it, siblings in the design's order.
    std::vector<const Placed*> parentsFirst() const;
    // Whether `placed` is the component `id` or stands inside it, at any depth.
    bool within(const Placed& placed, int id);
    // How deep the component `id` stands: 1 in the container, one more in each holder.
    std::size_t levelOf(int id);
    // The levels the component `id` and what it holds take: 1 when it holds nothing.
    std::size_t heightOf(int id);
    // Why `subject`, taking `height` levels, may not go into `holder`: deeper than a design
    // holds.
    std::string nestingRefusal(
        const std::string& subject, const Placed& holder, std::size_t height);
    // A point of the design view in the coordinates of the view holding the component.
    BPoint inHolder(const Placed& placed, BPoint designPoint) const;
    // A point of the design view in `view`'s coordinates.
    BPoint inView(const BView* view, BPoint designPoint) const;
    Snapshot snapshot(const Placed& placed) const;
    void restore(const Snapshot& snapshot);
    void destroy(int id);
    void moveTo(int id, BPoint leftTop);
    // Into the component `holder` (0: the container), its left-top at `leftTop` there.
    void moveInto(int id, int holder, BPoint leftTop);
    void moveAll(const Corners& corners);
    // `after` taken from `before` as one change; nothing when they are the same.
    void moved(const Corners& before, const Corners& after);
    // `before` moved to the left-top corners `inDesignView`, as one change.
    void arrange(const Corners& before, const std::vector<BPoint>& inDesignView);
    // The selected components that move by themselves, not with a selected container
    // holding them, in the order they were selected.
    Corners selectedCorners();
    // Their frames in the design view.
    std::vector<BRect> framesOf(const Corners& corners);
    // A drag's snapping for `group`: to the components neither in it nor held by it.
    Snapping snappingBesides(const Corners& group);
    // Whether the component `holder`, or one holding it, is among `ids`.
    bool heldByAny(int holder, const std::vector<int>& ids);
    BRect inDesign(const Placed& placed) const;
    // The gesture of a press on `placed` at `grab` moving `group` (empty: `placed` alone).
    Gesture gestureOf(Placed& placed, BPoint grab, Corners group);
    // By how far the group held by `gesture` goes when the pointer takes it `offset` away.
    BPoint snappedOffset(const Gesture& gesture, BPoint offset);
    void bandTo(BPoint where);
    void setFrame(int id, BRect frame);
    void setValue(int id, const std::string& name, const std::string& value);
    void keep(Placed& placed, const std::string& name);
    void setKept(int id, const std::vector<std::string>& kept);
    void update(TComponent* component, const Values& values);
    // Just `id` selected (0: none).
    void select(int id);
    void select(const std::vector<int>& ids);
    // The outline of one selected component is its own; the design view draws several.
    void showSelection();
    void showMarks();
    void done(EditHistory::Change change);
    // After the design changed: the properties and the title follow.
    void showChange();
    void showProperties();
    void showComponents();
    // The size a component of `kind` takes when placed, from one made for that once.
    BPoint placedSize(const LoadedAddOn& addOn);
    void hidePreview();
    // An edit of the design's own properties (`inPlace` as for a component's).
    void editSheet(const std::string& name, const std::string& typed, bool inPlace);
    // The container view and the title follow the sheet.
    void showSheet();
    // The container view takes the sheet's frame.
    void fitContainer();
    // The design window's title follows the document and the container class, and its frame
    // is kept under that class.
    void showTitle();
    std::string uniqueName(const std::string& base) const;
    // `base`, or when it is taken its stem numbered on (Volume2 gives Volume3, ...).
    static std::string uniqueName(const std::string& base, const std::vector<std::string>& taken);
    // Makes `entries` (each parent before what it holds) after the components there are: the
    // id of each, 0 for one its add-on made nothing for, nor for what it holds.
    std::vector<int> enter(const std::vector<ComponentDesign>& entries);
    // The entries of the components `ids` and of what they hold, parents first; one whose
    // parent is not among them is taken into the container's coordinates.
    std::vector<ComponentDesign> entriesOf(const std::vector<int>& ids);
    // Puts the selection on the clipboard: what was copied ("Volume", "3 components"), or
    // nothing when nothing is selected.
    std::string copyOut();
    // How far pasted `entries` go from where they stood.
    BPoint pasteOffset(const std::vector<ComponentDesign>& entries) const;
    std::vector<std::string> namesBut(int id) const;
    // The message constants the design's components send.
    std::vector<std::string> messagesSent() const;
    // A copy's `property` made to send a message none of `sent` is, which it joins.
    static void apart(
        const std::string& property, std::string& value, std::vector<std::string>& sent);
    // Shown in the status line, and in an alert.
    void alert(const std::string& text) const;
    // Shown in the status line.
    void say(const std::string& text) const;
    // An edit of `component`'s property refused for `why`: said, then handed back to an editor,
    // or shown beside its row when it was made there.
    void refuse(BHandler* component, const std::string& name, const std::string& value,
        const std::string& why, bool inPlace);
    // Whether the design saved at `path` would open again; when not, an alert says why.
    bool mayReopen(const std::filesystem::path& path) const;
    // Asks what to do with a document changed on disk; whether the save may overwrite it.
    bool mayOverwrite();
    // Drops the design here and opens the document as it is on disk.
    void reload();
    // Drops the design here for `fresh`'s, the history started afresh.
    void replaceDocument(BuilderFile fresh);
    // The text a save writes: the document's own when nothing changed.
    std::string textToSave() const;
    // The path a panel's choice names, resolved; none (after saying why) when it is refused.
    std::optional<std::filesystem::path> chosenPath(const BMessage& choice);
    void openDocument(const std::filesystem::path& path);
    void saveAs(const std::filesystem::path& path);

    BuilderFile document_;
    const AddOnLoader& addOns_;
    CommandOptions generation_;
    BWindow* designWindow_ = nullptr;
    BView* designView_ = nullptr;
    BHandler* properties_ = nullptr;
    BHandler* components_ = nullptr;
    // The outline of a palette drag over the container, in the view tree while shown; NULL
    // when hidden.
    BView* preview_ = nullptr;
    std::map<std::string, BPoint> placedSizes_;  // by kind
    // The container's and the window's properties, shown when nothing is selected.
    DesignSheet sheet_;
    // The history's state just after the last change of the container's size by the window.
    std::optional<std::uint64_t> resizedState_;
    BStringView* status_ = nullptr;
    std::vector<Placed> placed_;  // in the design's order
    int nextId_ = 1;
    Selection selection_;
    std::optional<Gesture> gesture_;
    std::optional<Band> band_;
    std::vector<Snapping::Guide> guides_;  // while a drag snaps
    GridSettings grid_ = GridSettings::read();
    bool showingNone_ = false;  // the properties window was last sent no component
    EditHistory history_;
    std::uint64_t savedState_ = 0;
    std::unique_ptr<BFilePanel> openPanel_;
    std::unique_ptr<BFilePanel> savePanel_;  // New's and Save As's
    std::filesystem::path runFolder_;  // made by the first run
    std::unique_ptr<BuilderRun> run_;
    std::string runProgram_;     // the program the run builds
    BMessenger buildErrors_;     // the last "Build errors" window
    // The property the folder question edits; the editor window does not keep it.
    std::unique_ptr<TProperty> folderQuestion_;
};

#endif
