#ifndef _WITH_WINDOW_H
#define _WITH_WINDOW_H

// Runs a test's reads and changes on a window of another thread with that window locked.
#include <Looper.h>
#include <Messenger.h>
#include <Window.h>

#include <gtest/gtest.h>

template <typename Use> void WithWindow(const BMessenger& messenger, Use use) {
    BLooper* looper = nullptr;
    messenger.Target(&looper);
    ASSERT_TRUE(messenger.LockTarget());
    use(static_cast<BWindow*>(looper));
    looper->Unlock();
}

#endif
