#include "PluginWindowFocus.h"

#include "HostedEditor.h"
#include "XDisplay.h"

#include "tests/support/Deadline.h"

#include <vector>

namespace hosttest
{
namespace
{
    // The XEmbed messages a host sends to the window it embeds.
    constexpr long kWindowActivate = 1;
    constexpr long kWindowDeactivate = 2;
    constexpr long kFocusIn = 4;
    constexpr long kFocusOut = 5;
    constexpr long kFocusCurrent = 0;

    // How many polls in a row must find the focus on the plug-in's window.
    constexpr int kSteadyPolls = 2;

    // The viewable windows right under `parent`, bottom first.
    std::vector<::Window> viewableChildren (Display* display, ::Window parent)
    {
        ::Window root = 0, ignored = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        std::vector<::Window> viewable;

        if (XQueryTree (display, parent, &root, &ignored, &children, &count) == 0)
            return viewable;

        for (unsigned int i = 0; i < count; ++i)
        {
            XWindowAttributes attributes{};

            if (XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
                viewable.push_back (children[i]);
        }

        if (children != nullptr)
            XFree (children);

        return viewable;
    }

    struct Found
    {
        ::Window window = 0;
        int depth = -1;
    };

    // The deepest viewable window of `size` under `parent`, `depth` levels below the search's start.
    void findDeepest (Display* display, ::Window parent, juce::Point<int> size, int depth, Found& found)
    {
        for (const auto child : viewableChildren (display, parent))
        {
            XWindowAttributes attributes{};
            XGetWindowAttributes (display, child, &attributes);

            if (attributes.width == size.x && attributes.height == size.y && depth > found.depth)
                found = { child, depth };

            findDeepest (display, child, size, depth + 1, found);
        }
    }

    // A connection of our own and the plug-in's window, or null (and the current test failed).
    std::pair<DisplayPtr, ::Window> pluginWindow (juce::Component& window, juce::Point<int> size)
    {
        auto display = openDisplay();
        auto* peer = window.getPeer();

        if (display == nullptr || peer == nullptr)
        {
            ADD_FAILURE() << "the host's window is not on a display";
            return {};
        }

        Found found;
        findDeepest (display.get(), (::Window) (juce::pointer_sized_uint) peer->getNativeHandle(), size, 0, found);

        if (found.window == 0)
            ADD_FAILURE() << "no viewable window of " << size.x << " x " << size.y << " in the host's window";

        return { std::move (display), found.window };
    }

    void sendXEmbed (Display* display, ::Window window, long message, long detail)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom (display, "_XEMBED", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = message;
        event.xclient.data.l[2] = detail;
        XSendEvent (display, window, False, NoEventMask, &event);
    }

    ::Window inputFocus (Display* display)
    {
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus (display, &focus, &revert);
        return focus;
    }
} // namespace

void activatePluginWindow (juce::Component& window, juce::Point<int> size, Embedding embedding)
{
    const auto [display, plugin] = pluginWindow (window, size);

    if (plugin == 0)
        return;

    // JUCE's host answers the focus arriving in its window by handing it to the windows it
    // embeds, and its LV2 host leaves it on its own window around the plug-in's: activate again
    // until the focus stays on the plug-in's window while the host's loop runs.
    int steadyPolls = 0;

    for (const testsupport::Deadline deadline (kPatienceMs); ! deadline.passed() && steadyPolls < kSteadyPolls;)
    {
        if (inputFocus (display.get()) != plugin)
        {
            steadyPolls = 0;
            XSetInputFocus (display.get(), plugin, RevertToParent, CurrentTime);

            if (embedding == Embedding::xembed)
            {
                sendXEmbed (display.get(), plugin, kWindowActivate, 0);
                sendXEmbed (display.get(), plugin, kFocusIn, kFocusCurrent);
            }

            XSync (display.get(), False);
        }

        runHostLoop (kPollMs);
        steadyPolls = inputFocus (display.get()) == plugin ? steadyPolls + 1 : 0;
    }

    EXPECT_EQ (steadyPolls, kSteadyPolls) << "the plug-in's window never kept the display's input focus";
}

void deactivatePluginWindow (juce::Component& window, juce::Point<int> size, Embedding embedding)
{
    const auto [display, plugin] = pluginWindow (window, size);

    if (plugin == 0)
        return;

    XSetInputFocus (display.get(), None, RevertToNone, CurrentTime);

    if (embedding == Embedding::xembed)
    {
        sendXEmbed (display.get(), plugin, kFocusOut, 0);
        sendXEmbed (display.get(), plugin, kWindowDeactivate, 0);
    }

    XSync (display.get(), False);
    runHostLoop (kPollMs);
}

int desktopWindowsShowing()
{
    const auto display = openDisplay();
    return display != nullptr ? (int) viewableChildren (display.get(), DefaultRootWindow (display.get())).size() : -1;
}
} // namespace hosttest
