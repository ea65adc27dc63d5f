#ifndef KORVALINT_BUILDER_H
#define KORVALINT_BUILDER_H

// What the builder's user does to a design, done on the live components of the design view:
// place, select, drag, resize, nudge, delete, edit a property, undo and redo, save, generate.
// Every call runs in the design window's thread with that window locked (its hooks, or the
// owner before the window runs or after it has stopped).
#include "BuilderFile.h"
#include "CommandOptions.h"
#include "DesignSheet.h"
#include "EditHistory.h"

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
class BHandler;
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
    // selects the component it belongs to.
    void pressOn(BView* view, BPoint where);
    // The pointer at `where` (screen) in the design window: while an entry of the palette is
    // dragged over the container, the outline of the component it places follows it.
    void previewAt(BPoint where);
    // After the component's own mouse-down: keeps a resize it did.
    void pressHandled();
    // After a component's frame event: its frame-edge properties have followed its view.
    void framesReported();
    // While a drag of the pressed component goes on, the pointer at `where`.
    void dragMovedTo(BPoint where);
    // A dragged component dropped with its left-top corner to go at `leftTop`.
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
    void nudge(float dx, float dy);
    void removeSelected();
    // The selection and what it holds, as design text on the clipboard.
    void copySelected();
    // Copies the selection, then removes it (one undo step).
    void cutSelected();
    // The components on the clipboard, named uniquely, into the container: where they stood,
    // or moved on 10 right and down while one would stand exactly where one of the design's
    // stands (pasted into the design copied from). One undo step; the last pasted is selected.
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
    // The answer to the folder question.
    void outputFolderChosen(const std::string& folder);
    // Whether closing may go on: asks Save / Discard / Cancel when there are unsaved changes.
    bool mayClose();

    bool dirty() const;
    const BuilderFile& document() const { return document_; }
    // The design as it stands, as it is saved.
    Design design() const;
    // The selected component, or null.
    TComponent* selected() const;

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
    struct Gesture {
        int id;
        BRect before;
        BPoint grab;  // the press in the component's own coordinates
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
    void setFrame(int id, BRect frame);
    void setValue(int id, const std::string& name, const std::string& value);
    void keep(Placed& placed, const std::string& name);
    void setKept(int id, const std::vector<std::string>& kept);
    void update(TComponent* component, const Values& values);
    void select(int id);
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
    // Shown in the status line, and in an alert.
    void alert(const std::string& text) const;
    // Shown in the status line.
    void say(const std::string& text) const;
    // An edit of `component`'s property refused for `why`: said, then handed back to an editor,
    // or shown beside its row when it was made there.
    void refuse(BHandler* component, const std::string& name, const std::string& value,
        const std::string& why, bool inPlace);
    // Asks what to do with a document changed on disk; whether the save may overwrite it.
    bool mayOverwrite();
    // Drops the design here and opens the document as it is on disk.
    void reload();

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
    int selected_ = 0;  // 0: none
    std::optional<Gesture> gesture_;
    EditHistory history_;
    std::uint64_t savedState_ = 0;
    // The property the folder question edits; the editor window does not keep it.
    std::unique_ptr<TProperty> folderQuestion_;
};

#endif
