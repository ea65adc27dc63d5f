/*
 * Turns the user's commands into changes of live components and keeps those changes undoable. The
 * placed components and the sheet are the working state: design() rebuilds the document's data
 * from them to save, generate, run or check that it would open again. Placing, pasting,
 * duplicating and editing apply the change first, test the result, take it back on a refusal, and
 * only then hand an undo and a redo closure to done(). The closures hold ids and copied values,
 * because pointers into placed_ do not survive an insertion or erasure.
 */
#include "Builder.h"

#include "AddOnLoader.h"
#include "BuildErrorsWindow.h"
#include "BuilderDesignView.h"
#include "BuilderGeneration.h"
#include "BuilderMessages.h"
#include "BuilderPropertiesWindow.h"
#include "BuilderRun.h"
#include "ComponentRules.h"
#include "DesignClip.h"
#include "DesignReader.h"
#include "DesignWriter.h"
#include "EditorPlacement.h"
#include "HostText.h"
#include "LoadedAddOn.h"
#include "PlacePreviewView.h"
#include "PlacementEdits.h"
#include "PropertyRowTypes.h"
#include "PropertyRules.h"
#include "StoredValue.h"

#include <Alert.h>
#include <BGeneralWindow.h>
#include <Component.h>
#include <Desktop.h>
#include <Entry.h>
#include <FilePanel.h>
#include <Message.h>
#include <MessageCodes.h>
#include <Messenger.h>
#include <Path.h>
#include <Property.h>
#include <PropertyList.h>
#include <PropertyTable.h>
#include <StringView.h>
#include <View.h>
#include <Window.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <cctype>
#include <cstdio>
#include <exception>
#include <functional>

namespace {

const char* const kName = "Name";
// The property most kinds name their message in; pastes and duplicates take fresh ones.
const char* const kMessage = "Message";
// Where a duplicate goes from its original: two grid steps of the default grid right and down.
const BPoint kDuplicateOffset(10, 10);
// How far a paste goes on from a component standing where it would.
const float kPasteStep = 10;

// What a command took: the name of one component, or how many.
std::string counted(const std::vector<std::string>& names) {
    return names.size() == 1 ? names.front() : std::to_string(names.size()) + " components";
}

std::string counted(const std::vector<ComponentDesign>& entries) {
    std::vector<std::string> names;
    for (const ComponentDesign& entry : entries)
        names.push_back(entry.name);
    return counted(names);
}

// restore() leaves these four out of the values it applies, since the snapshot's frame sets them.
bool isEdge(const std::string& name) {
    return name == "Left" || name == "Top" || name == "Right" || name == "Bottom";
}

// As the component's frame tracking writes an edge, so an edge put back reads as it did.
std::string edgeText(float value) {
    char text[32];
    // 120 becomes "120.000000", where numberText() would give "120".
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

}  // namespace

// The sheet is read from the member, not from the parameter, which has been moved from; document_
// must therefore be declared before sheet_.
Builder::Builder(BuilderFile document, const AddOnLoader& addOns, CommandOptions generation)
    : document_(std::move(document)), addOns_(addOns), generation_(std::move(generation)),
      sheet_(document_.design()) {}

// The components leave their views first, then the run goes before its folder is deleted. The
// removal reports through `error`, so a folder that cannot be removed does not throw out of the
// destructor.
Builder::~Builder() {
    close();
    run_.reset();
    if (buildErrors_.IsValid())
        buildErrors_.SendMessage(B_QUIT_REQUESTED);
    std::error_code error;
    if (!runFolder_.empty())
        std::filesystem::remove_all(runFolder_, error);
}

// The design view is used without a null check when components are created, pressed or dropped, so
// this call comes before populate().
void Builder::attach(BWindow* designWindow, BView* designView, BHandler* properties) {
    designWindow_ = designWindow;
    designView_ = designView;
    properties_ = properties;
}

void Builder::attachComponents(BHandler* components) {
    components_ = components;
}

void Builder::attachStatus(BStringView* status) {
    status_ = status;
}

// enter() goes first: the document stores its selection as a name, which only becomes an id once
// the component exists. The refreshes at the end also serve a document in which nothing is
// selected.
void Builder::populate() {
    const Design& design = document_.design();
    enter(design.components);
    for (const Placed& placed : placed_) {
        if (!design.selected.empty() && placed.component->fName == design.selected)
            select(placed.id);
    }
    showProperties();
    showComponents();
    showMarks();
    showTitle();
}

// Makes the entries in order and returns one id for each, in the same order. A holder has to stand
// before what it holds, since entry.parent is an index into the ids gathered so far.
std::vector<int> Builder::enter(const std::vector<ComponentDesign>& entries) {
    std::vector<int> ids;
    for (const ComponentDesign& entry : entries) {
        const LoadedAddOn* addOn = addOns_.find(entry.kind);
        // With a panel as entry 0, made under id 7, a button whose parent is entry 0 finds ids[0]
        // = 7. An entry without a parent gets 0, which stands for the container.
        const int parent = entry.parent ? ids[*entry.parent] : 0;
        // What a component not placed holds is not placed either.
        Placed* placed = addOn && (!entry.parent || parent != 0)
                             ? create(*addOn, entry.name, entry, placed_.size(), nextId_++, parent)
                             : nullptr;
        // The 0 keeps the ids in step with the entries, and makes each entry held by this one fail
        // the parent test above in its turn.
        ids.push_back(placed ? placed->id : 0);
        if (!placed) {
            alert("The add-on of " + entry.kind + " made no component for " + entry.name + ".");
            continue;
        }
        // What the document sets is marked as kept, so that design() writes it out again.
        for (const auto& edit : entry.properties)
            keep(*placed, edit.first);
        // Applied after the properties, so the drop point has the last word on where the component
        // stands.
        if (entry.dropPoint)
            placed->component->DroppedOnView(*entry.dropPoint);
    }
    return ids;
}

void Builder::close() {
    hidePreview();
    gesture_.reset();
    band_.reset();
    guides_.clear();
    selection_.clear();
    // Those a component holds go first: a view deletes the views still in it.
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it)
        it->component->fView->RemoveSelf();
    // Nothing is destroyed until every view is detached, so no view is deleted with another
    // component's view still in it, even where a holder stands later in the list than what it
    // holds.
    while (!placed_.empty())
        placed_.pop_back();
}

// The kind comes from the message being dragged. Another message, a kind that no add-on answers to
// or a pointer outside the design view takes the outline away; otherwise one view is made and then
// moved along with the pointer.
void Builder::previewAt(BPoint screenWhere) {
    BDesktop& desktop = BDesktop::Default();
    const BMessage dragged = desktop.IsDragging() ? desktop.DraggedMessage() : BMessage();
    const char* kind = nullptr;
    const LoadedAddOn* addOn = dragged.what == builder::kPlaceComponent &&
                                       dragged.FindString("kind", &kind) == B_OK
                                   ? addOns_.find(kind)
                                   : nullptr;
    const BPoint where = designView_->ConvertFromScreen(screenWhere);
    if (addOn == nullptr || !designView_->Bounds().Contains(where)) {
        hidePreview();
        return;
    }
    // One unit in from the pointer, so that the drop reaches what is under the pointer (the
    // container, or a component that holds others) and never the outline.
    const BPoint size = placedSize(*addOn);
    // A kind of size 80 by 25 at (10, 10) is outlined from (11, 11) to (90, 35): only the left and
    // top edges come in by one, the right and bottom ones are where the component's own would be.
    const BRect frame(where + BPoint(1, 1), where + size);
    if (preview_ == nullptr) {
        preview_ = new TPlacePreviewView(frame);
        designView_->AddChild(preview_);
        return;
    }
    preview_->MoveTo(frame.LeftTop());
    preview_->ResizeTo(frame.Width(), frame.Height());
}

// A throwaway component with an empty frame tells what size its add-on gives it. The answer is
// cached by kind, since previewAt() asks again each time it runs.
BPoint Builder::placedSize(const LoadedAddOn& addOn) {
    auto known = placedSizes_.find(addOn.kind());
    if (known != placedSizes_.end())
        return known->second;
    const std::unique_ptr<TComponent> made(addOn.instance(
        addOn.texts()[LoadedAddOn::kDefaultNameText].c_str(), addOn.defaultClassName().c_str(),
        BRect(0, 0, 0, 0)));
    // An add-on that makes no component or no view counts as 0 by 0, and that is cached as well.
    const BRect frame = made && made->fView ? made->fView->Frame() : BRect(0, 0, 0, 0);
    return placedSizes_[addOn.kind()] = BPoint(frame.Width(), frame.Height());
}

void Builder::hidePreview() {
    if (preview_ == nullptr)
        return;
    // A removed child belongs to the caller, so it is deleted here; the null pointer lets the next
    // call return at once.
    designView_->RemoveChild(preview_);
    delete preview_;
    preview_ = nullptr;
}

