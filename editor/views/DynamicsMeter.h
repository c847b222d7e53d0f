#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace vorn
{
class ViewColumn;
}

// The DYNAMICS panel: momentary, short-term and integrated loudness, loudness range and the
// maximum true peak, a RESET for what accumulates, the MIX BUS headroom verdict, and two level
// meters (L, R) with RMS bar, falling peak tick, zones, a dB scale, held numbers and, for
// colour-blind users, word tags beside the zones.
//
// Passive: it computes nothing from audio. The editor's timer writes the fields below (and
// keeps the meter ballistics in them) and repaints it; paint works out the whole layout and
// records where RESET is. Message thread only.
class DynamicsMeter : public juce::Component
{
public:
    static constexpr float kNoLevelDb = -90.0f;
    static constexpr float kNoLoudness = -120.0f;
    using Pair = std::array<float, 2>; // index 0 left, 1 right

    DynamicsMeter() = default;
    ~DynamicsMeter() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    //==============================================================================
    std::function<void()> onReset; // a click inside resetBox

    float momentaryLufs = kNoLoudness;
    float shortTermLufs = kNoLoudness;
    float integratedLufs = kNoLoudness;
    float loudnessRange = 0.0f;
    float truePeakMaxDb = kNoLoudness;
    bool singleHud = false;
    bool cbAssist = false; // word tags on the R meter

    Pair peakFallDb{ kNoLevelDb, kNoLevelDb };  // the falling peak tick
    Pair rmsSmoothDb{ kNoLevelDb, kNoLevelDb }; // the RMS bar
    int latchCounter = 0;                       // the editor's number latch
    Pair heldPeakDb{ kNoLevelDb, kNoLevelDb };  // shown after "PK "
    Pair heldRmsDb{ kNoLevelDb, kNoLevelDb };   // shown after "RMS "
    Pair runningPeakDb{ kNoLevelDb, kNoLevelDb };

    juce::Rectangle<int> resetBox; // rewritten by every paint
    int numberLayout = 32;         // under each bar: 32 stacks PK over RMS, 16 sets them side by side

    // One meter: its name, the bar with zones, RMS and peak tick, the word tags (when
    // showTags and cbAssist), and the held numbers in the numberLayout of the last paint.
    void drawMeter (juce::Graphics&,
                    juce::Rectangle<int> area,
                    float peakDb,
                    float rmsDb,
                    float peakNumberDb,
                    float rmsNumberDb,
                    const juce::String& name,
                    bool showTags) const;

    // A grey label over a value in its own colour.
    static void drawLoudnessCell (juce::Graphics&,
                                  juce::Rectangle<int> cell,
                                  const juce::String& label,
                                  const juce::String& value,
                                  juce::Colour valueColour);

private:
    void paintLoudnessStrip (juce::Graphics&, vorn::ViewColumn&, bool compact);
    void paintHudReadout (juce::Graphics&, vorn::ViewColumn&, bool compact);
    void paintMixBus (juce::Graphics&, vorn::ViewColumn&) const;
    void paintMeters (juce::Graphics&, juce::Rectangle<int> meterArea) const;
    void paintScale (juce::Graphics&, juce::Rectangle<int> meterArea) const;

    void drawZones (juce::Graphics&, juce::Rectangle<int> bar) const;
    void drawWordTags (juce::Graphics&, juce::Rectangle<int> bar) const;
    void drawNumbers (juce::Graphics&, juce::Rectangle<int> area, int barBottom, float peakDb, float rmsDb) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicsMeter)
};
