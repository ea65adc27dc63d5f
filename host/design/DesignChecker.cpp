#include "DesignChecker.h"

#include "AddOnLoader.h"
#include "DragPress.h"
#include "HostText.h"

#include <Component.h>
#include <PropertyList.h>
#include <ValueRules.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

using Pointer = DesignReader::Pointer;

namespace {

// Files and make targets of the generated project that the program's own file would replace.
const std::vector<std::string> kProjectNames = {"Makefile", "makefile", "GNUmakefile", "clean"};

// The container constructor's parameter, which a member of that name would be hidden by.
const char* const kConstructorParameter = "frame";
// Each component's rectangle in the generated constructor is named this, then the component.
const char* const kRectanglePrefix = "ARect";

std::string guardOf(const std::string& className) {
    std::string guard;
    for (char c : className)
        guard += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return guard + "_H";
}

std::string codeOf(const std::string& message) {
    return message.size() < 4 ? std::string() : message.substr(message.size() - 4);
}

bool edgeOf(TComponent& component, const char* name, double* edge) {
    return TValueRules::EdgeProblem(component.fPropertyList->GetPropertyValue(name), edge).empty();
}

}  // namespace

DesignChecker::DesignChecker(const DesignReader& document, const AddOnLoader& addOns)
    : document_(document), addOns_(addOns) {}

std::vector<DesignProblem> DesignChecker::problems() {
    problems_.clear();
    members_.clear();
    memberIndex_.clear();
    checkContainer();
    checkProgram();
    for (std::size_t i = 0; i < document_.design().components.size(); i++)
        checkComponent(i);
    checkMemberNames();
    checkMessages();
    // In the order a reader meets the fields.
    std::stable_sort(
        problems_.begin(), problems_.end(), [this](const DesignProblem& a, const DesignProblem& b) {
            TextPosition first = document_.locate(a.at), second = document_.locate(b.at);
            return std::tie(first.line, first.column) < std::tie(second.line, second.column);
        });
    return problems_;
}

std::string DesignChecker::line(const DesignProblem& problem) const {
    return document_.errorAt(problem.at, (problem.warning ? "warning: " : "") + problem.why).what();
}

void DesignChecker::checkContainer() {
    const Pointer container = Pointer() / "container";
    std::string problem = TValueRules::MemberNameProblem(document_.design().containerClass);
    if (!problem.empty())
        add(container / "class", problem);
    checkEdges(container / "frame", document_.design().containerFrame);
}

void DesignChecker::checkProgram() {
    const Design& design = document_.design();
    const Pointer program = Pointer() / "program";
    const Pointer at = document_.hasField(program) ? program : Pointer() / "container" / "class";
    if (std::find(kProjectNames.begin(), kProjectNames.end(), design.program) !=
        kProjectNames.end())
        add(at, "the program " + TValueRules::Quoted(design.program) +
                    " would be built over a file or target of the generated makefile (" +
                    joined(kProjectNames) + ")");
}

void DesignChecker::checkComponent(std::size_t index) {
    const ComponentDesign& entry = document_.design().components[index];
    const Pointer at = Pointer() / "components" / index;
    checkEdges(at / "frame", entry.frame);
    const LoadedAddOn* addOn = addOns_.find(entry.kind);
    if (addOn == nullptr) {
        std::vector<std::string> kinds = addOns_.kinds();
        add(at / "kind", "unknown component kind " + TValueRules::Quoted(entry.kind) + "; " +
                             (kinds.empty() ? "no add-on is loaded"
                                            : "the loaded add-ons offer " + joined(kinds)));
        return;
    }
    Member member{entry.name, at / "name", std::string(), at};
    // Made as the design session makes it, so that its defaults are the session's.
    const std::string& className = entry.className.value_or(addOn->defaultClassName());
    std::unique_ptr<TComponent> component(
        addOn->instance(entry.name.c_str(), className.c_str(), entry.frame));
    // An add-on that makes nothing fails at generation, where that is reported.
    if (component) {
        checkProperties(index, *component, member);
        checkPlacement(index, *component);
    }
    members_.push_back(member);
    memberIndex_.push_back(index);
}

// The edits are applied to the property list only, so that each value is judged with the
// others as the component will hold them.
void DesignChecker::checkProperties(std::size_t index, TComponent& component, Member& member) {
    const ComponentDesign& entry = document_.design().components[index];
    const Pointer at = Pointer() / "components" / index / "properties";
    std::vector<std::string> offered;
    for (const auto& property : component.fPropertyList->fProperties)
        offered.push_back(property.first);
    std::vector<std::pair<std::string, std::string>> known;
    for (const auto& edit : entry.properties) {
        if (std::find(offered.begin(), offered.end(), edit.first) == offered.end())
            add(at / edit.first, "unknown property; a " + entry.kind + " has " + joined(offered));
        else
            known.push_back(edit);
    }
    for (const auto& [name, value] : known)
        component.fPropertyList->SetPropertyValue(name, value);
    for (const auto& [name, value] : known) {
        std::string problem = component.CheckProperty(name.c_str(), value.c_str());
        if (!problem.empty())
            add(at / name, problem);
        if (name == "Name") {
            member.name = value;
            member.nameAt = at / name;
        } else if (name == "Message") {
            member.message = value;
            member.messageAt = at / name;
        }
    }
}