void Builder::place(const std::string& kind, BPoint where) {
    // The outline is a child of the design view, so it has to go before holderAt() looks for the
    // topmost view at the point.
    hidePreview();
    const LoadedAddOn* addOn = addOns_.find(kind);
    if (!addOn)
        return;
    // Dropped on a component that holds components (or on what it holds), it goes inside.
    Placed* holder = holderAt(where);
    // levelOf() counts the holder itself: one standing directly in the container is at level 1, so
    // the new component would be at level 2.
    if (holder && levelOf(holder->id) + 1 > DesignReader::kMaxDepth) {
        alert(nestingRefusal("The new " + kind, *holder, 1));
        return;
    }
    ComponentDesign made;
    // The frame is empty, so the size is left to the add-on, as in placedSize().
    made.frame = BRect(where, where);
    const int id = nextId_++;
    Placed* placed = create(*addOn, uniqueName(addOn->texts()[LoadedAddOn::kDefaultNameText]), made,
        placed_.size(), id, holder ? holder->id : 0);
    if (!placed) {
        alert("The add-on of " + kind + " made no component.");
        return;
    }
    // Labelled with its name, as the live view shows it, so that the program shows it too.
    update(placed->component.get(), {{PlacementEdits::kLabel, placed->component->fName}});
    keep(*placed, PlacementEdits::kLabel);
    // The frame given to create() was in the design view's coordinates; inside a holder the corner
    // has to be in the holder's, so it is converted and set again.
    placed->component->DroppedOnView(inHolder(*placed, where));
    // Checked on the live design with the component in it. Nothing is in the history yet, so
    // destroying the component is enough to take it back.
    if (std::optional<std::string> problem = BuilderFile::reopenProblem(design(), addOns_)) {
        destroy(id);
        alert("The new " + kind + " is not placed: " + *problem + ".");
        return;
    }
    // The snapshot carries the id, so a redo makes the component under the same id and later steps
    // in the history still find it.
    Snapshot placedSnapshot = snapshot(*placed);
    select(id);
    // The drag began in the palette; the keys now go where the new, selected component is.
    if (designWindow_)
        designWindow_->Activate();
    done({[this, id] { destroy(id); },
        [this, placedSnapshot] {
            restore(placedSnapshot);
            select(placedSnapshot.id);
        }});
}

// Starts at most one of two things: a gesture when a component is pressed, a band when the empty
// container or the area around it is. Returns false only when the press merely toggled a component
// in the selection.
bool Builder::pressOn(BView* view, BPoint screenWhere, bool extending) {
    gesture_.reset();
    band_.reset();
    Placed* placed = findView(view);
    if (placed && extending) {
        selection_.toggle(placed->id);
        showSelection();
        return false;
    }
    if (!placed) {
        // Extending, the band adds to what is selected now; otherwise it starts from nothing and
        // the press clears the selection.
        std::vector<int> kept = extending ? selection_.ids() : std::vector<int>();
        // On the container, or on the darker area around it.
        if (view == designView_ || view == designView_->Parent()) {
            const BPoint from = designView_->ConvertFromScreen(screenWhere);
            band_ = Band{from, BRect(from, from), kept};
        }
        select(kept);
        return true;
    }
    // Pressing a member of a group leaves the whole group selected, so that it can be dragged; if
    // it turns out to be a click, dropped() narrows the selection to that member.
    if (!selection_.contains(placed->id))
        select(placed->id);
    const Corners group = selectedCorners();
    const BPoint grab = placed->component->fView->ConvertFromScreen(screenWhere);
    // Held by a selected container, it goes with the container.
    const bool held = std::none_of(group.begin(), group.end(),
        [placed](const auto& corner) { return corner.first == placed->id; });
    gesture_ = gestureOf(*placed, grab, held ? Corners() : group);
    return true;
}

// Records where things stood at the press. The group's corners are in each component's parent's
// coordinates, whereas the bounds and the pressed corner are in the design view's; the same offset
// is later added to both. An empty group stands for the pressed component alone.
Builder::Gesture Builder::gestureOf(Placed& placed, BPoint grab, Corners group) {
    const BRect frame = placed.component->fView->Frame();
    if (group.empty())
        group = {{placed.id, frame.LeftTop()}};
    const BRect pressed = inDesign(placed);
    BRect bounds = pressed;
    for (const auto& [id, at] : group) {
        if (Placed* member = find(id))
            bounds = bounds | inDesign(*member);
    }
    // Gathered once, before anything moves, and used for the whole gesture.
    const Snapping snapping = snappingBesides(group);
    return Gesture{placed.id, frame, grab, pressed.LeftTop(), std::move(group), bounds, snapping};
}

// Only a band ends here; a component's gesture is left for dropped() or pressHandled().
void Builder::released(BPoint screenWhere) {
    if (!band_)
        return;
    // A display may have let the moves before the release go by.
    bandTo(designView_->ConvertFromScreen(screenWhere));
    band_.reset();
    showMarks();
}

// Runs once the component has dealt with the press itself. A frame that differs from the one at
// the press is taken as the component's own resize, which is snapped here and recorded as a single
// step.
void Builder::pressHandled() {
    Placed* placed = gesture_ ? find(gesture_->id) : nullptr;
    if (!placed) {
        gesture_.reset();
        return;
    }
    // The press gave the pressed one the focus; with others selected beside it, none keeps it.
    showSelection();
    BRect after = placed->component->fView->Frame();
    // Without a resize the gesture is kept for the drop, even when no drag goes on yet: on a
    // display a quick hand's drop may come after the press was handled.
    if (after != gesture_->before) {
        // The component's own resize gesture ran to the button's release; its corner settles
        // where snapping puts it.
        const int id = placed->id;
        // Copied out, because the gesture is reset before the closures are made.
        const BRect before = gesture_->before;
        // Snapped in the design view, where the others' edges are.
        const BPoint corner = gesture_->snapping.resize(inDesign(*placed)).offset;
        gesture_.reset();
        guides_.clear();
        showMarks();
        // The snap may not turn the frame over: with left at 20, right at 24 and a snap of -8, the
        // right edge becomes max(21, 16) = 21.
        after.right = std::max(after.left + 1, after.right + corner.x);
        after.bottom = std::max(after.top + 1, after.bottom + corner.y);
        setFrame(id, after);
        // Snapped back to the old size: the frame has been put right, but there is no step to
        // record.
        if (after == before)
            return;
        // The kept lists go into the step too, so undoing the first resize also takes the right
        // and bottom edges out of what is saved.
        const std::vector<std::string> keptBefore = placed->kept;
        keep(*placed, "Right");
        keep(*placed, "Bottom");
        const std::vector<std::string> keptAfter = placed->kept;
        done({[this, id, before, keptBefore] {
                  setFrame(id, before);
                  setKept(id, keptBefore);
              },
            [this, id, after, keptAfter] {
                setFrame(id, after);
                setKept(id, keptAfter);
            }});
    }
}

// Shows the guides only; the frame is the component's own until pressHandled() snaps it. A change
// of position without a change of size is no resize and is ignored.
void Builder::resizeDrawn() {
    Placed* placed = gesture_ ? find(gesture_->id) : nullptr;
    if (!placed)
        return;
    const BRect frame = placed->component->fView->Frame();
    if (frame.Width() == gesture_->before.Width() && frame.Height() == gesture_->before.Height())
        return;
    const std::vector<Snapping::Guide> guides = gesture_->snapping.resize(inDesign(*placed)).guides;
    // Redrawn only when the guides differ from those on show.
    if (guides == guides_)
        return;
    guides_ = guides;
    showMarks();
}

void Builder::framesReported() {
    showProperties();
}

// A band has precedence over a gesture. For a gesture this only previews the move: nothing reaches
// the history until dropped() runs.
void Builder::dragMovedTo(BPoint screenWhere) {
    const BPoint where = designView_->ConvertFromScreen(screenWhere);
    if (band_) {
        bandTo(where);
        return;
    }
    if (!gesture_ || !find(gesture_->id) || !BDesktop::Default().IsDragging())
        return;
    // Off the design view the group waits where it was, as a drop there leaves it.
    guides_.clear();
    // The pointer less the grab point is where the pressed corner would be; less its corner at the
    // press, that is the distance moved. Grabbed at (5, 5) in a component at (40, 40), a pointer
    // at (65, 50) gives (20, 5).
    const BPoint offset = designView_->Bounds().Contains(where)
                              ? snappedOffset(*gesture_, where - gesture_->grab - gesture_->corner)
                              : BPoint(0, 0);
    // Added to the corners at the press, not the present ones, so successive moves do not pile up
    // and snapping can let go again.
    Corners to;
    for (const auto& [id, at] : gesture_->group)
        to.emplace_back(id, at + offset);
    moveAll(to);
    if (selection_.size() == 1)
        showProperties();
    showMarks();
}

// Needs a band to be going on. The rectangle is rebuilt from its fixed corner, so dragging up or
// left works too: from (50, 50) to (20, 80) it spans 20 to 50 across and 50 to 80 down.
void Builder::bandTo(BPoint where) {
    band_->rect = BRect(std::min(band_->from.x, where.x), std::min(band_->from.y, where.y),
        std::max(band_->from.x, where.x), std::max(band_->from.y, where.y));
    // Starts from what was kept at the press rather than from the present selection, so a
    // component the band has left again drops out.
    std::vector<int> ids = band_->kept;
    for (const Placed& placed : placed_) {
        if (inDesign(placed).Intersects(band_->rect) &&
            std::find(ids.begin(), ids.end(), placed.id) == ids.end())
            ids.push_back(placed.id);
    }
    // select() also refreshes the property and component lists; when the ids are the same,
    // redrawing the marks is enough.
    if (ids != selection_.ids())
        select(ids);
    else
        showMarks();
}

