/*
 * Picks a list item with real clicks on the screen, repeating the whole gesture until the caller's
 * check holds or the attempts run out. An open list is recognised only by a rise in the number of
 * desktop windows, so no other window may open or close during an attempt.
 */
#include "ListPick.h"

#include "HostedEditor.h"
#include "PluginWindowFocus.h"
#include "ScreenInput.h"

#include "tests/support/Deadline.h"
#include "tests/support/DesktopWindow.h"

namespace hosttest
{
namespace
{
    constexpr int kAttempts = 4;
    constexpr int kHoverMs = 150;
    constexpr int kClickPollMs = 300;
    constexpr int kShowPatienceMs = 3000;

    void pause (int milliseconds)
    {
        // The condition never holds, so this waits the full time while messages keep being
        // handled.
        testsupport::runMessageLoopUntil ([] { return false; }, milliseconds);
    }

    // Opens the list, rests on the item and clicks it until the list closes.
    void tryToPick (juce::Point<int> box, juce::Point<int> item)
    {
        const int windowsBefore = desktopWindowsShowing();
        const auto listOpen = [=] { return desktopWindowsShowing() > windowsBefore; };

        clickScreen (box);

        // No list opened: nothing is clicked, and pickFromList's loop makes the next attempt.
        if (! testsupport::runMessageLoopUntil (listOpen))
            return;

        movePointer (item);
        pause (kHoverMs);

        for (const testsupport::Deadline deadline (kPatienceMs); ! deadline.passed() && listOpen();)
        {
            clickScreen (item);
            testsupport::runMessageLoopUntil ([&] { return ! listOpen(); }, kClickPollMs);
        }
    }
} // namespace

bool pickFromList (const std::function<juce::Point<int> (juce::Point<int>)>& toScreen,
                   juce::Point<int> box,
                   juce::Point<int> item,
                   const std::function<bool()>& picked)
{
    // The check comes before the first click too: a choice that already shows is left alone.
    for (int attempt = 0; attempt < kAttempts && ! picked(); ++attempt)
    {
        tryToPick (toScreen (box), toScreen (item));
        testsupport::runMessageLoopUntil (picked, kShowPatienceMs);
    }

    return picked();
}
} // namespace hosttest
