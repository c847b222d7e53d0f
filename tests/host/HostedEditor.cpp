#include "HostedEditor.h"

#include "ScreenGrab.h"

#include "kit/Palette.h"

namespace hosttest
{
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

    for (int waited = 0; waited < kPatienceMs; waited += kPollMs)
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