// Besides returning the offset it replaces guides_, which the caller then shows or clears.
BPoint Builder::snappedOffset(const Gesture& gesture, BPoint offset) {
    // Not moved is a click: nothing snaps.
    if (offset == BPoint(0, 0)) {
        guides_.clear();
        return offset;
    }
    // The box around the whole group is snapped, so its members keep their distances from each
    // other.
    const Snapping::Result snapped =
        gesture.snapping.move(gesture.bounds.OffsetByCopy(offset.x, offset.y));
    guides_ = snapped.guides;
    return offset + snapped.offset;
}

// Ends a drag of a placed component in one of three ways: a click inside a group selects the one
// clicked, a component on its own may change its holder, and anything else is a move within the
// present holders. `leftTop` is in the design view's coordinates.
void Builder::dropped(TComponent* component, BPoint leftTop) {
    auto it = std::find_if(placed_.begin(), placed_.end(),
        [component](const Placed& placed) { return placed.component.get() == component; });
    if (it == placed_.end())
        return;
    // Without a gesture of its own the drop is measured from where the component stands now, as
    // though grabbed at its left-top corner.
    const Gesture held =
        gesture_ && gesture_->id == it->id ? *gesture_ : gestureOf(*it, BPoint(0, 0), Corners());
    gesture_.reset();
    const BPoint pointed = leftTop - held.corner;
    const BPoint offset = snappedOffset(held, pointed);
    // snappedOffset() has just filled the guides, and they must not stay on show after the drag.
    guides_.clear();
    // Dropped where it was pressed: a click, which of a group keeps the one clicked.
    if (pointed == BPoint(0, 0) && held.group.size() > 1) {
        select(held.id);
        return;
    }
    // Alone, where the pointer let go decides the box it lands in, if any.
    const Placed* target =
        held.group.size() == 1 ? holderAt(leftTop + held.grab, component->fView) : nullptr;
    // holderAt() was told to pass over this component's view, so a component cannot end up inside
    // itself or inside something it holds. 0 stands for the container.
    const int holder = target ? target->id : 0;
    if (held.group.size() == 1 && holder != it->parent) {
        const int id = it->id;
        // Level plus height is the deepest level reached: a holder at level 3 taking a panel with
        // a button in it, of height 2, would reach 5.
        if (target && levelOf(holder) + heightOf(id) > DesignReader::kMaxDepth) {
            // The drag has already shown the component elsewhere, so it goes back before the alert
            // waits for an answer.
            moveAll(held.group);
            showMarks();
            alert(nestingRefusal(component->fName, *target, heightOf(id)) +
                  " It stays where it was.");
            return;
        }
        // The old corner is in the old holder's coordinates and the new one in the new holder's,
        // so each closure passes a corner together with its own holder.
        const int holderBefore = it->parent;
        const BPoint before = held.before.LeftTop();
        const BPoint after =
            inView(target ? target->component->fView : designView_, held.corner + offset);
        moveInto(id, holder, after);
        done({[this, id, holderBefore, before] { moveInto(id, holderBefore, before); },
            [this, id, holder, after] { moveInto(id, holder, after); }});
        return;
    }
    Corners to;
    for (const auto& [id, at] : held.group)
        to.emplace_back(id, at + offset);
    // Recorded from the corners at the press, so however many moves the drag made, one undo takes
    // them all back.
    moved(held.group, to);
}

// `moving` tells a component already in the design, which goes back to where it was pressed, from
// a new one, of which nothing has been made yet.
void Builder::refuseDrop(bool moving) {
    const BRect frame = sheet_.containerFrame();
    char container[256];
    // A long class name is cut: snprintf keeps the text within the array and ends it with a null.
    std::snprintf(container, sizeof container, "the container %s [%g, %g, %g, %g]",
        sheet_.containerClass().c_str(), frame.left, frame.top, frame.right, frame.bottom);
    // Looked up before the gesture is reset, since the message below needs its name.
    Placed* placed = gesture_ ? find(gesture_->id) : nullptr;
    if (moving && gesture_)
        moveAll(gesture_->group);
    gesture_.reset();
    guides_.clear();
    showMarks();
    if (moving && placed)
        alert(placed->component->fName + " stays where it was: the design holds nothing outside " +
              container + ".");
    else if (!moving)
        alert(std::string("A new component goes inside ") + container + ": drop it there.");
}

// Changes the container's own properties, which live in the sheet rather than in a component. The
// order matches edit(): the rule first, then the change, then the check that the design would open
// again.
void Builder::editSheet(const std::string& name, const std::string& typed, bool inPlace) {
    const std::string problem = sheet_.problem(name, typed);
    if (!problem.empty()) {
        refuse(designView_, name, typed, problem, inPlace);
        return;
    }
    // Whole sheets are kept, so an undo takes back a window entry the edit began.
    const DesignSheet before = sheet_;
    sheet_.set(name, typed);
    // Compared as the sheet reads it back, so a spelling that leaves the value as it was makes no
    // step.
    if (sheet_.value(name) == before.value(name)) {
        sheet_ = before;
        return;
    }
    // design() reads sheet_, so the new value has to be in it before this check.
    if (std::optional<std::string> problem = BuilderFile::reopenProblem(design(), addOns_)) {
        sheet_ = before;
        refuse(designView_, name, typed, "the design would not open again (" + *problem + ")",
            inPlace);
        return;
    }
    const DesignSheet after = sheet_;
    showSheet();
    done({[this, before] {
              sheet_ = before;
              showSheet();
          },
        [this, after] {
            sheet_ = after;
            showSheet();
        }});
}

void Builder::showSheet() {
    fitContainer();
    showTitle();
}

void Builder::fitContainer() {
    if (!designView_)
        return;
    const BRect frame = sheet_.containerFrame();
    if (designView_->Frame() == frame)
        return;
    designView_->MoveTo(frame.LeftTop());
    designView_->ResizeTo(frame.Width(), frame.Height());
    // The area around the container belongs to the parent view, so that view is asked to draw
    // again as well.
    if (BView* edge = designView_->Parent())
        edge->Invalidate();
}

// Takes a size the design view already has and carries it into the sheet. A report of the size the
// sheet holds ends at once, so a size that fitContainer() has just set makes no step.
void Builder::containerResized(float width, float height) {
    const BRect before = sheet_.containerFrame();
    if (before.Width() == width && before.Height() == height)
        return;
    const auto sizeTo = [this](BRect frame) {
        sheet_.setContainerSize(frame.Width(), frame.Height());
        fitContainer();
        showProperties();
    };
    sheet_.setContainerSize(width, height);
    const BRect after = sheet_.containerFrame();
    fitContainer();
    // A gesture that goes on, nothing done meanwhile, stays one step.
    if (resizedState_ == history_.state() && savedState_ != history_.state() &&
        history_.redoLastAs([sizeTo, after] { sizeTo(after); })) {
        showProperties();
        return;
    }
    done({[sizeTo, before] { sizeTo(before); }, [sizeTo, after] { sizeTo(after); }});
    resizedState_ = history_.state();
}

void Builder::choose(int id) {
    gesture_.reset();
    select(id);
}

// With nothing selected, or a distance of zero, both lists are equal and moved() records no step.
void Builder::nudge(float dx, float dy) {
    const Corners before = selectedCorners();
    Corners after = before;
    for (auto& [id, at] : after)
        at += BPoint(dx, dy);
    moved(before, after);
}

void Builder::removeSelected() {
    // In the design's order, holders before what they hold, so putting them back in that
    // order gives each its place. What a selected container holds goes, and comes back, too.
    std::vector<Snapshot> removed;
    std::vector<int> ids;
    // All snapshots are taken before the first destroy(), because each stores the component's
    // index in placed_ and an erasure shifts those.
    for (const Placed* placed : parentsFirst()) {
        if (selection_.contains(placed->id) || heldByAny(placed->parent, selection_.ids())) {
            removed.push_back(snapshot(*placed));
            ids.push_back(placed->id);
        }
    }
    if (removed.empty())
        return;
    // Copied first, since destroy() takes each id out of the selection.
    const std::vector<int> order = selection_.ids();
    // Destroying a holder takes what it holds along; the ids of those are then no longer found and
    // are passed over.
    for (int id : ids)
        destroy(id);
    done({[this, removed, order] {
              for (const Snapshot& snapshot : removed)
                  restore(snapshot);
              select(order);
          },
        [this, ids] {
            for (int id : ids)
                destroy(id);
        }});
}

// What a component holds is selected as well. A move still shifts each only once, as
// selectedCorners() leaves out those whose holder is selected.
void Builder::selectAll() {
    std::vector<int> ids;
    for (const Placed& placed : placed_)
        ids.push_back(placed.id);
    select(ids);
}

