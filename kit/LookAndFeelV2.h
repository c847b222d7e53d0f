/*
 * Declares the overrides through which JUCE asks for fonts, sizes and drawing as it lays out and
 * paints standard controls. JUCE decides when to call them, and the class adds no fields of its
 * own, so an override cannot count on another having run before it. Several work in pairs: a font
 * or bounds method settles the space that the matching draw method then fills.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorn
{
// The look of both editors' standard controls: dark plum fields, gold and pink accents,
// upper-case Space Mono captions and hand-drawn alert frames. Each editor owns one, sets it on
// itself and clears it before destroying it. Message thread only.
class LookAndFeelV2 : public juce::LookAndFeel_V4
{
public:
    // Fills the inherited colour table, which findColour falls back on when a component has no
    // colour of its own.
    LookAndFeelV2();
    ~LookAndFeelV2() override;

    void drawButtonBackground (juce::Graphics&,
                               juce::Button&,
                               const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    // Also called by drawButtonText, so measured and painted captions share one font.
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

    void drawAlertBox (juce::Graphics&,
                       juce::AlertWindow&,
                       const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    juce::Font getPopupMenuFont() override;

    void drawComboBox (juce::Graphics&,
                       int width,
                       int height,
                       bool isButtonDown,
                       int buttonX,
                       int buttonY,
                       int buttonW,
                       int buttonH,
                       juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    // Must leave room at the right for the arrow that drawComboBox places.
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    juce::Font getLabelFont (juce::Label&) override;

    void drawLinearSlider (juce::Graphics&,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPos,
                           float minSliderPos,
                           float maxSliderPos,
                           const juce::Slider::SliderStyle,
                           juce::Slider&) override;
    // Returns a new label that the calling slider takes over and deletes.
    juce::Label* createSliderTextBox (juce::Slider&) override;

    // Gives the tip's area with padding included; drawTooltip must inset its text by the same
    // padding.
    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText,
                                           juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    // Hovering and dragging look alike: both brighten the lines.
    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    // The laid-out tip text, shared by the tooltip's size and its drawing.
    static juce::TextLayout tooltipLayout (const juce::String& text);
};
} // namespace vorn
