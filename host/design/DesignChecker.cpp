/*
 * Checks a design that has been read against the rules of the generated project, and collects the
 * breaches instead of stopping at the first. After the container, program, window and selection,
 * it makes each component through its add-on and applies the document's edits to its property
 * list. That pass fills placed_, which the checks of nested components read, and members_, which
 * the rules on member names and message constants need complete, so the order of the calls
 * matters. A problem is stored with its pointer only; the text positions are looked up together at
 * the end, for the sort.
 */
#include "DesignChecker.h"

#include "AddOnLoader.h"
#include "ComponentRules.h"
#include "HostText.h"
#include "WindowNames.h"

#include <Component.h>
#include <InterfaceDefs.h>
#include <PropertyList.h>
#include <PropertyTable.h>
#include <ValueRules.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

using Pointer = DesignReader::Pointer;

namespace {

// Files and make targets of the generated project that the program's own file would replace.
const std::vector<std::string> kProjectNames = {"Makefile", "makefile", "GNUmakefile", "clean"};

// The container constructor's parameter, which a member of that name would be hidden by.
const char* const kConstructorParameter = "frame";
// Each component's rectangle in the generated constructor is named "ARect", then the
// component; a list's items are held by a member named "AItems", then the list.
const std::vector<std::pair<std::string, std::string>> kPrefixedNames = {
    {"ARect", "the rectangle"}, {"AItems", "the items"}};

// "TPanelView" gives "TPANELVIEW_H". The cast to unsigned char is needed because toupper is
// undefined for a negative char.
std::string guardOf(const std::string& className) {
    std::string guard;
    for (char c : className)
        guard += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return guard + "_H";
}

// What a design's window may be, as the kit names it.
std::string codeOf(const std::string& message) {
    // "MSG_PLAY" gives "PLAY". Without the length test, the unsigned subtraction would wrap around
    // for a shorter text and substr would throw.
    return message.size() < 4 ? std::string() : message.substr(message.size() - 4);
}

// The property names in the list's order, as a problem names them.
std::string namesOf(const std::map<std::string, TProperty*>& properties) {
    std::vector<std::string> names;
    for (const auto& property : properties)
        names.push_back(property.first);
    return joined(names);
}

// Reads the edge from the property list, so an edit already applied there counts. The number comes
// back through `edge`; on false the caller must not use it.
bool edgeOf(TComponent& component, const char* name, double* edge) {
    return TValueRules::EdgeProblem(component.fPropertyList->GetPropertyValue(name), edge).empty();
}

}  // namespace

// Only references are kept: the document and the add-ons must outlive the checker.
DesignChecker::DesignChecker(const DesignReader& document, const AddOnLoader& addOns)
    : document_(document), addOns_(addOns) {}

std::vector<DesignProblem> DesignChecker::problems() {
    problems_.clear();
    members_.clear();
    memberIndex_.clear();
    // An entry stays empty until checkPlacement() has read the component's edges. holdersOf()
    // takes an empty entry to mean that nothing inside that component can be placed.
    placed_.assign(document_.design().components.size(), std::nullopt);
    // A component holds others when one names it as its parent: the reader appends every
    // element of a "children" array so.
    holding_.assign(document_.design().components.size(), false);
    for (const ComponentDesign& component : document_.design().components) {
        if (component.parent)
            holding_[*component.parent] = true;
    }
    checkContainer();
    checkProgram();
    checkWindow();
    checkSelected();
    // A parent stands before the components it holds, so its placed_ entry is settled by the time
    // they are checked.
    for (std::size_t i = 0; i < document_.design().components.size(); i++)
        checkComponent(i);
    // Both rules compare components with each other and so wait until members_ is complete: a name
    // can clash with one given further down.
    checkMemberNames();
    checkMessages();
    // Has to come after the last check and before the sort, which compares the positions filled in
    // here.
    locateAll();
    // In the order a reader meets the fields.
    std::stable_sort(problems_.begin(), problems_.end(),
        [](const DesignProblem& a, const DesignProblem& b) {
            // Line first, then column: 3:9 comes before 10:1. Problems at the same position keep
            // the order in which the rules found them.
            return std::tie(a.where.line, a.where.column) < std::tie(b.where.line, b.where.column);
        });
    return problems_;
}

