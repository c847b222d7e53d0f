#pragma once

#include <juce_graphics/juce_graphics.h>

// Where everything of the main editor sits, as pure functions of the window's size, so the
// geometry of every page can be checked at any size without building a window. All rectangles
// are (x, y, width, height) in editor pixels; no width or height is ever negative.
namespace editorui
{
// The header strip, y 0..63 (the buttons, tabs, sun mark and the noisy line at y 58.5).
constexpr int kHeaderHeight = 64;
constexpr int kHoverStripHeight = 63;
constexpr float kHeaderLineY = 58.5f;

// The tagline between the logo and the tabs, and its font.
inline constexpr const char* kTagline = "see what your mix is doing";
juce::Font taglineFont();

struct HeaderFit
{
    bool showTagline = false;
    int tabsX = 0;
    int tabsEnd = 0;
    bool snapVisible = false;
    bool freezeVisible = false;
    juce::Point<float> sunMarkCentre; // x = 0 when there is no room for it
};

// The header's parts for a window `width` wide: the logo ends at `logoRight`, the tagline is
// `taglineWidth` wide and the tabs together `tabsWidth`. The tagline, the sun mark and the
// buttons give way in that order so that nothing overlaps the tabs.
HeaderFit fitHeader (int width, int logoRight, int taglineWidth, int tabsWidth);

juce::Rectangle<int> freezeButtonBounds (int width);
juce::Rectangle<int> snapButtonBounds (int width);

struct SingleChannelLayout
{
    juce::Rectangle<int> spectrum, stereo, dynamics;
    float contentTop = 0.0f;
};

// Page 0: the spectrum over the stereo and dynamics row, framed, or edge to edge in the
// single-HUD layout.
SingleChannelLayout layoutSingleChannel (int width, int height, bool singleHud);

struct MultiTrackLayout
{
    juce::Rectangle<int> panel;
    juce::Rectangle<int> viewingLabel, relayGroupBox, renameButton, mainCurveToggle, showAllButton;
    juce::Rectangle<int> clashLabel, clashSlider;
    bool clashVisible = false;
    juce::Rectangle<int> overlay;
    float contentTop = 0.0f;
};

// Page 1: one panel holding the control row and the overlay under it.
MultiTrackLayout layoutMultiTrack (int width, int height);

struct SettingsLayout
{
    juce::Rectangle<int> displayPanel, trackLabelsPanel, accessibilityPanel;
    juce::Rectangle<int> themeLabel, themeBox, swatchArea, smoothingLabel, smoothingSlider, displayHintArea;
    juce::Rectangle<int> chipsButton, calloutButton, trackLabelsHintArea;
    juce::Rectangle<int> cbAssistToggle, accessibilityHintArea;
    juce::Rectangle<int> aboutArea;
    float contentTop = 0.0f;
};

// Page 3: a grid of DISPLAY and ACCESSIBILITY over TRACK LABELS and the about cell.
SettingsLayout layoutSettings (int width, int height);

struct AutoMixerLayout
{
    juce::Rectangle<int> viewingLabel, relayGroupBox, autoModeButton, manualModeButton, genreLabel, genreBox;
    juce::Rectangle<int> autoMixButton, applyButton, resetButton;
    juce::Rectangle<int> mixerView;
    float contentTop = 0.0f;
};

// Page 2: one control row over the mixer view.
AutoMixerLayout layoutAutoMixer (int width, int height);

// The title strip of a panel.
juce::Rectangle<int> panelTitleArea (juce::Rectangle<int> panel);

// The lengths of the two drips under the logo for a page whose content starts at
// `contentTop`; both 0 when there is no room for them.
struct DripLengths
{
    float shorter = 0.0f;
    float longer = 0.0f;
};

DripLengths dripLengths (float contentTop);
} // namespace editorui
