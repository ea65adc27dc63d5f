#ifndef KORVALINT_CONTROL_CODE_GENERATOR_H
#define KORVALINT_CONTROL_CODE_GENERATOR_H

// Writes one control into its container class from its view class, the header declaring it and
// its constructor's arguments: the include (once per header), the member, the frame rectangle,
// the construction, the AddChild, the target, and the message constant with its case. The
// lines come from the component's properties as its table writes them. A component inside
// another (its fParent) is added to that one's member.
#include <CodeGenerator.h>

#include <string>
#include <vector>

class TComponent;
class TPropertyList;
class TPropertyTable;

class TControlCodeGenerator : public TCodeGenerator {
public:
    // A setter the construction calls with a property: {"SetValue", "Value"}; not called while
    // the property holds `fSkippedAt` (the view's own choice: a divider after the label).
    struct TSetter {
        std::string fFunction;
        std::string fProperty;
        const char* fSkippedAt = nullptr;
    };

    // `viewClass` ("BCheckBox") is declared by `viewHeader` ("CheckBox.h"); `arguments` names
    // the properties its constructor takes after the frame, in order (or, where the table has
    // no such property, holds the argument's code); `setters` are called
    // after it, in order, each with its property as the table writes it. The component owns
    // this generator; the generator only reads the component.
    TControlCodeGenerator(TComponent* component, const char* viewClass, const char* viewHeader,
        std::vector<std::string> arguments, std::vector<TSetter> setters = {});

    // The construction, then the target line, into the given open files, which stay the
    // caller's; the text is not used.
    void GenerateAll(char* text, char* name, TFileRW* header, TFileRW* source) override;
    // The include after the header's guard unless the header holds it already, the member first
    // in the class's public part, the construction first in the constructor's body; true when
    // all three were placed.
    bool InsertionContructor(TFileRW* header, TFileRW* source) override;
    // For each message its properties name (Messages), the constant under the include guard
    // and a case before the handler's "defaut" line; true when all were placed. Writes nothing
    // without a message.
    bool InsertionMessageReceived(TFileRW* header, TFileRW* source) override;
    // Makes the container the target (TargetCode) in AttachedToWindow; true when placed. Writes
    // nothing without a message.
    bool InsertionAttachedToWindow(TFileRW* header, TFileRW* source) override;

    // The lines of each step, for generators that keep steps of their own.
    static std::string IncludeLine(const char* viewHeader);
    static std::string MemberLine(const char* viewClass, const std::string& name);
    // The frame rectangle named "ARect" and the name, the creation from it and `arguments`,
    // the setters' calls, `setup`, and the AddChild of `added` (the control when empty) into
    // `parent` (the container when empty); each property's value as `table` writes it, as
    // stored without a table. An argument the table does not have is code written as it
    // stands (a menu field's new menu).
    static std::string ConstructionCode(const std::string& name, const char* viewClass,
        const std::vector<std::string>& arguments, const TPropertyTable* table,
        TPropertyList& properties, const std::vector<TSetter>& setters = {},
        const std::string& setup = {}, const std::string& parent = {},
        const std::string& added = {});
    static std::string TargetLine(const std::string& name);
    static std::string ConstantLine(const std::string& message);

protected:
    // Lines that set the control up after its setters and before it is added (a list's items,
    // say), each starting with a tab and ending with a line end; none here.
    virtual std::string SetupCode() const;
    // What the construction adds to its parent: the control itself here; a control shown
    // inside another view (a list in a scroll view) adds that one.
    virtual std::string AddedView() const;
    // The lines that make the container the target of what the control sends: its SetTarget
    // here; a control that is no invoker (a menu field) targets its items.
    virtual std::string TargetCode() const;
    // The message constants the control's properties name, as its table reads them ("Message"
    // alone without a table), in the table's order.
    std::vector<std::string> Messages() const;
    // The include of `viewHeader` after the header's guard unless the header holds it already;
    // true when it is there.
    bool InsertInclude(TFileRW* header, const char* viewHeader);
    // The control's member in the generated code.
    const std::string& ComponentName() const;
    std::string Property(const char* name) const;

private:
    TComponent* fComponent;  // not owned: the component owns this generator
    std::string fViewClass;
    std::string fViewHeader;
    std::vector<std::string> fArguments;
    std::vector<TSetter> fSetters;
};

#endif