// Borrows the reader's error format by making the error without throwing it. The position is
// passed along, so the text is not searched again.
std::string DesignChecker::line(const DesignProblem& problem) const {
    return document_
        .errorAt(problem.at, problem.where, (problem.warning ? "warning: " : "") + problem.why)
        .what();
}

void DesignChecker::locateAll() {
    // One locator for all: it indexes each array it walks once.
    const JsonLocator locator(document_.text());
    for (DesignProblem& problem : problems_)
        problem.where = locator.locate(problem.at);
}

void DesignChecker::checkContainer() {
    const Pointer container = Pointer() / "container";
    const std::string problem = TValueRules::ClassNameProblem(document_.design().containerClass);
    if (!problem.empty())
        add(container / "class", problem);
    checkEdges(container, "frame", document_.design().containerFrame);
}

void DesignChecker::checkProgram() {
    const Design& design = document_.design();
    const Pointer program = Pointer() / "program";
    const bool named = document_.hasField(program);
    // A program name taken from the class has no field of its own, so its problems are shown at
    // the class. For example, the class TMakefile without a "program" gives the program Makefile,
    // which is refused below at container.class.
    const Pointer at = named ? program : Pointer() / "container" / "class";
    // A program taken from the container's class is as good as the class, judged there.
    if (named && !isIdentifier(design.program))
        add(at, TValueRules::Quoted(design.program) + " is not a C++ identifier");
    // These names are valid identifiers, so the test above lets them through.
    if (std::find(kProjectNames.begin(), kProjectNames.end(), design.program) !=
        kProjectNames.end())
        add(at, "the program " + TValueRules::Quoted(design.program) +
                    " would be built over a file or target of the generated makefile (" +
                    joined(kProjectNames) + ")");
    // The application class and its source are named PROGRAM + "App".
    if (design.program + "App" == design.containerClass)
        add(at, "the program " + design.program +
                    " would give its application class the container's name " +
                    design.containerClass);
}

void DesignChecker::checkWindow() {
    const std::optional<WindowDesign>& window = document_.design().window;
    if (!window)
        return;
    const Pointer at = Pointer() / "window";
    std::string problem = TValueRules::OneNameProblem(window->look, WindowNames::looks());
    if (!problem.empty())
        add(at / "look", problem);
    // A flag is compared only with those before it, so the first use passes and each repeat is
    // reported at its own index. In a list A, B, A the problem stands at flags[2]. An unknown flag
    // gets the name problem alone, even when repeated.
    for (std::size_t i = 0; i < window->flags.size(); i++) {
        const std::string& flag = window->flags[i];
        problem = TValueRules::OneNameProblem(flag, WindowNames::flags());
        if (!problem.empty())
            add(at / "flags" / i, problem);
        else if (std::find(window->flags.begin(), window->flags.begin() + i, flag) !=
                 window->flags.begin() + i)
            add(at / "flags" / i, TValueRules::Quoted(flag) + " is given twice");
    }
}

void DesignChecker::checkSelected() {
    const Design& design = document_.design();
    const Pointer at = Pointer() / "selected";
    // An absent field is no problem, since a preview then has its own choice. An empty text that
    // was given is still looked up.
    if (!document_.hasField(at))
        return;
    for (const ComponentDesign& component : design.components) {
        if (component.name == design.selected)
            return;
    }
    add(at, TValueRules::Quoted(design.selected) + " names no component of the design");
}

