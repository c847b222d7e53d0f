#pragma once

#include "automix/RelayMix.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn
{
class ViewColumn;
}

// The body of the auto-mixer page: the viewed group's tracks as a table of suggestions (AUTO)
// or as channel strips with faders (MANUAL), under a header that marks the feature as beta.
// Passive: the editor writes the public fields on each tick and wires the callbacks; paint
// works out the layout and records the hit boxes that the mouse handlers test. Message thread.
class MixerView : public juce::Component
{
public:
    struct Row
    {
        juce::Colour colour;
        juce::String name;
        juce::String role;
        bool hasMeasured = false; // measuredLufs holds a level
        float measuredLufs = -120.0f;
        automix::RelaySuggestion suggestion;
        float targetGainDb = 0.0f; // the gain the relay has as its target now
        float pan = 0.0f;
        std::uint32_t writerId = 0; // the key of both callbacks
        bool locked = false;        // left out of Apply; its fader does not move
    };

    ~MixerView() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // A click on a LOCK box (MANUAL) or a table row (AUTO); the editor toggles the lock.
    std::function<void (std::uint32_t writerId)> onToggleLock;
    // A press, drag or double-click (0 dB) on an unlocked fader.
    std::function<void (std::uint32_t writerId, float gainDb)> onGainChanged;

    bool hasMixRef = false;
    float mixRefLufs = -120.0f; // short-term loudness of the main plug-in's own input
    juce::String genreName;
    bool autoOn = false;
    bool manual = false;
    bool drivesRelays = true; // false while another instance holds the auto-mix lease
    std::vector<Row> rows;

    // Written by paint, read by the mouse handlers.
    std::int32_t tableTop = 0;
    std::int32_t rowHeight = 26;
    std::vector<juce::Rectangle<int>> faderBoxes;
    std::vector<juce::Rectangle<int>> lockBoxes;

    // The fader being dragged.
    std::uint32_t dragWriterId = 0;
    std::int32_t dragRow = -1;
    float dragGainDb = 0.0f;
    bool dragging = false;

private:
    void paintHeader (juce::Graphics& g, vorn::ViewColumn& area, int areaWidth);
    void paintEmpty (juce::Graphics& g, const vorn::ViewColumn& body, int areaWidth);
    void paintStrips (juce::Graphics& g, const vorn::ViewColumn& body, int areaWidth);
    void paintTable (juce::Graphics& g, vorn::ViewColumn body, int areaWidth);
    void reportGain (std::uint32_t writerId, float gainDb);
};