// Works on snapshots: it copies them, gives the copies new ids, names and messages, and lets
// restore() make the components. The redo uses these same finished snapshots, so it brings back
// the same ids and names.
void Builder::duplicateSelected() {
    const std::vector<int> originals = selection_.ids();
    // Each with what it holds, parents first, taken before any copy is made.
    std::vector<Snapshot> copies;
    std::vector<int> ids;
    std::map<int, int> copyOf;  // by the original's id
    // Only the outermost selected components start a copy; the inner loop adds what each of them
    // holds.
    for (const auto& [original, at] : selectedCorners()) {
        for (const Placed* placed : parentsFirst()) {
            if (!within(*placed, original))
                continue;
            Snapshot copy = snapshot(*placed);
            // A panel 4 holding a button 5 may become 9 and 10; the button's parent 4 is then
            // looked up as 9. The panel has to be met first, or the lookup below would throw.
            copy.id = copyOf[placed->id] = nextId_++;
            if (placed->id == original) {
                // Only the outermost copy is shifted: the frames of the others are relative to
                // their holder and go along with it.
                copy.frame.OffsetBy(kDuplicateOffset);
                ids.push_back(copy.id);
            } else {
                copy.parent = copyOf.at(placed->parent);
            }
            copies.push_back(std::move(copy));
        }
    }
    if (copies.empty())
        return;
    std::vector<std::string> sent = messagesSent();
    for (Snapshot& copy : copies) {
        // Set for each copy in turn, because every restore() makes the list one longer.
        copy.index = placed_.size();
        for (auto& [property, value] : copy.values) {
            // Changed in the snapshot itself, which the redo closure below captures.
            if (property == kName)
                value = uniqueName(value);
            apart(property, value, sent);
        }
        // Made at once, so the next copy's name is unique beside this one's too.
        restore(copy);
    }
    if (std::optional<std::string> problem = BuilderFile::reopenProblem(design(), addOns_)) {
        // `ids` holds only the outermost copies; destroy() takes the rest along.
        for (int id : ids)
            destroy(id);
        say("Nothing duplicated: the design would not open again (" + *problem + ").");
        return;
    }
    // Selected before the message, which reads the names from the selection.
    select(ids);
    say("Duplicated " + counted(selectedNames()) + ".");
    done({[this, ids, originals] {
              for (int id : ids)
                  destroy(id);
              select(originals);
          },
        [this, copies, ids] {
            for (const Snapshot& copy : copies)
                restore(copy);
            select(ids);
        }});
}

void Builder::align(Arrangement::Alignment alignment) {
    const Corners before = selectedCorners();
    if (before.size() < 2) {
        say("Nothing to align: select two components or more.");
        return;
    }
    // The frames are in the design view's coordinates, so components in different holders line up
    // as they appear on the screen.
    arrange(before, Arrangement::aligned(framesOf(before), alignment));
    say("Aligned " + counted(selectedNames()) + ".");
}

void Builder::distribute(Arrangement::Axis axis) {
    const Corners before = selectedCorners();
    if (before.size() < 3) {
        say("Nothing to distribute: select three components or more.");
        return;
    }
    arrange(before, Arrangement::distributed(framesOf(before), axis));
    say("Distributed " + counted(selectedNames()) + ".");
}

// Turns corners in the design view's coordinates into corners in each component's holder, which is
// what moved() takes. The two lists pair by index, and each id in `before` has to belong to a
// placed component.
void Builder::arrange(const Corners& before, const std::vector<BPoint>& inDesignView) {
    Corners after;
    for (std::size_t index = 0; index < before.size(); index++) {
        Placed* placed = find(before[index].first);
        after.emplace_back(placed->id, inHolder(*placed, inDesignView[index]));
    }
    moved(before, after);
}

void Builder::toggleGrid() {
    if (!grid_.setOn(!grid_.on()))
        alert(std::string("The grid's setting could not be kept in ") + builder::kPreferencesFile +
              "; it holds for this session.");
    else
        say(grid_.on() ? "Grid on." : "Grid off.");
    // Reached whether or not the setting could be stored, as it applies in this session either
    // way.
    showMarks();
}

void Builder::copySelected() {
    const std::string copied = copyOut();
    say(copied.empty() ? "Nothing to copy: select a component first." : "Copied " + copied + ".");
}

// Copies first and removes only if something was copied. The step recorded is that of
// removeSelected(), so undoing a cut brings the components back. The text is made beforehand,
// while the names are still there.
void Builder::cutSelected() {
    const std::string cut = copyOut();
    if (cut.empty()) {
        say("Nothing to cut: select a component first.");
        return;
    }
    removeSelected();
    say("Cut " + cut + ".");
}

// Returns the wording for the status line, and an empty text when nothing was selected, which its
// callers test. What a selected container holds is counted too: a panel with two buttons reads "3
// components".
std::string Builder::copyOut() {
    if (selection_.empty())
        return "";
    const std::vector<ComponentDesign> entries = entriesOf(selection_.ids());
    DesignClip::copy(document_.design(), entries);
    return counted(entries);
}

// Names, messages and positions are settled on the entries before enter() makes components of
// them. A refusal or a design that would not open again leaves nothing behind.
void Builder::paste() {
    DesignClip::Pasted pasted = DesignClip::paste(addOns_);
    if (!pasted.refusal.empty()) {
        say("Nothing pasted: " + pasted.refusal + ".");
        return;
    }
    std::vector<ComponentDesign>& entries = pasted.components;
    // The list is gathered once and extended by hand, because the entries are not in placed_ yet
    // and two of them could otherwise get the same name.
    std::vector<std::string> taken = namesBut(0);
    std::vector<std::string> sent = messagesSent();
    for (ComponentDesign& entry : entries) {
        entry.name = uniqueName(entry.name, taken);
        taken.push_back(entry.name);
        for (auto& [property, value] : entry.properties)
            apart(property, value, sent);
    }
    // One offset for all, so the pasted components keep their places relative to each other. Only
    // the outermost are shifted, since the frames of the others are relative to their holder.
    const BPoint offset = pasteOffset(entries);
    for (ComponentDesign& entry : entries) {
        if (entry.parent)
            continue;
        entry.frame.OffsetBy(offset);
        if (entry.dropPoint)
            *entry.dropPoint += offset;
    }
    const std::vector<int> ids = enter(entries);
    std::vector<int> tops;  // what the container holds of them; the rest goes with these
    std::vector<Snapshot> made;
    for (std::size_t i = 0; i < entries.size(); i++) {
        if (ids[i] != 0 && !entries[i].parent)
            tops.push_back(ids[i]);
    }
    // enter() appended the components in the order of the entries, holders first, so these
    // snapshots are in an order in which a redo finds each holder already made.
    for (const Placed& placed : placed_) {
        if (std::find(ids.begin(), ids.end(), placed.id) != ids.end())
            made.push_back(snapshot(placed));
    }
    // None of the outermost could be made, so nothing that they hold was either; enter() has
    // already told the user.
    if (tops.empty())
        return;
    if (std::optional<std::string> problem = BuilderFile::reopenProblem(design(), addOns_)) {
        for (int id : tops)
            destroy(id);
        say("Nothing pasted: the design would not open again (" + *problem + ").");
        return;
    }
    select(tops);
    done({[this, tops] {
              for (int id : tops)
                  destroy(id);
          },
        [this, made, tops] {
            for (const Snapshot& each : made)
                restore(each);
            select(tops);
        }});
    say("Pasted " + counted(entries) + ".");
}

// Looks for a shift at which no outermost entry has its left-top corner exactly on that of a
// component in the container. With (20, 20) and (30, 30) taken, an entry at (20, 20) gets the
// offset (20, 20) and lands at (40, 40).
BPoint Builder::pasteOffset(const std::vector<ComponentDesign>& entries) const {
    std::vector<BPoint> corners;
    for (const Placed& placed : placed_) {
        if (placed.parent == 0)
            corners.push_back(placed.component->fView->Frame().LeftTop());
    }
    BPoint offset(0, 0);
    const auto covers = [&] {
        return std::any_of(entries.begin(), entries.end(), [&](const ComponentDesign& entry) {
            return !entry.parent && std::find(corners.begin(), corners.end(),
                                        entry.frame.LeftTop() + offset) != corners.end();
        });
    };
    // Ends because the offset only grows while the number of taken corners is fixed.
    while (covers())
        offset += BPoint(kPasteStep, kPasteStep);
    return offset;
}

std::vector<ComponentDesign> Builder::entriesOf(const std::vector<int>& ids) {
    const Design whole = design();
    std::vector<ComponentDesign> entries;
    std::map<std::size_t, std::size_t> taken;  // an index in the design: its index in entries
    for (std::size_t i = 0; i < placed_.size(); i++) {
        const Placed& placed = placed_[i];
        if (std::none_of(ids.begin(), ids.end(), [&](int id) { return within(placed, id); }))
            continue;
        ComponentDesign entry = whole.components[i];
        if (entry.parent && taken.count(*entry.parent)) {
            entry.parent = taken[*entry.parent];
        } else if (entry.parent) {
            // Out of its parent, where the design view shows it.
            entry.parent.reset();
            // inHolder() gives the design view's origin as seen from the holder: for a holder at
            // (100, 50) that is (-100, -50), so the frame is shifted by (100, 50).
            entry.frame.OffsetBy(BPoint(0, 0) - inHolder(placed, BPoint(0, 0)));
        }
        taken[i] = entries.size();
        entries.push_back(std::move(entry));
    }
    return entries;
}