void DesignChecker::checkComponent(std::size_t index) {
    const ComponentDesign& entry = document_.design().components[index];
    const Pointer& at = document_.componentAt(index);
    // The frame and the drop point are judged before the add-on is looked up, so a component of
    // unknown kind still gets these problems.
    checkEdges(at, "frame", entry.frame);
    checkDrop(index);
    const LoadedAddOn* addOn = addOns_.find(entry.kind);
    // Such a component never reaches members_ or placed_: its name takes no part in the clash
    // rules, and the placement of the components inside it is not judged.
    if (addOn == nullptr) {
        std::vector<std::string> kinds = addOns_.kinds();
        add(at / "kind", "unknown component kind " + TValueRules::Quoted(entry.kind) + "; " +
                             (kinds.empty() ? "no add-on is loaded"
                                            : "the loaded add-ons offer " + joined(kinds)));
        return;
    }
    // Starts with the name the document gives; a "Name" edit may replace both the name and its
    // pointer in checkProperties().
    Member member{entry.name, at / "name", {}};
    // Made as the design session makes it, so that its defaults are the session's.
    const std::string& className = entry.className.value_or(addOn->defaultClassName());
    // The component lives only until the end of this call; what later rules need is copied into
    // `member` and placed_.
    std::unique_ptr<TComponent> component(
        addOn->instance(entry.name.c_str(), className.c_str(), entry.frame));
    if (!component) {
        add(at, "the add-on of " + entry.kind + " made no component for " + entry.name);
        return;
    }
    // Goes first, because the edits may change the edges that checkPlacement() reads from the
    // property list, and because it completes `member` before the copy below.
    checkProperties(index, *component, member);
    checkPlacement(index, *component);
    checkHolding(index, *component);
    // The two lists grow together: members_[k] describes the component memberIndex_[k]. They part
    // from the document's numbering once a component is skipped: if the second of three has an
    // unknown kind, members_[1] is component 2.
    members_.push_back(member);
    memberIndex_.push_back(index);
}

// The edits are applied to the property list only, so that each value is judged with the
// others as the component will hold them.
void DesignChecker::checkProperties(std::size_t index, TComponent& component, Member& member) {
    const ComponentDesign& entry = document_.design().components[index];
    const Pointer at = document_.componentAt(index) / "properties";
    const auto& offered = component.fPropertyList->fProperties;
    // Only edits the component offers are set and judged; an unknown one is reported once and then
    // left out.
    std::vector<std::pair<std::string, std::string>> known;
    for (const auto& edit : entry.properties) {
        if (offered.count(edit.first) == 0)
            add(at / edit.first, "unknown property; a " + entry.kind + " has " + namesOf(offered));
        else
            known.push_back(edit);
    }
    // Every value is set before the first is judged. A "Right" checked against a "Left" that is
    // still to be edited could otherwise be refused by mistake.
    for (const auto& [name, value] : known)
        component.fPropertyList->SetPropertyValue(name, value);
    for (const auto& [name, value] : known) {
        std::string problem = ComponentRules::problem(component, name, value);
        if (!problem.empty())
            add(at / name, problem);
        // The edit renames the member, so later name problems must point at the edit and not at
        // the "name" field.
        if (name == "Name") {
            member.name = value;
            member.nameAt = at / name;
        } else {
            for (const std::string& message : ComponentRules::messages(component, name, value))
                member.sent.push_back(Sent{message, at / name});
        }
    }
}

void DesignChecker::checkPlacement(std::size_t index, TComponent& component) {
    const ComponentDesign& entry = document_.design().components[index];
    double left = 0, top = 0, right = 0, bottom = 0;
    // An edge that cannot be read leaves placed_ empty. No problem is added here, and the
    // placement of this component and of those inside it is skipped.
    if (!edgeOf(component, "Left", &left) || !edgeOf(component, "Top", &top) ||
        !edgeOf(component, "Right", &right) || !edgeOf(component, "Bottom", &bottom))
        return;
    const BRect frame(left, top, right, bottom);
    // With a drop point, the components inside are judged against the place after the drag, at an
    // unchanged size: [10, 10, 50, 30] dropped at (100, 60) becomes [100, 60, 140, 80].
    placed_[index] =
        PressHolder{entry.name, entry.dropPoint ? BRect(frame).OffsetTo(*entry.dropPoint) : frame};
    const std::optional<std::vector<PressHolder>> holders = holdersOf(index);
    if (!holders)
        return;
    const Pointer& at = document_.componentAt(index);
    // The component's edges are relative to this view, so only the holder's width and height
    // matter below, not where it stands. Touching the border is accepted: in a holder of width 200
    // a left edge of 200 passes and 201 gets the warning.
    const BRect holder = holders->front().frame;
    if (entry.dropPoint) {
        // The drag presses the component where the design window shows it.
        const std::string refusal = dragPressRefusal(dragPressIn(frame), *holders);
        if (!refusal.empty())
            add(at / "drop", refusal);
    } else if (right < 0 || bottom < 0 || left > holder.Width() || top > holder.Height()) {
        add(at / "frame",
            "lies wholly outside " + holders->front().name + ", whose bounds are [0, 0, " +
                numberText(holder.Width()) + ", " + numberText(holder.Height()) + "]",
            true);
    }
}

