#include "HostedEditor.h"

#include "ScreenGrab.h"

#include "kit/Palette.h"
#include "tests/support/Deadline.h"
#include "tests/support/DesktopWindow.h"

#include <gtest/gtest.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <atomic>

namespace hosttest
{
namespace
{
    // An embedding without its window answers none of that window's events, so it queues no more
    // callbacks. JUCE's hosts let go of the embedded windows themselves as an editor closes;
    // doing it before the close leaves the loop a turn to run what was queued until then.
    void releaseEmbeddedWindows (juce::Component& component)
    {
        if (auto* embedding = dynamic_cast<juce::XEmbedComponent*> (&component))
            embedding->removeClient();

        for (auto* child : component.getChildren())
            releaseEmbeddedWindows (*child);
    }
} // namespace

void runHostLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

std::unique_ptr<juce::AudioProcessorEditor> openEditor (juce::AudioPluginInstance& plugin, juce::Point<int> position)
{
    std::unique_ptr<juce::AudioProcessorEditor> window (plugin.createEditorIfNeeded());

    if (window != nullptr)
    {
        window->setTopLeftPosition (position);
        window->addToDesktop (0);
        window->setVisible (true);
    }

    return window;
}

void closeEditor (std::unique_ptr<juce::AudioProcessorEditor>& window)
{
    if (window == nullptr)
        return;

    releaseEmbeddedWindows (*window);

    // The loop runs messages in the order they were posted: once this one has run, so has every
    // callback queued before the embeddings let go.
    const auto delivered = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&delivered] { return delivered->load(); }, kPatienceMs))
        << "the host's loop ran no message";

    window.reset();
}

void settleEmbedding (const juce::AudioPluginInstance& plugin, juce::Component& window)
{
    if (plugin.getPluginDescription().pluginFormatName != "LV2")
        return;

    runHostLoop (kPollMs);
    const auto size = window.getBounds().getBottomRight() - window.getPosition();
    window.setSize (size.x + 1, size.y);
    runHostLoop (kPollMs);
    window.setSize (size.x, size.y);
}

juce::Image grabOnceItShows (juce::Component& window,
                             const std::function<bool (const juce::Image&)>& shows,
                             const std::function<void()>& meanwhile)
{
    juce::Image image;

    for (const testsupport::Deadline deadline (kPatienceMs); ! deadline.passed();)
    {
        meanwhile();
        runHostLoop (kPollMs);
        image = grabWindow (window);

        if (! image.isValid() || shows (image))
            break;
    }

    return image;
}

bool showsTheEditor (const juce::Image& image)
{
    return image.isValid() && image.getPixelAt (2, 2) == vorn::palette::kBackground;
}
} // namespace hosttest