// A value passes three tests: the property's rule before the change, the component's own answer
// after it, and whether the whole design would open again. Failing either of the last two puts the
// old value back. `component` is the address of a view; it is only compared, and an unknown one is
// ignored.
void Builder::edit(
    const void* component, const std::string& name, const std::string& typed, bool inPlace) {
    if (component == designView_) {
        editSheet(name, typed, inPlace);
        return;
    }
    auto it = std::find_if(placed_.begin(), placed_.end(), [component](const Placed& placed) {
        return static_cast<const void*>(placed.component->fView) == component;
    });
    if (it == placed_.end())
        return;
    TPropertyList* properties = it->component->fPropertyList;
    const std::string before = properties->GetPropertyValue(name);
    if (std::optional<std::string> rule =
            PropertyRules::refusal(*it->component, name, typed, namesBut(it->id))) {
        refuse(it->component->fView, name, typed, *rule, inPlace);
        return;
    }
    // Compared and recorded in its stored form, so typing the same value in another way makes no
    // step.
    const std::string value = StoredValue::of(*it->component, name, typed);
    if (value == before)
        return;
    // The closures need the id, because `it` is not valid after a later insertion or erasure.
    const int id = it->id;
    setValue(id, name, value);
    if (properties->GetPropertyValue(name) != value) {
        // The component's own rules kept another value; what the update did is undone.
        setValue(id, name, before);
        showProperties();
        refuse(it->component->fView, name, typed, it->kind + " keeps its " + name, inPlace);
        return;
    }
    // design() reads the live components, so the new value has to be set before this check and
    // taken back after a failure.
    if (std::optional<std::string> problem = BuilderFile::reopenProblem(design(), addOns_)) {
        setValue(id, name, before);
        showProperties();
        refuse(it->component->fView, name, typed,
            "the design would not open again (" + *problem + ")", inPlace);
        return;
    }
    const std::vector<std::string> keptBefore = it->kept;
    keep(*it, name);
    if (name == kName) {
        // A new name may give a new preferred size; the saved edges keep the one shown.
        keep(*it, "Right");
        keep(*it, "Bottom");
    }
    const std::vector<std::string> keptAfter = it->kept;
    // The kept list goes back with the value, so undoing the first edit of a property also stops
    // it from being saved.
    done({[this, id, name, before, keptBefore] {
              setValue(id, name, before);
              setKept(id, keptBefore);
          },
        [this, id, name, value, keptAfter] {
            setValue(id, name, value);
            setKept(id, keptAfter);
        }});
}

// Reports a refusal in one of two ways. In place, the row gets the typed text and the reason back,
// and the status line repeats it; otherwise an alert shows the reason and the editor is asked to
// open again.
void Builder::refuse(BHandler* component, const std::string& name, const std::string& value,
    const std::string& why, bool inPlace) {
    const std::string refusal = name + " = \"" + value + "\" is refused: " + why + ".";
    if (inPlace && properties_) {
        say(refusal);
        BMessage refused(builder::kRefused);
        // The property's name serves as the field name and carries the text typed, not the value
        // kept.
        refused.AddString(name.c_str(), value.c_str());
        refused.AddString(TBuilderPropertiesWindow::kWhy, why.c_str());
        refused.AddPointer("ComposantHandler", component);
        BMessenger(properties_).SendMessage(&refused);
        return;
    }
    // Waits for the user's answer, so the editor opens again only once the alert is gone.
    alert(refusal);
    if (!properties_)
        return;
    // The text typed is not lost: the editor opens on it again, to be mended.
    BMessage again(builder::kReopenEditor);
    again.AddPointer("ComposantHandler", component);
    again.AddString(name.c_str(), value.c_str());
    BMessenger(properties_).SendMessage(&again);
}

void Builder::undo() {
    if (!history_.undo()) {
        say("Nothing to undo.");
        return;
    }
    // A closure puts back components or the sheet; the lists, the marks and the title are brought
    // up to date here.
    showChange();
    say("Undone.");
}

void Builder::redo() {
    if (!history_.redo()) {
        say("Nothing to redo.");
        return;
    }
    showChange();
    say("Redone.");
}

// Returns true only when the file was written. The design has to pass the check of its content
// before the user is asked about a file that changed on disk, so no question is put about a save
// that could not go ahead.
bool Builder::save() {
    if (!mayReopen(document_.path()))
        return false;
    if (document_.changedOnDisk() && !mayOverwrite())
        return false;
    if (std::optional<std::string> why = document_.write(textToSave())) {
        alert("Cannot save " + document_.path().string() + ": " + *why + ".");
        return false;
    }
    savedState_ = history_.state();
    showTitle();
    say("Saved " + document_.path().string() + ".");
    return true;
}

bool Builder::mayReopen(const std::filesystem::path& path) const {
    const std::optional<std::string> problem = BuilderFile::reopenProblem(design(), addOns_);
    if (problem)
        alert("Not saved: " + path.string() + " would not open again (" + *problem + ").");
    return !problem;
}

// Cancel (0), Reload (1) or Overwrite (2): another program changed the document meanwhile.
bool Builder::mayOverwrite() {
    const std::string question = document_.path().filename().string() +
                                 " changed on disk since it was read. Reload it (the changes "
                                 "made here are lost), overwrite it, or cancel?";
    // A BAlert deletes itself once it has been answered, so nothing deletes it here. Reloading
    // returns false because the caller's save must not go on with the text just read.
    switch ((new BAlert("Korvalint", question.c_str(), "Cancel", "Reload", "Overwrite"))->Go()) {
        case 1:
            reload();
            return false;
        case 2:
            return true;
        default:
            return false;
    }
}

// A document without changes keeps its saved text as it is, so a save does not lay it out anew.
// Changes, or an empty saved text, call for the writer.
std::string Builder::textToSave() const {
    return dirty() || document_.savedText().empty() ? DesignWriter::text(design())
                                                    : document_.savedText();
}

void Builder::reload() {
    try {
        // The file is read in full before replaceDocument() starts, so when reading throws, the
        // components on show stay as they were.
        replaceDocument(BuilderFile::open(document_.path(), addOns_));
    } catch (const std::exception& error) {
        alert("Cannot reload " + document_.path().string() + ": " + error.what());
    }
}

// Goes through twice when no output folder is known: the first pass only opens the question and
// returns, and outputFolderChosen() stores the answer and calls this again.
void Builder::generate() {
    if (generation_.out.empty()) {
        const std::filesystem::path& path = document_.path();
        // For a document plans/mixer.txt the suggestion is plans/mixer-project.
        const std::string suggested =
            (path.parent_path() / (path.stem().string() + "-project")).string();
        // This property belongs to no component: it is here for its editor window, and is held in
        // a member so that it outlives this call.
        folderQuestion_ = std::make_unique<TProperty>(kOutputFolder, suggested.c_str(), 0, true);
        folderQuestion_->Edit(0, designWindow_);
        EditorPlacement::beside(folderQuestion_->fEditorWindow, designWindow_->Frame());
        return;
    }
    // A save that was cancelled or failed ends the generation as well.
    if (!save())
        return;
    try {
        // The text just saved, read from memory: the file is not read again.
        alert(BuilderGeneration::generateInto(
            DesignReader::fromText(document_.savedText(), document_.path().string()), addOns_,
            generation_));
    } catch (const std::exception& error) {
        alert(std::string("Generation failed: ") + error.what());
    }
}

// The old components leave the design view before the new ones enter it, and the sheet is replaced
// before the container is fitted to it.
void Builder::replaceDocument(BuilderFile fresh) {
    close();
    document_ = std::move(fresh);
    sheet_ = DesignSheet(document_.design());
    fitContainer();
    // What the history would undo belongs to the components just dropped.
    history_ = EditHistory();
    // populate() records no step, so the new document starts out without unsaved changes.
    savedState_ = history_.state();
    populate();
}

// There is one panel for opening and one shared by New and Save As, each made on first use and
// then kept. The message is set on every showing, because the shared panel has to report under a
// different code for each of its two commands.
void Builder::showFilePanel(uint32_t command) {
    const bool opening = command == builder::kOpen;
    std::unique_ptr<BFilePanel>& panel = opening ? openPanel_ : savePanel_;
    if (!panel) {
        BMessenger target(designWindow_);
        panel = std::make_unique<BFilePanel>(
            opening ? B_OPEN_PANEL : B_SAVE_PANEL, &target, nullptr, 0, false);
    }
    BMessage choice(opening                         ? builder::kOpenChosen
                    : command == builder::kNew ? builder::kNewChosen
                                               : builder::kSaveAsChosen);
    panel->SetMessage(&choice);
    // Made absolute first, since a bare file name has no parent folder.
    const std::filesystem::path folder = std::filesystem::absolute(document_.path()).parent_path();
    panel->SetPanelDirectory(folder.c_str());
    if (!opening)
        panel->SetSaveText(
            command == builder::kNew ? kNewName : document_.path().filename().c_str());
    panel->Show();
}

void Builder::fileChosen(const BMessage& choice) {
    const std::optional<std::filesystem::path> path = chosenPath(choice);
    if (!path)
        return;
    std::error_code error;
    switch (choice.what) {
        case builder::kNewChosen:
            // New goes the same way as Open, but only with a path at which nothing exists yet.
            if (std::filesystem::exists(*path, error)) {
                say(path->string() + " exists: open it with File > Open, or choose a new name.");
                return;
            }
            openDocument(*path);
            return;
        case builder::kOpenChosen:
            openDocument(*path);
            return;
        case builder::kSaveAsChosen:
            saveAs(*path);
            return;
    }
}

