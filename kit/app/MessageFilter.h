#ifndef KORVALINT_MESSAGE_FILTER_H
#define KORVALINT_MESSAGE_FILTER_H

// Looks at a message before its handler does, in the looper's thread with the looper locked: it
// may let it through, skip it or hand it to another handler of the same looper.
#include <Handler.h>
#include <SupportDefs.h>

class BList;
class BLooper;
class BMessage;

enum filter_result {
    B_SKIP_MESSAGE,
    B_DISPATCH_MESSAGE,
};

enum message_delivery {
    B_ANY_DELIVERY,
    B_DROPPED_DELIVERY,
    B_PROGRAMMED_DELIVERY,
};

// Every message of this kit comes from this process: B_REMOTE_SOURCE matches none.
enum message_source {
    B_ANY_SOURCE,
    B_REMOTE_SOURCE,
    B_LOCAL_SOURCE,
};

class BMessageFilter;
typedef filter_result (*filter_hook)(BMessage* message, BHandler** target, BMessageFilter* filter);

class BMessageFilter {
public:
    // A filter of the messages with that command, or (without one) of every command, delivered
    // and sent as given. A hook, when given, is called instead of Filter.
    BMessageFilter(uint32 command, filter_hook filter = nullptr);
    BMessageFilter(
        message_delivery delivery, message_source source, filter_hook filter = nullptr);
    BMessageFilter(message_delivery delivery, message_source source, uint32 command,
        filter_hook filter = nullptr);
    // A copy belongs to no looper.
    BMessageFilter(const BMessageFilter& filter);
    explicit BMessageFilter(const BMessageFilter* filter);
    BMessageFilter& operator=(const BMessageFilter& from);
    virtual ~BMessageFilter() = default;

    // Called for each message the filter applies to; `target` may be changed to another handler
    // of the same looper. The default lets the message through.
    virtual filter_result Filter(BMessage* message, BHandler** target);

    message_delivery MessageDelivery() const { return fDelivery; }
    message_source MessageSource() const { return fSource; }
    uint32 Command() const { return fCommand; }
    bool FiltersAnyCommand() const { return fAnyCommand; }
    // The looper of the handler or looper that holds the filter, or NULL.
    BLooper* Looper() const;

private:
    friend class BHandler;
    friend class BLooper;

    // Kit-private, for the handlers and loopers that hold filters in a list they own.
    // Runs the filter on a message it applies to; B_DISPATCH_MESSAGE for the others.
    filter_result Run(BMessage* message, BHandler** target);
    // Runs every filter of `filters` (NULL: none) in turn; false once one skips the message.
    static bool RunAll(BList* filters, BMessage* message, BHandler** target);
    // Sets the holder of each filter in `filters`.
    static void Adopt(BList* filters, BHandler* owner);
    // Deletes the list and the filters in it.
    static void DeleteAll(BList* filters);

    message_delivery fDelivery = B_ANY_DELIVERY;
    message_source fSource = B_ANY_SOURCE;
    uint32 fCommand = 0;
    bool fAnyCommand = true;
    filter_hook fHook = nullptr;
    BHandler* fOwner = nullptr;  // the handler (or looper) that holds it, set by that one
};

#endif