void DesignChecker::checkHolding(std::size_t index, const TComponent& component) {
    const TPropertyTable* table = component.PropertyTable();
    // A component without a property table counts as one that cannot hold others. The problem is
    // reported once at the "children" field, however many components it lists.
    if (holding_[index] && (table == nullptr || !table->HoldsChildren()))
        add(document_.componentAt(index) / "children",
            "a " + document_.design().components[index].kind +
                " holds no components; place them in a container, such as a box");
}

std::optional<std::vector<PressHolder>> DesignChecker::holdersOf(std::size_t index) const {
    const Design& design = document_.design();
    std::vector<PressHolder> holders;
    // Climbs from parent to parent. Each parent has a smaller index than its child, so the walk
    // ends. For a slider in a box the result is the box, then the container.
    for (std::optional<std::size_t> parent = design.components[index].parent; parent;
         parent = design.components[*parent].parent) {
        if (!placed_[*parent])
            return std::nullopt;
        holders.push_back(*placed_[*parent]);
    }
    holders.push_back(PressHolder{kContainerHolder, design.containerFrame});
    return holders;
}

void DesignChecker::checkMemberNames() {
    const Design& design = document_.design();
    // Maps each name to the index in members_ of its first user; the second loop uses it to look
    // names up.
    std::unordered_map<std::string, std::size_t> firstUse;
    for (std::size_t i = 0; i < members_.size(); i++) {
        const Member& member = members_[i];
        // A name from a "Name" edit was already judged with the other properties in
        // checkProperties(); judging it here as well could report it twice.
        if (member.nameAt.back() != "Name") {
            std::string problem = TValueRules::MemberNameProblem(member.name);
            if (!problem.empty())
                add(member.nameAt, problem);
        }
        if (member.name == design.containerClass)
            add(member.nameAt,
                "a member may not have its class's name " + TValueRules::Quoted(member.name));
        if (member.name == TValueRules::HeaderGuardOf(design.containerClass))
            add(member.nameAt, TValueRules::Quoted(member.name) + " is the macro that guards " +
                                   design.containerClass + ".h");
        if (member.name == kConstructorParameter)
            add(member.nameAt, TValueRules::Quoted(member.name) +
                                   " is the name of the container constructor's parameter");
        // emplace leaves an existing entry alone, so a third component of the same name is also
        // told about the first.
        auto [first, fresh] = firstUse.emplace(member.name, i);
        if (!fresh)
            add(member.nameAt, "duplicate component name " + TValueRules::Quoted(member.name) +
                                   " (first used by " + whose(first->second) + ")");
    }
    // A second pass, because the component whose name follows the prefix may stand later in the
    // document. With a member Keys, the name AItemsKeys is refused, since the generated code uses
    // it for the items of Keys.
    for (const Member& member : members_) {
        for (const auto& [prefix, what] : kPrefixedNames) {
            if (member.name.compare(0, prefix.size(), prefix) == 0 &&
                firstUse.count(member.name.substr(prefix.size())))
                add(member.nameAt, TValueRules::Quoted(member.name) + " is the name of " + what +
                                       " of " +
                                       whose(firstUse[member.name.substr(prefix.size())]));
        }
    }
}

