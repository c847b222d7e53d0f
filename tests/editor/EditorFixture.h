#pragma once

#include "editor/CalyxaAudioProcessorEditor.h"
#include "engine/relaylink/SteadyClock.h"
#include "tests/support/DeliverMessages.h"
#include "tests/support/PlayingSlots.h"
#include "tests/support/RawText.h"
#include "tests/support/RepaintSpy.h"
#include "tests/support/TestBlock.h"
#include "tests/views/PaintRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace editortest
{
using testsupport::deliverMessages;

// What the user does, delivered the way JUCE delivers it.
inline void click (juce::Button& button)
{
    button.triggerClick();
    deliverMessages();
}

inline void choose (juce::ComboBox& box, int id)
{
    box.setSelectedId (id, juce::sendNotificationSync);
}

inline void drag (juce::Slider& slider, double value)
{
    slider.setValue (value, juce::sendNotificationSync);
}

using testsupport::RepaintSpy;

// A processor on a block of the test's own, and its editor. The editor's timer is stopped once
// it is built: ticks run when the test calls tick(), at the moments it chooses.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override { processor = shm.make<CalyxaAudioProcessor>(); }

    void TearDown() override
    {
        editor.reset();
        processor.reset();
    }

    // The relays the test made live play on until it frees their slots: the editor reads them as
    // it opens and at every tick, however long the test's steps take on a loaded machine.
    CalyxaAudioProcessorEditor& open()
    {
        playing.stamp();
        editor = std::make_unique<CalyxaAudioProcessorEditor> (*processor);
        editor->stopTimer();
        return *editor;
    }

    void tick (int times = 1) const
    {
        for (int i = 0; i < times; ++i)
        {
            playing.stamp();
            editor->timerCallback();
        }
    }

    // The editor must be visible for its repaints to go anywhere, as it is in a host's window.
    RepaintSpy& spyOnRepaints() const
    {
        editor->setVisible (true);
        auto* spy = new RepaintSpy();
        editor->setCachedComponentImage (spy);
        return *spy;
    }

    // Paints the editor into an image through a recorder, limited to `clip`.
    viewtest::RecordedPaint paintClipped (juce::Rectangle<int> clip) const
    {
        viewtest::RecordedPaint result{ juce::Image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true),
                                        nullptr };
        result.recorder = std::make_unique<viewtest::PaintRecorder> (result.image);
        juce::Graphics g (*result.recorder);
        g.reduceClipRegion (clip);
        editor->paintEntireComponent (g, false);
        return result;
    }

    // The same for the whole editor.
    viewtest::RecordedPaint record() const { return paintClipped (editor->getLocalBounds()); }

    relay::RelayBlockHeader& header() const { return shm.block().header; }

    // A relay's live slot, as a relay elsewhere just published it: a flat spectrum at `level`.
    relay::RelaySlot&
    liveSlot (int group, int index, std::uint32_t writerId, const char* name, float level = 0.01f) const
    {
        auto& s = shm.slot (group, index);
        s.writerId = writerId;
        s.sampleRate = 48000.0;
        s.lastUpdateMs = relay::steadyNowMs();
        s.shortTermLufs = -20.0f;
        std::memset (s.trackName, 0, sizeof (s.trackName));
        std::strncpy (s.trackName, name, sizeof (s.trackName));
        std::fill (std::begin (s.spectrum), std::end (s.spectrum), level);
        s.state = relay::kSlotLive;
        playing.add (s);
        return s;
    }

    // A project whose main name and first group name are `bytes`, restored as a host does.
    void restoreNames (const std::string& bytes) const
    {
        const auto state =
            testsupport::stateWithRawStrings ("CalyxaState", { { "mainName", bytes }, { "relay0", bytes } });
        processor->setStateInformation (state.getData(), (int) state.getSize());
    }

    testsupport::TestBlock shm{ "editor" };
    mutable testsupport::PlayingSlots playing;
    std::unique_ptr<CalyxaAudioProcessor> processor;
    std::unique_ptr<CalyxaAudioProcessorEditor> editor;
};
} // namespace editortest
