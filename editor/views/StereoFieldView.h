#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The STEREO FIELD panel: how wide the image is and whether it survives a fold-down to mono.
// Correlation as a number and a centre-zero bar, the 3 s averages, width and balance, a
// one-line verdict, and a goniometer whose trace fades over successive paints.
//
// Passive: the editor's timer writes the fields below and repaints it; the view works out its
// layout in paint and ignores the mouse. Message thread only. The only state it keeps itself is
// gonioImage, made by paint when the goniometer's size changes and faded on every paint.
class StereoFieldView : public juce::Component
{
public:
    static constexpr int kGonioPairs = 1024;

    StereoFieldView() = default;
    ~StereoFieldView() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    //==============================================================================
    float stereoWidth = 0.0f;       // side-to-mid ratio, 0 (mono) to 2
    float stereoBalance = 0.0f;     // (R - L) / (L + R), -1 (left) to 1 (right)
    float stereoCorrelation = 1.0f; // -1 to 1
    bool singleHud = false;
    bool active = true; // false shows the NO SIGNAL state
    float avgWidth = 0.0f;
    float avgCorrelation = 1.0f;
    bool avgValid = false;                       // the averages hold data
    std::array<float, kGonioPairs> gonioLeft{};  // oldest first
    std::array<float, kGonioPairs> gonioRight{}; // oldest first
    int gonioCount = 0;                          // valid pairs
    juce::Image gonioImage;                      // the trace's persistence, owned by paint

private:
    struct Rows
    {
        juce::Rectangle<int> goniometer, correlation, averages, widthAndBalance, verdict;
        bool verdictInOwnRow = false;
    };

    static Rows arrange (juce::Rectangle<int> body);

    juce::Colour correlationColour() const;
    void paintCorrelationRow (juce::Graphics&, juce::Rectangle<int> row) const;
    void paintAverages (juce::Graphics&, juce::Rectangle<int> row) const;
    void paintWidthBalanceAndVerdict (juce::Graphics&, const Rows&) const;
    void paintGoniometer (juce::Graphics&, juce::Rectangle<int> area);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StereoFieldView)
};
