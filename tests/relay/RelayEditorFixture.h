#pragma once

#include "relay/CalyxaRelayEditor.h"
#include "tests/relay/RelayFixture.h"
#include "tests/support/DeliverMessages.h"

#include "engine/relaylink/SteadyClock.h"

#include <functional>
#include <memory>

namespace relayeditortest
{
// A relay on a block of the test's own, with its editor. The editor goes before the relay.
class RelayEditorFixture : public relaytest::RelayFixture
{
protected:
    void SetUp() override { startOver(); }

    void TearDown() override
    {
        if (editor != nullptr && editor->isOnDesktop())
            editor->removeFromDesktop();

        editor.reset();
        relay.reset();
    }

    // A new relay and editor on the same block, where no hub beats.
    void startOver()
    {
        TearDown();
        header().hubBeatMs = 0;
        relay = makeRelay();
        editor = std::make_unique<CalyxaRelayEditor> (*relay);
    }

    // Veltrix's beat, as its processBlock writes it.
    void beatHub() const { header().hubBeatMs = relay::steadyNowMs(); }

    juce::Image snapshot() const { return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f); }

    std::unique_ptr<CalyxaRelayProcessor> relay;
    std::unique_ptr<CalyxaRelayEditor> editor;
};

using testsupport::deliverMessages;

// The number of pixels in which two images differ (all of them when their sizes differ).
inline int differingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return a.getWidth() * a.getHeight();

    int count = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return count;
}

// The snapshot with `area` painted afresh: the background, then `draw`. It equals the snapshot
// exactly when the editor shows nothing in `area` but what `draw` draws.
inline juce::Image redrawn (const juce::Image& snapshot,
                            juce::Rectangle<int> area,
                            juce::Colour background,
                            const std::function<void (juce::Graphics&)>& draw)
{
    auto expected = snapshot.createCopy();
    juce::Graphics g (expected);
    g.reduceClipRegion (area);
    g.fillAll (background);
    draw (g);
    return expected;
}
} // namespace relayeditortest