void DesignChecker::checkMessages() {
    const Design& design = document_.design();
    // Holds a list for each name, because duplicates are reported but stay in members_.
    std::unordered_map<std::string, std::vector<std::size_t>> named;
    for (std::size_t j = 0; j < members_.size(); j++)
        named[members_[j].name].push_back(j);
    // Each code with the member and the constant that took it first.
    std::unordered_map<std::string, std::pair<std::size_t, std::string>> codes;
    for (std::size_t i = 0; i < members_.size(); i++) {
        for (const Sent& sent : members_[i].sent) {
            // A constant may clash with the very component that sends it, so the sender is not
            // left out.
            if (auto sameName = named.find(sent.message); sameName != named.end()) {
                for (std::size_t j : sameName->second)
                    add(sent.at, "the message constant " + TValueRules::Quoted(sent.message) +
                                     " is the name of " + whose(j));
            }
            if (sent.message == design.containerClass ||
                sent.message == guardOf(design.containerClass) ||
                sent.message == design.program + "App")
                add(sent.at, "the message constant " + TValueRules::Quoted(sent.message) +
                                 " is a name of the generated code (its class, header "
                                 "guard or application class)");
            const std::string code = codeOf(sent.message);
            // Keyed by the code, since equal constants have equal codes too: one lookup finds both
            // kinds of clash. MSG_LOAD enters "LOAD"; a later MSG_UNLOAD has the same last four
            // characters and finds that entry.
            auto [first, fresh] = codes.emplace(code, std::make_pair(i, sent.message));
            if (fresh)
                continue;
            const auto& [other, otherMessage] = first->second;
            // Also met when two properties of one component name the same constant; the message
            // then names that component itself.
            if (otherMessage == sent.message)
                add(sent.at, whose(other) + " sends " + TValueRules::Quoted(sent.message) +
                                 " too; two cases of one constant do not build (hint: "
                                 "give each component its own message)");
            else
                add(sent.at, TValueRules::Quoted(sent.message) + " gets the code '" + code +
                                 "', as " + TValueRules::Quoted(otherMessage) + " of " +
                                 whose(other) +
                                 " does: a code is a constant's last four characters");
        }
    }
}

// The field's pointer is made only for a problem: most frames have none.
void DesignChecker::checkEdges(const Pointer& holder, const char* field, const BRect& frame) {
    const float edges[] = {frame.left, frame.top, frame.right, frame.bottom};
    // The order is that of the document's array, so `i` is also the index the problem points at.
    for (std::size_t i = 0; i < 4; i++) {
        std::string problem = TValueRules::EdgeValueProblem(edges[i]);
        if (!problem.empty())
            add(holder / field / i, problem);
    }
    // Equal edges are accepted; only a reversed pair is refused.
    if (frame.right < frame.left || frame.bottom < frame.top)
        add(holder / field, "right must not be less than left, nor bottom less than top");
}

// The drag ends on the design view, which stands for the container.
void DesignChecker::checkDrop(std::size_t index) {
    const ComponentDesign& entry = document_.design().components[index];
    // Uses the parents' placed_ entries only, so it works before this component has been placed
    // itself.
    const std::optional<std::vector<PressHolder>> holders = holdersOf(index);
    if (!entry.dropPoint || !holders)
        return;
    const BRect& container = document_.design().containerFrame;
    // The drop point is given in the coordinates of the direct holder, while the test below is
    // made in the container's.
    const BPoint drop = inContainer(*entry.dropPoint, *holders);
    // The bounds begin at 0, 0 because the container's own place in the window has no part in
    // them.
    if (BRect(0, 0, container.Width(), container.Height()).Contains(drop))
        return;
    std::string where = "lies outside the container view, whose bounds are [0, 0, " +
                        numberText(container.Width()) + ", " + numberText(container.Height()) + "]";
    // For a nested component the document's numbers are relative to the parent, so the converted
    // point is shown beside the bounds it was compared with.
    if (entry.parent)
        where += ", at (" + numberText(drop.x) + ", " + numberText(drop.y) + ") in them";
    add(document_.componentAt(index) / "drop", where);
}

// The position is a placeholder until locateAll() fills it in.
void DesignChecker::add(const Pointer& at, const std::string& why, bool warning) {
    problems_.push_back(DesignProblem{at, TextPosition(), why, warning});
}

// "components[2] (Keys)"
std::string DesignChecker::whose(std::size_t member) const {
    // `member` counts in members_, not in the design's components; memberIndex_ translates it for
    // the pointer.
    return DesignReader::fieldName(document_.componentAt(memberIndex_[member])) + " (" +
           members_[member].name + ")";
}
