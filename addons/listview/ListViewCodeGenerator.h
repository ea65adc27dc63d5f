#ifndef KORVALINT_LIST_VIEW_CODE_GENERATOR_H
#define KORVALINT_LIST_VIEW_CODE_GENERATOR_H

// Writes a list into its container: built from its name and selection type, given its selection
// message and its items (which a member of the container holds), and added inside a scroll view
// with a vertical bar, which stands around the list's frame.
#include <ControlCodeGenerator.h>

class TListViewCodeGenerator : public TControlCodeGenerator {
public:
    explicit TListViewCodeGenerator(TComponent* component);

    // The scroll view's and the items' includes too.
    bool InsertionContructor(TFileRW* header, TFileRW* source) override;

protected:
    std::string SetupCode() const override;
    std::string AddedView() const override;

private:
    // The container's member that holds the items: a list does not delete them.
    std::string ItemsMember() const;
};

#endif
