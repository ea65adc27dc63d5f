#ifndef KORVALINT_DESIGN_CHECKER_H
#define KORVALINT_DESIGN_CHECKER_H

// Finds every problem of a read design document before anything is generated: the names the
// generated code gives its class, members, constants and files, the frames and drop points,
// the selected component, and each component's property values, which its own add-on judges.
// Each rule is one pass over the design; the problems are located in one pass over the text.
#include "DesignProblem.h"
#include "DragPress.h"

#include <optional>
#include <string>
#include <vector>

class AddOnLoader;
class TComponent;

class DesignChecker {
public:
    DesignChecker(const DesignReader& document, const AddOnLoader& addOns);

    // Every problem, in document order within each kind of rule. Components are made with
    // their add-ons' Instance and deleted again; their trace lines go to standard output.
    std::vector<DesignProblem> problems();
    // The problem as one line, "FILE:LINE:COLUMN: FIELD: why".
    std::string line(const DesignProblem& problem) const;

private:
    // A message constant a component sends, and where the design sets it.
    struct Sent {
        std::string message;
        DesignReader::Pointer at;
    };
    // What a component will be named and send, and where the design says so.
    struct Member {
        std::string name;
        DesignReader::Pointer nameAt;
        std::vector<Sent> sent;
    };

    void checkContainer();
    void checkProgram();
    void checkWindow();
    void checkSelected();
    void checkComponent(std::size_t index);
    void checkProperties(std::size_t index, TComponent& component, Member& member);
    void checkPlacement(std::size_t index, TComponent& component);
    void checkMemberNames();
    void checkMessages();
    // The frame given by the member `field` of the value at `holder`.
    void checkEdges(const DesignReader::Pointer& holder, const char* field, const BRect& frame);
    void checkDrop(std::size_t index);
    void checkHolding(std::size_t index, const TComponent& component);
    // The views that hold the component at `index`, its own first, the container last; none
    // when a holder's frame is unknown (its kind is).
    std::optional<std::vector<PressHolder>> holdersOf(std::size_t index) const;
    void locateAll();
    void add(const DesignReader::Pointer& at, const std::string& why, bool warning = false);
    std::string whose(std::size_t index) const;

    const DesignReader& document_;
    const AddOnLoader& addOns_;
    std::vector<Member> members_;  // of the components whose kind is known
    std::vector<std::size_t> memberIndex_;
    std::vector<DesignProblem> problems_;
    // Each component as it holds others once placed, edited and dropped; none for an unknown
    // kind.
    std::vector<std::optional<PressHolder>> placed_;
    // Whether the design places components in each component.
    std::vector<bool> holding_;
};

#endif
