// The display of a program that tests GTK hosts gets a window manager, as a person's desktop has:
// GTK hosts place, decorate and activate their windows through it, and hand the keyboard to the
// window the user clicks. Each window program has a display of its own, so the manager sees only
// this program's windows.
#include "XDisplay.h"

#include "tests/support/Deadline.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <X11/Xatom.h>

namespace
{
constexpr int kPatienceMs = 10000;
constexpr int kPollMs = 50;

// A window manager that follows the desktop conventions marks the root window as managed.
bool managed()
{
    const auto display = hosttest::openDisplay();

    if (display == nullptr)
        return false;

    Atom type = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    const auto check = XInternAtom (display.get(), "_NET_SUPPORTING_WM_CHECK", False);
    const bool found = XGetWindowProperty (display.get(),
                                           DefaultRootWindow (display.get()),
                                           check,
                                           0,
                                           1,
                                           False,
                                           XA_WINDOW,
                                           &type,
                                           &format,
                                           &items,
                                           &remaining,
                                           &data) == Success &&
                       items == 1;

    if (data != nullptr)
        XFree (data);

    return found;
}

class WindowManager : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (! manager.start ("openbox", 0))
            return; // the tests that need it skip themselves

        testsupport::pollUntil (managed, kPatienceMs, kPollMs);
    }

    void TearDown() override
    {
        if (manager.isRunning())
            manager.kill();
    }

private:
    juce::ChildProcess manager;
};

[[maybe_unused]] const auto* const windowManager = ::testing::AddGlobalTestEnvironment (new WindowManager());
} // namespace