// The open panel names the file itself by a reference; the save panel gives a folder reference and
// a separate name. Either way the result is a resolved path, or nothing, with a message in the
// status line where the choice was unsuitable.
std::optional<std::filesystem::path> Builder::chosenPath(const BMessage& choice) {
    namespace fs = std::filesystem;
    std::error_code error;
    entry_ref ref;
    if (choice.what == builder::kOpenChosen) {
        if (choice.FindRef("refs", &ref) != B_OK)
            return std::nullopt;
        // canonical() follows links and fails for a path that does not exist, so one error test
        // covers both a missing file and a broken link.
        const fs::path path = fs::canonical(BPath(&ref).Path(), error);
        if (error || !fs::is_regular_file(path, error)) {
            say(std::string(BPath(&ref).Path()) + " is no design file.");
            return std::nullopt;
        }
        return path;
    }
    const char* name = nullptr;
    if (choice.FindRef("directory", &ref) != B_OK || choice.FindString("name", &name) != B_OK)
        return std::nullopt;
    const fs::path folder = fs::canonical(BPath(&ref).Path(), error);
    const std::string leaf = name;
    // The name has to be a single part: "a/b" would name a file in another folder, and ".." the
    // folder above.
    if (error || leaf.empty() || leaf == "." || leaf == ".." ||
        leaf.find('/') != std::string::npos) {
        say("\"" + leaf + "\" is no file name in " + folder.string() + ".");
        return std::nullopt;
    }
    // A link there is followed; where it leads must still be in the folder.
    const fs::path path = fs::weakly_canonical(folder / leaf, error);
    if (error || path.parent_path() != folder || fs::is_directory(path, error)) {
        say(leaf + " leads out of " + folder.string() + ": choose a file of the folder itself.");
        return std::nullopt;
    }
    return path;
}

void Builder::openDocument(const std::filesystem::path& path) {
    // Asked before the new file is read. The user's choice to save runs save(), and if that fails
    // the present document stays open.
    if (!mayClose())
        return;
    try {
        replaceDocument(BuilderFile::open(path, addOns_));
        say("Opened " + path.string() + ".");
    } catch (const std::exception& error) {
        alert("Cannot open " + path.string() + ": " + error.what());
    }
}

void Builder::saveAs(const std::filesystem::path& path) {
    if (!mayReopen(path))
        return;
    if (std::optional<std::string> why = document_.writeAs(path, textToSave())) {
        alert("Cannot save " + path.string() + ": " + *why + ".");
        return;
    }
    savedState_ = history_.state();
    showTitle();
    say("Saved " + path.string() + ".");
}

// Generates the design as it stands, unsaved changes included, into a scratch folder and starts
// the build there. The document's file is not touched, and the outcome arrives later through
// runReported().
void Builder::run() {
    if (run_ && run_->busy()) {
        say(runProgram_ + " is still being built or running: close it first.");
        return;
    }
    const Design current = design();
    try {
        if (runFolder_.empty()) {
            // mkdtemp() writes the folder's real name over the X's, so it needs a string it can
            // change.
            std::string folder = (std::filesystem::temp_directory_path() / "korvalint-run-XXXXXX");
            if (!mkdtemp(folder.data()))
                throw std::runtime_error(std::string("no scratch folder: ") + std::strerror(errno));
            // Set only after the folder exists, so a failure is tried again at the next run. Later
            // runs use the same folder, which the destructor removes.
            runFolder_ = folder;
        }
        // A copy, so the scratch folder does not replace the output folder that generate() uses.
        CommandOptions options = generation_;
        options.out = runFolder_.string();
        // The design is written to text and read back, so the run is built from what a saved
        // document would say.
        BuilderGeneration::generateInto(
            DesignReader::fromText(DesignWriter::text(current), document_.path().string()),
            addOns_, options);
    } catch (const std::exception& error) {
        alert(std::string("Cannot run the design: ") + error.what());
        return;
    }
    if (!run_)
        run_ = std::make_unique<BuilderRun>(BMessenger(designWindow_));
    // Kept apart from the design, which may be renamed before the build reports.
    runProgram_ = current.program;
    run_->start(runFolder_, runProgram_);
    say("Building " + runProgram_ + " in " + runFolder_.string() + "...");
}

void Builder::runReported(const BMessage& report) {
    switch (report.what) {
        case builder::kRunFailed: {
            const char* errors = "";
            report.FindString("errors", &errors);
            // The user may have closed the earlier window already; the messenger tells, where a
            // pointer could not.
            if (buildErrors_.IsValid())
                buildErrors_.SendMessage(B_QUIT_REQUESTED);
            // The window's top comes 30 units below the design window's bottom edge, with the left
            // edges in line.
            const BRect beside = designWindow_->Frame().OffsetByCopy(0, designWindow_->Frame().Height() + 30);
            auto* window = new TBuildErrorsWindow(BRect(beside.left, beside.top, beside.left + 600, beside.top + 300), errors);
            // Taken before Show(), after which the window runs in its own thread and deletes
            // itself when it is closed.
            buildErrors_ = BMessenger(window);
            window->Show();
            say("The build of " + runProgram_ + " failed: its errors are in \"" +
                TBuildErrorsWindow::kTitle + "\".");
            return;
        }
        case builder::kRunStarted:
            say("Running " + runProgram_ + ", built in " + runFolder_.string() + ".");
            return;
        case builder::kRunEnded: {
            int32 status = 0;
            report.FindInt32("status", &status);
            say(runProgram_ + " ended with status " + std::to_string(status) +
                "; its output is in " + BuilderRun::outputOf(runFolder_, runProgram_).string() + ".");
            return;
        }
    }
}

void Builder::waitForRun() {
    if (run_)
        run_->wait();
}

void Builder::outputFolderChosen(const std::string& folder) {
    if (folder.empty())
        return;
    // Kept for later generations too, so the folder is asked for only once in a session. An empty
    // answer leaves it unset.
    generation_.out = folder;
    generate();
}

// Discard returns true without changing anything here, since the caller is about to drop the
// document. Save allows closing only if the file was written.
bool Builder::mayClose() {
    if (!dirty())
        return true;
    const std::string question =
        "Save the changes to " + document_.path().filename().string() + " before closing?";
    switch ((new BAlert("Korvalint", question.c_str(), "Cancel", "Discard", "Save"))->Go()) {
        case 1:
            return true;
        case 2:
            return save();
        default:
            return false;
    }
}

// Compares positions in the history instead of keeping a flag, so undoing back to the saved state
// counts as unchanged again.
bool Builder::dirty() const {
    return history_.state() != savedState_;
}

Design Builder::design() const {
    // Starts from the document as it was read, so that what is not edited here is carried over;
    // the sheet and the live components then replace their parts.
    Design design = document_.design();
    sheet_.into(design);
    design.components.clear();
    std::string selected;
    std::map<int, std::size_t> indexOf;  // by id
    // Holders come first, so the index of a holder is known when what it holds asks for it. A
    // panel with id 7 written at index 0 turns its button's parent 7 into 0.
    for (const Placed* each : parentsFirst()) {
        const Placed& placed = *each;
        indexOf[placed.id] = design.components.size();
        TPropertyList* properties = placed.component->fPropertyList;
        ComponentDesign entry;
        entry.kind = placed.kind;
        entry.className = placed.className;
        entry.name = properties->GetPropertyValue(kName);
        entry.frame = placed.component->fView->Frame();
        // Only the kept properties are written; the others are left to the component's own
        // defaults.
        for (const std::string& name : placed.kept)
            entry.properties.emplace_back(name, properties->GetPropertyValue(name));
        // The selected name the document came with is kept only if a component still has it.
        if (entry.name == design.selected)
            selected = entry.name;
        if (placed.parent != 0)
            entry.parent = indexOf.at(placed.parent);
        design.components.push_back(std::move(entry));
    }
    design.selected = selected;
    return design;
}

TComponent* Builder::selected() const {
    for (const Placed& placed : placed_) {
        if (placed.id == selection_.first())
            return placed.component.get();
    }
    return nullptr;
}

std::vector<std::string> Builder::selectedNames() const {
    std::vector<std::string> names;
    for (int id : selection_.ids()) {
        for (const Placed& placed : placed_) {
            if (placed.id == id)
                names.push_back(placed.component->fName);
        }
    }
    return names;
}

// Makes a component, puts its view into the holder's or the design view, applies the property
// edits and inserts it in the list. It records no step and returns null when the add-on gives no
// component or one without a view. A parent id that is not found means the container.
Builder::Placed* Builder::create(const LoadedAddOn& addOn, const std::string& name,
    const ComponentDesign& made, std::size_t index, int id, int parent) {
    Placed* holder = find(parent);
    TComponent* parentComponent = holder ? holder->component.get() : nullptr;
    std::unique_ptr<TComponent> component(addOn.instance(name.c_str(),
        made.className.value_or(addOn.defaultClassName()).c_str(), made.frame, parentComponent));
    if (!component || !component->fView)
        return nullptr;
    (parentComponent ? parentComponent->fView : designView_)->AddChild(component->fView);
    const Values edits = PlacementEdits::of(*component, made.properties);
    if (!edits.empty())
        update(component.get(), edits);
    // An index past the end is brought back to the end, as the list may be shorter now than when a
    // snapshot was taken.
    index = std::min(index, placed_.size());
    auto at = placed_.insert(placed_.begin() + static_cast<std::ptrdiff_t>(index),
        Placed{id, addOn.kind(), made.className, {}, std::move(component), holder ? parent : 0});
    // Like a pointer from find(), this holds only until the next insertion or erasure in placed_.
    // The component itself stays where it is, being held by a unique_ptr.
    return &*at;
}