void DesignChecker::checkPlacement(std::size_t index, TComponent& component) {
    const ComponentDesign& entry = document_.design().components[index];
    double left = 0, top = 0, right = 0, bottom = 0;
    if (!edgeOf(component, "Left", &left) || !edgeOf(component, "Top", &top) ||
        !edgeOf(component, "Right", &right) || !edgeOf(component, "Bottom", &bottom))
        return;
    const BRect& container = document_.design().containerFrame;
    const BRect bounds(0, 0, container.Width(), container.Height());
    const std::string boundsText = "the container view, whose bounds are [0, 0, " +
                                   numberText(container.Width()) + ", " +
                                   numberText(container.Height()) + "]";
    const Pointer at = Pointer() / "components" / index;
    if (entry.dropPoint) {
        // The drag presses the component where the design window shows it.
        BPoint press = dragPressIn(BRect(left, top, right, bottom));
        if (!bounds.Contains(press))
            add(at / "drop", "the drag would press on the placed component at (" +
                                 numberText(press.x) + ", " + numberText(press.y) + "), outside " +
                                 boundsText +
                                 "; the component's frame must overlap the view there");
    } else if (right < 0 || bottom < 0 || left > bounds.right || top > bounds.bottom) {
        add(at / "frame", "lies wholly outside " + boundsText, true);
    }
}

void DesignChecker::checkMemberNames() {
    const Design& design = document_.design();
    std::map<std::string, std::size_t> firstUse;
    for (std::size_t i = 0; i < members_.size(); i++) {
        const Member& member = members_[i];
        if (member.nameAt.back() != "Name") {
            std::string problem = TValueRules::MemberNameProblem(member.name);
            if (!problem.empty())
                add(member.nameAt, problem);
        }
        if (member.name == design.containerClass)
            add(member.nameAt,
                "a member may not have its class's name " + TValueRules::Quoted(member.name));
        if (member.name == kConstructorParameter)
            add(member.nameAt, TValueRules::Quoted(member.name) +
                                   " is the name of the container constructor's parameter");
        auto [first, fresh] = firstUse.emplace(member.name, i);
        if (!fresh)
            add(member.nameAt, "duplicate component name " + TValueRules::Quoted(member.name) +
                                   " (first used by " + whose(first->second) + ")");
    }
    for (const Member& member : members_) {
        const std::string prefix = kRectanglePrefix;
        if (member.name.compare(0, prefix.size(), prefix) == 0 &&
            firstUse.count(member.name.substr(prefix.size())))
            add(member.nameAt, TValueRules::Quoted(member.name) +
                                   " is the name of the rectangle of " +
                                   whose(firstUse[member.name.substr(prefix.size())]));
    }
}

void DesignChecker::checkMessages() {
    const Design& design = document_.design();
    std::map<std::string, std::size_t> codes;
    for (std::size_t i = 0; i < members_.size(); i++) {
        const Member& member = members_[i];
        if (member.message.empty())
            continue;
        for (std::size_t j = 0; j < members_.size(); j++) {
            if (members_[j].name == member.message)
                add(member.messageAt, "the message constant " +
                                          TValueRules::Quoted(member.message) + " is the name of " +
                                          whose(j));
        }
        if (member.message == design.containerClass ||
            member.message == guardOf(design.containerClass) ||
            member.message == design.program + "App")
            add(member.messageAt, "the message constant " + TValueRules::Quoted(member.message) +
                                      " is a name of the generated code (its class, header "
                                      "guard or application class)");
        const std::string code = codeOf(member.message);
        auto [first, fresh] = codes.emplace(code, i);
        if (fresh)
            continue;
        const Member& other = members_[first->second];
        if (other.message == member.message)
            add(member.messageAt, whose(first->second) + " sends " +
                                      TValueRules::Quoted(member.message) +
                                      " too; two cases of one constant do not build (hint: "
                                      "give each component its own message)");
        else
            add(member.messageAt, TValueRules::Quoted(member.message) + " gets the code '" + code +
                                      "', as " + TValueRules::Quoted(other.message) + " of " +
                                      whose(first->second) +
                                      " does: a code is a constant's last four characters");
    }
}

void DesignChecker::checkEdges(const Pointer& at, const BRect& frame) {
    const float edges[] = {frame.left, frame.top, frame.right, frame.bottom};
    for (std::size_t i = 0; i < 4; i++) {
        std::string problem = TValueRules::EdgeValueProblem(edges[i]);
        if (!problem.empty())
            add(at / i, problem);
    }
}

void DesignChecker::add(const Pointer& at, const std::string& why, bool warning) {
    problems_.push_back(DesignProblem{at, why, warning});
}

// "components[2] (Keys)"
std::string DesignChecker::whose(std::size_t member) const {
    return "components[" + std::to_string(memberIndex_[member]) + "] (" + members_[member].name +
           ")";
}
