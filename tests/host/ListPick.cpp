#include "ListPick.h"

#include "HostedEditor.h"
#include "PluginWindowFocus.h"

#include "tests/support/DesktopWindow.h"

namespace hosttest
{
namespace
{
    constexpr int kPickPollMs = 300;
}

bool pickFromList (const std::function<void (juce::Point<int>)>& click, juce::Point<int> box, juce::Point<int> item)
{
    const int windowsBefore = desktopWindowsShowing();
    const auto listOpen = [=] { return desktopWindowsShowing() > windowsBefore; };

    click (box);

    if (! testsupport::runMessageLoopUntil (listOpen))
        return false;

    for (int waited = 0; waited < kPatienceMs && listOpen(); waited += kPickPollMs)
    {
        click (item);
        testsupport::runMessageLoopUntil ([&] { return ! listOpen(); }, kPickPollMs);
    }

    return ! listOpen();
}
} // namespace hosttest