Builder::Placed* Builder::find(int id) {
    auto it = std::find_if(
        placed_.begin(), placed_.end(), [id](const Placed& placed) { return placed.id == id; });
    return it == placed_.end() ? nullptr : &*it;
}

// Climbs from a view to the nearest one that is a component's, so a press on a control inside a
// component finds that component. Reaching the design view or the top of the window gives null, as
// does a null view.
Builder::Placed* Builder::findView(const BView* view) {
    for (; view != nullptr && view != designView_; view = view->Parent()) {
        for (Placed& placed : placed_) {
            if (placed.component->fView == view)
                return &placed;
        }
    }
    return nullptr;
}

// Takes the topmost component at the point and climbs to the first one that may hold others: a
// point on a label inside a panel gives the panel. The parent 0 matches no component, which ends
// the loop with null.
Builder::Placed* Builder::holderAt(BPoint designPoint, const BView* skipped) {
    for (Placed* placed = componentIn(designView_, designPoint, skipped); placed;
         placed = find(placed->parent)) {
        const TPropertyTable* table = placed->component->PropertyTable();
        if (table && table->HoldsChildren())
            return placed;
    }
    return nullptr;
}

Builder::Placed* Builder::componentIn(BView* view, BPoint where, const BView* skipped) {
    // The last child drawn is the one on top.
    for (int32 i = view->CountChildren() - 1; i >= 0; i--) {
        BView* child = view->ChildAt(i);
        if (child == skipped || !child->Frame().Contains(where))
            continue;
        // The point is converted to the child's coordinates at each level, and the innermost match
        // wins.
        if (Placed* inner = componentIn(child, child->ConvertFromParent(where), skipped))
            return inner;
        // A view inside a component that is not a component itself leads to the one around it.
        return findView(child);
    }
    return nullptr;
}

// placed_ alone does not give this order, because moveInto() changes the holder but not the
// position in the list. With a button held by the panel that follows it, then a label, the result
// is panel, button, label. The pointers last until placed_ changes.
std::vector<const Builder::Placed*> Builder::parentsFirst() const {
    std::vector<const Placed*> order;
    std::function<void(int)> addHeldBy = [&](int holder) {
        for (const Placed& placed : placed_) {
            if (placed.parent == holder) {
                order.push_back(&placed);
                addHeldBy(placed.id);
            }
        }
    };
    addHeldBy(0);
    return order;
}

// Counts a component as within itself, and looks through every level of holders.
bool Builder::within(const Placed& placed, int id) {
    for (const Placed* holder = &placed; holder; holder = find(holder->parent)) {
        if (holder->id == id)
            return true;
    }
    return false;
}

// The number of components from this one outwards: 1 for one directly in the container, 0 for the
// container.
std::size_t Builder::levelOf(int id) {
    std::size_t level = 0;
    for (const Placed* holder = find(id); holder; holder = find(holder->parent))
        level++;
    return level;
}

// The number of levels from this component inwards: 1 when it holds nothing, 2 for a panel with a
// button in it.
std::size_t Builder::heightOf(int id) {
    std::size_t height = 1;
    for (const Placed& placed : placed_) {
        if (placed.parent == id)
            height = std::max(height, 1 + heightOf(placed.id));
    }
    return height;
}

std::string Builder::nestingRefusal(
    const std::string& subject, const Placed& holder, std::size_t height) {
    return subject + " does not go into " + holder.component->fName + ": it would reach " +
           std::to_string(levelOf(holder.id) + height) +
           " levels deep, and components may be nested at most " +
           std::to_string(DesignReader::kMaxDepth) + " levels deep.";
}

BPoint Builder::inHolder(const Placed& placed, BPoint designPoint) const {
    return inView(placed.component->fView->Parent(), designPoint);
}

// Goes through screen coordinates, so it works at any depth of nesting. A view without a parent
// passes null through inHolder(), and the point comes back as it was.
BPoint Builder::inView(const BView* view, BPoint designPoint) const {
    if (view == nullptr || view == designView_)
        return designPoint;
    return view->ConvertFromScreen(designView_->ConvertToScreen(designPoint));
}

// `placed` has to be the element in placed_ and not a copy, because its index is worked out from
// its address.
Builder::Snapshot Builder::snapshot(const Placed& placed) const {
    Snapshot snapshot{placed.id, static_cast<std::size_t>(&placed - placed_.data()), placed.kind,
        placed.className, placed.kept, {}, placed.component->fView->Frame(), placed.parent};
    // All values are taken, not only the kept ones, so a restored component also gets back what is
    // not saved in the document.
    for (const auto& [name, property] : placed.component->fPropertyList->fProperties)
        snapshot.values.emplace_back(name, property->fValue);
    return snapshot;
}

// Makes the component again under its old id. Its holder has to exist already, or create() would
// put it in the container; that is why callers restore holders first.
void Builder::restore(const Snapshot& snapshot) {
    const LoadedAddOn* addOn = addOns_.find(snapshot.kind);
    if (!addOn)
        return;
    ComponentDesign made;
    made.className = snapshot.className;
    made.frame = snapshot.frame;
    std::string name;
    for (const auto& [property, value] : snapshot.values) {
        // The name goes to the add-on when the component is made, so it is not applied again as an
        // edit.
        if (property == kName)
            name = value;
        else if (!isEdge(property))
            made.properties.emplace_back(property, value);
    }
    Placed* placed = create(*addOn, name, made, snapshot.index, snapshot.id, snapshot.parent);
    if (!placed)
        return;
    placed->kept = snapshot.kept;
    // Comes last, so that it settles the size whatever the property edits did to it.
    setFrame(snapshot.id, snapshot.frame);
}

// Removes a component and everything it holds, and takes it out of the selection and the gesture.
// An unknown id is ignored, which lets callers pass a list in which a holder has already taken
// others along.
void Builder::destroy(int id) {
    Placed* placed = find(id);
    if (!placed)
        return;
    selection_.remove(id);
    if (gesture_ && gesture_->id == id)
        gesture_.reset();
    // What it holds goes first: its view would delete their views.
    std::vector<int> held;
    // The ids are gathered first, since each nested call erases from the list this loop goes
    // through.
    for (const Placed& other : placed_) {
        if (other.parent == id)
            held.push_back(other.id);
    }
    for (int child : held)
        destroy(child);
    placed = find(id);  // the erasures moved it
    placed->component->fView->RemoveSelf();
    placed_.erase(placed_.begin() + (placed - placed_.data()));
}

void Builder::moveTo(int id, BPoint leftTop) {
    if (Placed* placed = find(id))
        placed->component->DroppedOnView(leftTop);
}

void Builder::moveAll(const Corners& corners) {
    for (const auto& [id, at] : corners)
        moveTo(id, at);
}

void Builder::moved(const Corners& before, const Corners& after) {
    // Done even when nothing has changed: a drag may have shown the components elsewhere, and this
    // puts them back.
    moveAll(after);
    if (before == after) {
        showProperties();
        showMarks();
        return;
    }
    done({[this, before] { moveAll(before); }, [this, after] { moveAll(after); }});
}

// The selected components that move by themselves, each with its corner in its parent's
// coordinates. One held at any depth by another selected component is left out, as it would be
// shifted twice.
Builder::Corners Builder::selectedCorners() {
    Corners corners;
    for (int id : selection_.ids()) {
        Placed* placed = find(id);
        if (placed && !heldByAny(placed->parent, selection_.ids()))
            corners.emplace_back(id, placed->component->fView->Frame().LeftTop());
    }
    return corners;
}

// Gives one frame for each corner as long as all the ids exist, which arrange() relies on when it
// pairs them by index.
std::vector<BRect> Builder::framesOf(const Corners& corners) {
    std::vector<BRect> frames;
    for (const auto& [id, at] : corners) {
        if (Placed* placed = find(id))
            frames.push_back(inDesign(*placed));
    }
    return frames;
}

Snapping Builder::snappingBesides(const Corners& group) {
    std::vector<int> moving;
    for (const auto& [id, at] : group)
        moving.push_back(id);
    std::vector<BRect> others;
    for (Placed& placed : placed_) {
        const bool inGroup = std::find(moving.begin(), moving.end(), placed.id) != moving.end();
        // What a moving component holds is left out too: it moves along, so its edges are no fixed
        // lines to snap to.
        if (!inGroup && !heldByAny(placed.parent, moving))
            others.push_back(inDesign(placed));
    }
    return Snapping(grid_.step(), std::move(others));
}

// `holder` is a parent id. For 0 no component is found and the answer is false: the container is
// never in a selection.
bool Builder::heldByAny(int holder, const std::vector<int>& ids) {
    const Placed* placed = find(holder);
    return placed && std::any_of(ids.begin(), ids.end(),
                         [this, placed](int id) { return within(*placed, id); });
}

// Frame() would be relative to the holder; going over the screen gives the rectangle in the design
// view's coordinates at any depth.
BRect Builder::inDesign(const Placed& placed) const {
    BRect frame = placed.component->fView->Bounds();
    placed.component->fView->ConvertToScreen(&frame);
    designView_->ConvertFromScreen(&frame);
    return frame;
}

