/*
 * Decides whether a message goes on to its handler by putting it through a list of filters. RunAll
 * walks the list in order; Run tests one filter's conditions and, when they hold, lets the hook or
 * the virtual Filter decide. The same target pointer goes down the list, so a filter sees the
 * target an earlier one chose.
 */
#include <MessageFilter.h>

#include <List.h>
#include <Looper.h>
#include <Message.h>

BMessageFilter::BMessageFilter(uint32 command, filter_hook filter)
    : fCommand(command), fAnyCommand(false), fHook(filter) {}

BMessageFilter::BMessageFilter(
    message_delivery delivery, message_source source, filter_hook filter)
    : fDelivery(delivery), fSource(source), fHook(filter) {}

BMessageFilter::BMessageFilter(
    message_delivery delivery, message_source source, uint32 command, filter_hook filter)
    : fDelivery(delivery), fSource(source), fCommand(command), fAnyCommand(false),
      fHook(filter) {}

BMessageFilter::BMessageFilter(const BMessageFilter& filter)
    : fDelivery(filter.fDelivery), fSource(filter.fSource), fCommand(filter.fCommand),
      fAnyCommand(filter.fAnyCommand), fHook(filter.fHook) {}

BMessageFilter::BMessageFilter(const BMessageFilter* filter) : BMessageFilter(*filter) {}

// fOwner is not assigned: a filter held by a handler stays with it and takes over only the
// conditions and the hook.
BMessageFilter& BMessageFilter::operator=(const BMessageFilter& from) {
    fDelivery = from.fDelivery;
    fSource = from.fSource;
    fCommand = from.fCommand;
    fAnyCommand = from.fAnyCommand;
    fHook = from.fHook;
    return *this;
}

filter_result BMessageFilter::Filter(BMessage*, BHandler**) {
    return B_DISPATCH_MESSAGE;
}

BLooper* BMessageFilter::Looper() const {
    return fOwner != nullptr ? fOwner->Looper() : nullptr;
}

filter_result BMessageFilter::Run(BMessage* message, BHandler** target) {
    // For B_PROGRAMMED_DELIVERY the inner comparison is false, which matches a message whose
    // WasDropped is false; for B_DROPPED_DELIVERY it is true and matches a dropped one.
    const bool delivered = fDelivery == B_ANY_DELIVERY ||
                           (fDelivery == B_DROPPED_DELIVERY) == message->WasDropped();
    const bool sent = fSource != B_REMOTE_SOURCE;
    if (!delivered || !sent || (!fAnyCommand && message->what != fCommand))
        return B_DISPATCH_MESSAGE;
    return fHook != nullptr ? fHook(message, target, this) : Filter(message, target);
}

bool BMessageFilter::RunAll(BList* filters, BMessage* message, BHandler** target) {
    for (int32 i = 0; filters != nullptr && i < filters->CountItems(); i++) {
        if (static_cast<BMessageFilter*>(filters->ItemAt(i))->Run(message, target) ==
            B_SKIP_MESSAGE)
            return false;
    }
    return true;
}

void BMessageFilter::Adopt(BList* filters, BHandler* owner) {
    for (int32 i = 0; filters != nullptr && i < filters->CountItems(); i++)
        static_cast<BMessageFilter*>(filters->ItemAt(i))->fOwner = owner;
}

void BMessageFilter::DeleteAll(BList* filters) {
    // BList holds bare pointers, so the filters have to go before the list that leads to them.
    for (int32 i = 0; filters != nullptr && i < filters->CountItems(); i++)
        delete static_cast<BMessageFilter*>(filters->ItemAt(i));
    delete filters;
}
