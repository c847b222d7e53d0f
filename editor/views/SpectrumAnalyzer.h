#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace spectrumscale
{
struct LevelGrid;
}

// The spectrum panel of the single-channel page: the input's magnitude spectrum on the display
// scale (a gradient-filled curve with a peak-hold line, or 64 bars in the single-HUD layout), a
// header with the tilt, calibration and layout controls, and a read-out of the level and note
// under the mouse.
//
// Passive: the editor's timer writes the public fields and repaints. The view keeps its own
// level floor (the mouse wheel moves it), and its header clicks store a new tilt or calibration
// here before reporting it through the callbacks. The whole layout is worked out in paint(),
// which also records the hit boxes that the mouse handlers test. Message thread only.
class SpectrumAnalyzer : public juce::Component
{
public:
    static constexpr int kMaxBins = 2048;

    SpectrumAnalyzer() = default;
    ~SpectrumAnalyzer() override = default;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}

    // Fired after the view has stored the new value; a callback that is not set is skipped.
    std::function<void()> onToggleView;
    std::function<void (float)> onTiltChanged; // dB per octave
    std::function<void (float)> onCalChanged;  // dB

    float spectrum[kMaxBins]{}; // linear magnitudes, bin k at k x sampleRate / 4096 Hz
    float peakHold[kMaxBins]{}; // same format
    int numBins = 0;            // valid bins of both arrays
    double sampleRate = 44100.0;
    bool singleHud = false; // bars, no panel
    float tiltDbPerOct = 4.5f;
    float calDb = 0.0f;                  // -24..24 in steps of 0.5
    float floorDb = -60.0f;              // level at the bottom of the plot, -96..-24
    juce::Point<int> hoverPos{ -1, -1 }; // (-1, -1) while the mouse is outside

    // Written by every paint, read by the mouse handlers.
    juce::Rectangle<int> tiltBox, calGroupBox, calMinusBox, calPlusBox, viewToggleBox;

private:
    struct Layout;
    struct Header;

    Layout layout() const;
    void clearHitBoxes();
    int validBins() const;

    void drawPanel (juce::Graphics& g, juce::Rectangle<int> plot) const;
    void drawCurves (juce::Graphics& g, juce::Rectangle<int> plot) const;
    void drawBars (juce::Graphics& g, juce::Rectangle<int> plot) const;
    void drawBarLevelLabels (juce::Graphics& g, juce::Rectangle<int> plot, const spectrumscale::LevelGrid& grid) const;
    void drawFrequencyLabels (juce::Graphics& g, juce::Rectangle<int> plot) const;
    Header headerLayout (juce::Rectangle<int> content, juce::Rectangle<int> plot) const;
    void drawHeader (juce::Graphics& g, const Layout& area, const Header& header) const;
    void drawCalGroup (juce::Graphics& g, const Header& header) const;
    void drawViewToggle (juce::Graphics& g, const Header& header) const;
    void drawLegend (juce::Graphics& g, const Header& header) const;
    void drawHoverReadout (juce::Graphics& g, juce::Rectangle<int> plot) const;

    void changeCal (float stepDb);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumAnalyzer)
};