// The holder is recorded in three places that have to agree: the tree of views, the list's parent
// id and the component's own pointer. `leftTop` is in the new holder's coordinates.
void Builder::moveInto(int id, int holder, BPoint leftTop) {
    Placed* placed = find(id);
    if (!placed)
        return;
    Placed* into = find(holder);
    TComponent* component = placed->component.get();
    component->fView->RemoveSelf();
    (into ? into->component->fView : designView_)->AddChild(component->fView);
    placed->parent = into ? holder : 0;
    component->fParent = into ? into->component.get() : nullptr;
    component->DroppedOnView(leftTop);
    // Taken out of its window, the view lost the focus that marks the selection.
    component->DessineContour(selection_.size() == 1 && selection_.contains(id));
}

// `frame` is in the coordinates of the component's parent. The size is set through the edge
// properties, so the component handles it like any other edit.
void Builder::setFrame(int id, BRect frame) {
    Placed* placed = find(id);
    if (!placed)
        return;
    // Moved first, so the right and bottom edges never pass the left and top ones.
    placed->component->DroppedOnView(frame.LeftTop());
    update(placed->component.get(),
        {{"Right", edgeText(frame.right)}, {"Bottom", edgeText(frame.bottom)}});
}

void Builder::setValue(int id, const std::string& name, const std::string& value) {
    if (Placed* placed = find(id))
        update(placed->component.get(), {{name, value}});
}

// The kept list names the properties that design() writes. The name has a field of its own there,
// and a property the component lacks or one already listed is left alone.
void Builder::keep(Placed& placed, const std::string& name) {
    if (name == kName || !placed.component->fPropertyList->fProperties.count(name) ||
        std::find(placed.kept.begin(), placed.kept.end(), name) != placed.kept.end())
        return;
    placed.kept.push_back(name);
}

void Builder::setKept(int id, const std::vector<std::string>& kept) {
    if (Placed* placed = find(id))
        placed->kept = kept;
}

void Builder::update(TComponent* component, const Values& values) {
    // Handed to the component's handler here, in its window's thread, so the edit has taken
    // effect when this returns.
    BMessage update(MSG_PROPERTY_UPDATE);
    for (const auto& [name, value] : values)
        update.AddString(name.c_str(), value.c_str());
    component->fView->MessageReceived(&update);
}

// An id that no longer exists clears the selection.
void Builder::select(int id) {
    select(find(id) ? std::vector<int>{id} : std::vector<int>());
}

// Ids that are gone are dropped, so a closure in the history can pass the list it remembers. The
// caller passes a list of its own, since the selection is emptied before `ids` is read.
void Builder::select(const std::vector<int>& ids) {
    selection_.clear();
    for (int id : ids) {
        if (find(id))
            selection_.add(id);
    }
    showSelection();
}

void Builder::showSelection() {
    // The window's focus tells which component is marked now, so nothing else has to be
    // remembered. The old mark goes before the new one is set.
    Placed* focused = designWindow_ ? findView(designWindow_->CurrentFocus()) : nullptr;
    Placed* alone = selection_.size() == 1 ? find(selection_.first()) : nullptr;
    if (focused && focused != alone)
        focused->component->DessineContour(false);
    if (alone)
        alone->component->DessineContour(true);
    showProperties();
    showComponents();
    showMarks();
}

void Builder::showMarks() {
    // Any other kind of view in this place simply gets no marks.
    auto* view = dynamic_cast<TBuilderDesignView*>(designView_);
    if (!view)
        return;
    TBuilderDesignView::Marks marks;
    marks.grid = grid_.step();
    // A single selected component is marked by the focus, so frames are drawn only for several.
    if (selection_.size() > 1) {
        for (int id : selection_.ids()) {
            if (Placed* placed = find(id))
                marks.selected.push_back(inDesign(*placed));
        }
    }
    if (band_)
        marks.band = band_->rect;
    marks.guides = guides_;
    view->SetMarks(std::move(marks));
}

// Called after the change has been applied: the history gets the way back and the way forward, and
// the windows are brought up to date.
void Builder::done(EditHistory::Change change) {
    history_.done(std::move(change));
    showChange();
}

void Builder::showChange() {
    showProperties();
    showComponents();
    showMarks();
    showTitle();
}

void Builder::showComponents() {
    if (!components_)
        return;
    BMessage components(builder::kComponents);
    // The fields run in parallel: the third id, parent, name and kind all belong to the third
    // component. The whole list is sent each time.
    for (const Placed& placed : placed_) {
        components.AddInt32("id", placed.id);
        components.AddInt32("parent", placed.parent);
        components.AddString("name", placed.component->fPropertyList->GetPropertyValue(kName).c_str());
        components.AddString("kind", placed.kind.c_str());
    }
    // 0 when none or several are selected.
    components.AddInt32("selected", selection_.size() == 1 ? selection_.first() : 0);
    BMessenger(components_).SendMessage(&components);
}

void Builder::showTitle() {
    if (!designWindow_)
        return;
    const std::string title = document_.path().filename().string() + kTitleDash +
                              sheet_.containerClass() + (dirty() ? kUnsavedMark : "");
    // This runs after every recorded change, so the title is set only when it differs.
    if (title != designWindow_->Title())
        designWindow_->SetTitle(title.c_str());
    if (auto* window = dynamic_cast<BGeneralWindow*>(designWindow_))
        window->SetFrameName(sheet_.containerClass().c_str());
}

void Builder::showProperties() {
    if (!properties_)
        return;
    // Several selected show none: an edit there would reach one of them only.
    if (TComponent* component = selection_.size() == 1 ? selected() : nullptr) {
        // The rows' editors first, so the list that follows shows in them.
        if (const TPropertyTable* table = component->PropertyTable()) {
            BMessage types = PropertyRowTypes::message(*table, component->fView);
            BMessenger(properties_).SendMessage(&types);
        }
        component->fPropertyList->SendPropertyMessage(properties_, component->fView);
        // Once a component's rows have been sent, the next group has to send its empty list again.
        showingNone_ = false;
        return;
    }
    // A group has no rows of its own; its frame events come by the hundred, so the empty list
    // is sent once.
    if (!selection_.empty()) {
        if (showingNone_)
            return;
        showingNone_ = true;
        BMessage none(MSG_PROPERTY_LIST);
        BMessenger(properties_).SendMessage(&none);
        return;
    }
    showingNone_ = false;
    // With nothing selected, the rows are those of the container itself.
    sheet_.send(properties_, designView_);
}

std::string Builder::uniqueName(const std::string& base) const {
    return uniqueName(base, namesBut(0));
}

// Returns the name unchanged when it is free; otherwise it counts on from the number at its end,
// or from 2 when there is none.
std::string Builder::uniqueName(const std::string& base, const std::vector<std::string>& taken) {
    const auto isTaken = [&taken](const std::string& name) {
        return std::find(taken.begin(), taken.end(), name) != taken.end();
    };
    if (!isTaken(base))
        return base;
    std::size_t digits = base.size();
    // Stops at one character, so the stem is never empty: "42" splits into "4" and "2" and goes on
    // with "43". Leading zeros are lost: Volume07 goes on with Volume8.
    while (digits > 1 && std::isdigit(static_cast<unsigned char>(base[digits - 1])))
        digits--;
    const std::string stem = base.substr(0, digits);
    // Volume2 goes on from 3; Volume, from 2.
    long n = digits < base.size() ? std::stol(base.substr(digits)) + 1 : 2;
    // Numbers in use are passed over: with Volume, Volume2 and Volume3 taken, Volume becomes
    // Volume4.
    while (isTaken(stem + std::to_string(n)))
        n++;
    return stem + std::to_string(n);
}

// Reads the live value of every property, kept or not, and a property may yield several messages.
std::vector<std::string> Builder::messagesSent() const {
    std::vector<std::string> sent;
    for (const Placed& placed : placed_) {
        for (const auto& [name, property] : placed.component->fPropertyList->fProperties) {
            for (std::string& message :
                ComponentRules::messages(*placed.component, name, property->fValue))
                sent.push_back(std::move(message));
        }
    }
    return sent;
}

// Changes `value` in place and adds it to `sent`, so the next copy in the same batch differs from
// this one too. With "Play" already sent, "Play" becomes "Play2"; an empty message stays empty.
void Builder::apart(
    const std::string& property, std::string& value, std::vector<std::string>& sent) {
    if (property != kMessage || value.empty())
        return;
    value = uniqueName(value, sent);
    sent.push_back(value);
}

// The id left out is that of the component being renamed, so its own name is no clash. namesBut(0)
// gives every name.
std::vector<std::string> Builder::namesBut(int id) const {
    std::vector<std::string> names;
    for (const Placed& placed : placed_) {
        if (placed.id != id)
            names.push_back(placed.component->fPropertyList->GetPropertyValue(kName));
    }
    return names;
}

void Builder::alert(const std::string& text) const {
    // Also put in the status line, where the text stays after the box is closed.
    say(text);
    (new BAlert("Korvalint", text.c_str(), "OK"))->Go();
}

void Builder::say(const std::string& text) const {
    if (status_)
        status_->SetText(text.c_str());
}
