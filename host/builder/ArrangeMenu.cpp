/*
 * Builds a fixed menu whose items carry their choice as data: the aligning items share one message
 * code and the distributing ones another, told apart by an int32 field holding the enum's value.
 * Only the grid item changes later, when its mark is set.
 */
#include "ArrangeMenu.h"

#include "Arrangement.h"
#include "BuilderMessages.h"

#include <MenuItem.h>
#include <Message.h>

namespace {

// A new message per call, since a BMenuItem owns the message it is given.
BMessage* aligning(Arrangement::Alignment alignment) {
    BMessage* message = new BMessage(builder::kAlign);
    message->AddInt32("alignment", static_cast<int32>(alignment));
    return message;
}

BMessage* distributing(Arrangement::Axis axis) {
    BMessage* message = new BMessage(builder::kDistribute);
    message->AddInt32("axis", static_cast<int32>(axis));
    return message;
}

}  // namespace

// fGrid is made ahead of the other items but added last, after the second separator.
TArrangeMenu::TArrangeMenu()
    : BMenu("Arrange"), fGrid(new BMenuItem("Grid", new BMessage(builder::kToggleGrid))) {
    using Alignment = Arrangement::Alignment;
    AddItem(new BMenuItem("Align Left", aligning(Alignment::kLeft)));
    AddItem(new BMenuItem("Align Right", aligning(Alignment::kRight)));
    AddItem(new BMenuItem("Align Top", aligning(Alignment::kTop)));
    AddItem(new BMenuItem("Align Bottom", aligning(Alignment::kBottom)));
    AddItem(new BMenuItem("Align Horizontal Centres", aligning(Alignment::kHorizontalCentres)));
    AddItem(new BMenuItem("Align Vertical Centres", aligning(Alignment::kVerticalCentres)));
    AddSeparatorItem();
    AddItem(new BMenuItem("Distribute Horizontally", distributing(Arrangement::Axis::kHorizontal)));
    AddItem(new BMenuItem("Distribute Vertically", distributing(Arrangement::Axis::kVertical)));
    AddSeparatorItem();
    AddItem(fGrid);
}

void TArrangeMenu::SetGridMarked(bool on) {
    fGrid->SetMarked(on);
}
