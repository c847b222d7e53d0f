/*
 * Paints JUCE's standard controls in the kit's own palette and fonts. The constructor loads a
 * shared colour table for the parts that JUCE draws itself, while the draw methods here mostly
 * take palette colours directly, so a change of colour may be needed in both places. Small helpers
 * at the top supply the geometry, fading and outlines that several controls share. Measuring and
 * drawing are tied together by common fonts, padding and layout, so both sides of such a pair have
 * to change together. The draw methods keep nothing between calls.
 */
#include "LookAndFeelV2.h"

#include "Fonts.h"
#include "Palette.h"
#include "Panels.h"
#include "ValueBox.h"
#include "Wobble.h"

namespace vorn
{
namespace
{
    constexpr float kOutlineThickness = 1.0f;
    constexpr float kDisabledAlphaFactor = 0.4f;
    constexpr juce::uint8 kFocusAlpha = 0x99;
    constexpr juce::uint8 kRuleAlpha = 0xb2;
    constexpr float kTooltipMaxWidth = 320.0f;
    constexpr int kTooltipPadX = 9;
    constexpr int kTooltipPadY = 6;

    struct ColourEntry
    {
        int id;
        juce::Colour colour;
    };

    // The colours JUCE's own drawing picks up, set in this order by the constructor.
    const std::vector<ColourEntry>& colourTable()
    {
        using namespace vorn::palette;
        const auto gold = [] (juce::uint8 alpha) { return kGold.withAlpha (alpha); };
        const auto pink = [] (juce::uint8 alpha) { return kPink.withAlpha (alpha); };

        // Built on the first call and shared by later instances. setColour copies each entry into
        // the instance, so recolouring one look leaves the table alone.
        static const std::vector<ColourEntry> table{
            { juce::ResizableWindow::backgroundColourId, kBackground },
            { juce::TextButton::buttonColourId, juce::Colour (0x00000000) },
            { juce::TextButton::buttonOnColourId, kPink },
            { juce::TextButton::textColourOffId, kOffWhite },
            { juce::TextButton::textColourOnId, kDeep },
            { juce::ToggleButton::tickColourId, kPink },
            { juce::ToggleButton::textColourId, kOffWhite },
            { juce::ToggleButton::tickDisabledColourId, kMuted },
            { juce::ComboBox::backgroundColourId, kDeep },
            { juce::ComboBox::textColourId, kOffWhite },
            { juce::ComboBox::outlineColourId, kOutline },
            { juce::ComboBox::arrowColourId, kGold },
            { juce::ComboBox::focusedOutlineColourId, gold (kFocusAlpha) },
            { juce::PopupMenu::backgroundColourId, kPanel },
            { juce::PopupMenu::textColourId, kOffWhite },
            { juce::PopupMenu::headerTextColourId, kGold },
            { juce::PopupMenu::highlightedBackgroundColourId, pink (0x38) },
            { juce::PopupMenu::highlightedTextColourId, kOffWhite },
            { juce::TextEditor::backgroundColourId, kDeep },
            { juce::TextEditor::textColourId, kOffWhite },
            { juce::TextEditor::outlineColourId, kOutline },
            { juce::TextEditor::focusedOutlineColourId, gold (kFocusAlpha) },
            { juce::TextEditor::highlightColourId, pink (0x59) },
            { juce::TextEditor::highlightedTextColourId, kOffWhite },
            { juce::CaretComponent::caretColourId, kOffWhite },
            { juce::Slider::thumbColourId, kGold },
            { juce::Slider::trackColourId, kGold },
            { juce::Slider::backgroundColourId, kOutline },
            { juce::Slider::textBoxTextColourId, kOffWhite },
            { juce::Slider::textBoxBackgroundColourId, kDeep },
            { juce::Slider::textBoxOutlineColourId, kOutline },
            { juce::Slider::textBoxHighlightColourId, pink (0x59) },
            { juce::Label::textColourId, kOffWhite },
            { juce::Label::textWhenEditingColourId, kOffWhite },
            { juce::Label::backgroundWhenEditingColourId, kDeep },
            { juce::Label::outlineWhenEditingColourId, gold (kFocusAlpha) },
            { juce::TooltipWindow::backgroundColourId, kDeep },
            { juce::TooltipWindow::textColourId, kOffWhite },
            { juce::TooltipWindow::outlineColourId, gold (0x80) },
            { juce::AlertWindow::backgroundColourId, kPanel },
            { juce::AlertWindow::textColourId, kOffWhite },
            { juce::AlertWindow::outlineColourId, kOutline },
        };
        return table;
    }

    // Scales an alpha given from 0 to 255 and rounds it: 204 at 0.4 gives 81.6, so 82. The upper
    // limit keeps the cast to eight bits from wrapping; both arguments must be zero or more.
    juce::uint8 scaledAlpha (float alpha, float factor)
    {
        return (juce::uint8) juce::jmin (255, juce::roundToInt (alpha * factor));
    }

    // The control's area half a pixel in, so that a 1-px stroke along its edge covers whole pixels.
    juce::Rectangle<float> strokeBox (int width, int height)
    {
        return { 0.5f, 0.5f, (float) juce::jmax (0, width - 1), (float) juce::jmax (0, height - 1) };
    }

    // Strokes along the edge, half inside and half outside the box, where Graphics::drawRect would
    // keep the line inside it. With strokeBox, a width of 100 gives edges at 0.5 and 99.5, and so
    // lines over pixels 0 and 99.
    void strokeRect (juce::Graphics& g, juce::Rectangle<float> box, float thickness)
    {
        juce::Path outline;
        outline.addRectangle (box);
        g.strokePath (outline, juce::PathStrokeType (thickness));
    }

    // True when `word` stands in `text` on its own, not as part of a longer word; case is ignored.
    bool containsWord (const juce::String& text, const juce::String& word)
    {
        const auto isWordChar = [] (juce::juce_wchar c) { return juce::CharacterFunctions::isLetterOrDigit (c); };

        // A miss restarts the search one character further on, so a later separate match is still
        // found. In "Semi Italic" the match at 5 follows a space and counts; in "SemiItalic" the
        // match at 4 follows a letter, and the next search ends the loop with -1.
        for (int at = text.indexOfIgnoreCase (word); at >= 0; at = text.indexOfIgnoreCase (at + 1, word))
        {
            const int end = at + word.length();
            const bool startsWord = at == 0 || ! isWordChar (text[at - 1]);
            const bool endsWord = end >= text.length() || ! isWordChar (text[end]);

            if (startsWord && endsWord)
                return true;
        }

        return false;
    }

    // Four points 4.5 pixels from the centre (7.5, cy), so the mark spans x = 3 to 12.
    // drawToggleButton scales its glow about the same centre, so the two must move together.
    juce::Path toggleDiamond (float cy)
    {
        juce::Path diamond;
        diamond.startNewSubPath (7.5f, cy - 4.5f);
        diamond.lineTo (12.0f, cy);
        diamond.lineTo (7.5f, cy + 4.5f);
        diamond.lineTo (3.0f, cy);
        diamond.closeSubPath();
        return diamond;
    }

    // The panel-coloured disc goes down first to hide the track behind the thumb. The 2-pixel ring
    // is centred on the edge of the 12-pixel circle, so the thumb reaches 7 pixels from its
    // centre.
    void drawSliderThumb (juce::Graphics& g, juce::Point<float> centre, juce::Colour accent)
    {
        constexpr float kThumbSize = 12.0f;
        constexpr float kThumbOutline = 2.0f;
        const auto thumb = juce::Rectangle<float> (kThumbSize, kThumbSize).withCentre (centre);

        g.setColour (palette::kPanel);
        g.fillEllipse (thumb);
        g.setColour (accent);
        g.drawEllipse (thumb, kThumbOutline);
    }
} // namespace

LookAndFeelV2::LookAndFeelV2()
{
    for (const auto& entry : colourTable())
        setColour (entry.id, entry.colour);
}

LookAndFeelV2::~LookAndFeelV2() = default;

// ---- text buttons

juce::Font LookAndFeelV2::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // Grows with the button up to a cap: a height of 20 gives 9.2, while 24 and above give 11.
    return monoFont (juce::jmin (0.46f * (float) buttonHeight, 11.0f), 0.14f, true);
}

// The colour JUCE passes in is ignored, so setting buttonColourId on a button does not alter this
// background. The toggle state picks the scheme first; hover and press then vary it.
void LookAndFeelV2::drawButtonBackground (
    juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool down)
{
    const float m = button.isEnabled() ? 1.0f : kDisabledAlphaFactor;
    // A disabled button gets 255 * 0.4 = 102 here, and its idle outline gets 178 * 0.4, rounded to
    // 71.
    const auto alpha = scaledAlpha (255.0f, m);
    const auto box = strokeBox (button.getWidth(), button.getHeight());
    juce::Colour outline;

    if (button.getToggleState())
    {
        // Pressing cancels the hover brightening, so a click on a lit button still shows.
        const auto fill = highlighted && ! down ? palette::kPink.brighter (0.08f) : palette::kPink;
        g.setColour (fill.withAlpha (alpha));
        g.fillRect (box);
        outline = palette::kMagenta.withAlpha (alpha);
    }
    else
    {
        if (highlighted || down)
        {
            g.setColour (palette::kOutline.withAlpha (alpha));
            g.fillRect (box);
        }

        outline = highlighted ? palette::kGold.withAlpha (scaledAlpha (204.0f, m))
                              : palette::kGrey.withAlpha (scaledAlpha (178.0f, m));
    }

    // The outline goes last, since its inner half overlaps the fill.
    g.setColour (outline);
    strokeRect (g, box, kOutlineThickness);
}

void LookAndFeelV2::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const float m = button.isEnabled() ? 1.0f : kDisabledAlphaFactor;
    const auto colourId =
        button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;

    g.setFont (getTextButtonFont (button, button.getHeight()));
    // Unlike the background, the caption honours colours set on the button itself, and their alpha
    // is scaled, not replaced.
    g.setColour (button.findColour (colourId).withMultipliedAlpha (m));
    g.drawText (
        button.getButtonText().toUpperCase(),
        juce::Rectangle<int> (2, 2, juce::jmax (0, button.getWidth() - 4), juce::jmax (0, button.getHeight() - 4)),
        juce::Justification::centred,
        false);
}

// ---- toggle buttons

void LookAndFeelV2::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool)
{
    constexpr juce::uint8 kGlowAlpha = 0x4c;
    constexpr juce::uint8 kIdleOutlineAlpha = 0xe6;
    constexpr float kGlowScale = 1.7f;
    constexpr float kTickOutline = 1.2f;
    constexpr int kTextLeft = 20;

    const float cy = (float) button.getHeight() / 2.0f;
    const auto diamond = toggleDiamond (cy);
    const bool on = button.getToggleState();

    if (on)
    {
        const auto tick = button.findColour (juce::ToggleButton::tickColourId);
        g.setColour (tick.withAlpha (kGlowAlpha));
        // Scaled 1.7 times about its own centre, the glow reaches 4.5 * 1.7 = 7.65 pixels each
        // way, to x = 15.15, and so stays clear of the text at 20. It is filled before the solid
        // diamond, which then covers its middle.
        g.fillPath (diamond, juce::AffineTransform::scale (kGlowScale, kGlowScale, 7.5f, cy));
        g.setColour (tick);
        g.fillPath (diamond);
    }
    else
    {
        g.setColour ((highlighted ? palette::kGrey : palette::kMuted).withAlpha (kIdleOutlineAlpha));
        g.strokePath (diamond, juce::PathStrokeType (kTickOutline));
    }

    // Being disabled fades just the caption; the diamond depends on toggle state and hover.
    const juce::uint8 textAlpha = button.isEnabled() ? 0xff : 0x80;
    g.setFont (monoFont (10.5f, 0.14f, false));
    g.setColour ((on ? palette::kOffWhite : palette::kGrey).withAlpha (textAlpha));
    g.drawText (button.getButtonText().toUpperCase(),
                juce::Rectangle<int> (kTextLeft, 0, juce::jmax (0, button.getWidth() - kTextLeft), button.getHeight()),
                juce::Justification::centredLeft,
                false);
}

// ---- alert windows

void LookAndFeelV2::drawAlertBox (juce::Graphics& g,
                                  juce::AlertWindow& alert,
                                  const juce::Rectangle<int>& textArea,
                                  juce::TextLayout& textLayout)
{
    const int width = alert.getWidth();
    const int height = alert.getHeight();

    // Covers the margin outside the panel frame, which starts 4 pixels in and ends 8 short of the
    // right and bottom edges.
    g.fillAll (palette::kBackground);

    // Windows of different widths get different outlines.
    const juce::Rectangle<float> panel (
        4.0f, 4.0f, (float) juce::jmax (0, width - 12), (float) juce::jmax (0, height - 12));
    // The remainder keeps the number within 640 to 736: a width of 400 gives 12 + 640 = 652. It
    // depends on the width alone, so repaints pass the same value.
    drawPanelFrame (g, panel, (width % 97) + 640);

    g.setColour (palette::kGold.withAlpha (kRuleAlpha));
    g.strokePath (wobblyLine ({ 18.0f, 8.0f }, { panel.getRight() - 14.0f, 8.0f }, 641, 0.7f),
                  juce::PathStrokeType (kOutlineThickness));

    textLayout.draw (g, textArea.toFloat());
}

int LookAndFeelV2::getAlertWindowButtonHeight()
{
    // At this height getTextButtonFont is at its cap, as 0.46 * 26 = 11.96.
    return 26;
}

juce::Font LookAndFeelV2::getAlertWindowTitleFont()
{
    return displayFont (22.0f, 0.03f);
}

juce::Font LookAndFeelV2::getAlertWindowMessageFont()
{
    return monoFont (11.0f, 0.0f, false);
}

juce::Font LookAndFeelV2::getAlertWindowFont()
{
    return monoFont (11.0f, 0.0f, false);
}

// ---- popup menus

void LookAndFeelV2::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (palette::kPanel);
    g.setColour (palette::kOutline);
    // drawRect keeps its line inside the rectangle, so the full size is passed here and not
    // strokeBox.
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), kOutlineThickness);
}

juce::Font LookAndFeelV2::getPopupMenuFont()
{
    return monoFont (12.0f, 0.04f, true);
}

// ---- combo boxes

void LookAndFeelV2::drawComboBox (
    juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    constexpr juce::uint8 kDisabledArrowAlpha = 0x66;
    const auto area = strokeBox (width, height);

    g.setColour (palette::kDeep);
    g.fillRect (area);

    // The true argument counts focus in child components, so the outline stays lit while an editor
    // inside the box has it.
    g.setColour (box.hasKeyboardFocus (true) ? palette::kGold.withAlpha (kFocusAlpha) : palette::kOutline);
    strokeRect (g, area, kOutlineThickness);

    const float w = (float) width;
    const float cy = (float) height / 2.0f;
    juce::Path arrow;
    // Measured from the right edge and not from the button area JUCE passes: a width of 100 puts
    // the arrow between 83 and 91, pointing down at 87.
    arrow.addTriangle (w - 17.0f, cy - 2.5f, w - 9.0f, cy - 2.5f, w - 13.0f, cy + 3.5f);

    g.setColour (box.isEnabled() ? palette::kGold : palette::kGold.withAlpha (kDisabledArrowAlpha));
    g.fillPath (arrow);
}

juce::Font LookAndFeelV2::getComboBoxFont (juce::ComboBox&)
{
    return monoFont (11.0f, 0.08f, true);
}

void LookAndFeelV2::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Starts 8 pixels in and ends 18 from the right, one pixel short of the arrow, whose left
    // corner is 17 from the right. A wider arrow needs more taken off the width here.
    label.setBounds (8, 1, box.getWidth() - 26, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

// ---- labels

juce::Font LookAndFeelV2::getLabelFont (juce::Label& label)
{
    // Giving a label any italic font switches it to the hint face at that height.
    const auto font = label.getFont();
    const auto style = font.getTypefaceStyle();

    // hintFont takes just a height, so the label's own kerning and weight are dropped here.
    if (containsWord (style, "Italic") || containsWord (style, "Oblique"))
        return hintFont (font.getHeight());

    return font;
}

// ---- sliders

void LookAndFeelV2::drawLinearSlider (juce::Graphics& g,
                                      int x,
                                      int y,
                                      int width,
                                      int height,
                                      float sliderPos,
                                      float,
                                      float,
                                      const juce::Slider::SliderStyle style,
                                      juce::Slider& slider)
{
    if (style != juce::Slider::LinearHorizontal && style != juce::Slider::LinearVertical)
    {
        juce::LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, 0.0f, 0.0f, style, slider);
        return;
    }

    const juce::uint8 alpha = slider.isEnabled() ? 0xff : 0x66;
    const auto track = palette::kOutline.withAlpha (alpha);
    const auto accent = palette::kGold.withAlpha (alpha);
    const float fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;
    juce::Point<float> thumb;

    if (style == juce::Slider::LinearHorizontal)
    {
        const float cy = fy + fh / 2.0f;
        g.setColour (track);
        g.fillRect (juce::Rectangle<float> (fx, cy - 1.0f, fw, 2.0f));
        g.setColour (accent);
        // The accent is painted over the full track from its left end to the thumb: x = 10 and
        // sliderPos = 40 make it 30 pixels long.
        g.fillRect (juce::Rectangle<float> (fx, cy - 1.0f, sliderPos - fx, 2.0f));
        thumb = { sliderPos, cy };
    }
    else
    {
        const float cx = fx + fw / 2.0f;
        g.setColour (track);
        g.fillRect (juce::Rectangle<float> (cx - 1.0f, fy, 2.0f, fh));
        g.setColour (accent);
        // JUCE puts a vertical slider's maximum at the top, so the accent runs from the thumb down
        // to the bottom: with y = 0, height = 100 and sliderPos = 30 it is 70 pixels tall.
        g.fillRect (juce::Rectangle<float> (cx - 1.0f, sliderPos, 2.0f, fy + fh - sliderPos));
        thumb = { cx, sliderPos };
    }

    drawSliderThumb (g, thumb, accent);
}

juce::Label* LookAndFeelV2::createSliderTextBox (juce::Slider& slider)
{
    auto* box = new ValueBox();
    box->setFont (monoFont (10.5f, 0.0f, false));
    box->setJustificationType (juce::Justification::centred);
    box->setKeyboardType (juce::TextInputTarget::decimalKeyboard);
    box->setColour (juce::Label::textColourId, palette::kOffWhite);
    box->setColour (juce::Label::backgroundColourId, palette::kDeep);
    box->setColour (juce::Label::outlineColourId, palette::kOutline);
    // The colours used while a value is being edited come from the slider, so its own overrides
    // reach the editor, whereas the resting label above uses the palette. They are read once, as
    // the box is made.
    box->setColour (juce::TextEditor::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    box->setColour (juce::TextEditor::backgroundColourId, slider.findColour (juce::Slider::textBoxBackgroundColourId));
    box->setColour (juce::TextEditor::outlineColourId, slider.findColour (juce::Slider::textBoxOutlineColourId));
    box->setColour (juce::TextEditor::highlightColourId, slider.findColour (juce::Slider::textBoxHighlightColourId));
    return box;
}

// ---- tooltips

juce::TextLayout LookAndFeelV2::tooltipLayout (const juce::String& text)
{
    juce::AttributedString string;
    string.setJustification (juce::Justification::topLeft);
    string.setWordWrap (juce::AttributedString::byWord);
    // The text colour is fixed here, so setting TooltipWindow::textColourId does not change the
    // tips this look draws.
    string.append (text, monoFont (10.5f, 0.0f, false), palette::kOffWhite);

    juce::TextLayout layout;
    // Balancing evens out the line lengths, so the result can be narrower than the limit;
    // getTooltipBounds therefore reads the layout's real width.
    layout.createLayoutWithBalancedLineLengths (string, kTooltipMaxWidth);
    return layout;
}

juce::Rectangle<int> LookAndFeelV2::getTooltipBounds (const juce::String& tipText,
                                                      juce::Point<int> screenPos,
                                                      juce::Rectangle<int> parentArea)
{
    const auto layout = tooltipLayout (tipText);
    // Rounding up keeps the last fraction of a pixel: 150.2 becomes 151, and 9 on both sides makes
    // 169.
    const int fullW = (int) std::ceil (layout.getWidth()) + 2 * kTooltipPadX;
    const int fullH = (int) std::ceil (layout.getHeight()) + 2 * kTooltipPadY;

    // Open away from the mouse, towards the middle of the parent.
    const bool rightOfCentre = screenPos.x > parentArea.getX() + parentArea.getWidth() / 2;
    const bool belowCentre = screenPos.y > parentArea.getY() + parentArea.getHeight() / 2;
    // With a parent from 0 to 1000 and a tip 169 wide, a mouse at 900 gives 900 - 169 - 12 = 719,
    // while one at 100 gives 124. A mouse exactly on the centre counts as left.
    const int x = rightOfCentre ? screenPos.x - fullW - 12 : screenPos.x + 24;
    const int y = belowCentre ? screenPos.y - fullH - 6 : screenPos.y + 6;

    const int w = juce::jmin (fullW, parentArea.getWidth());
    const int h = juce::jmin (fullH, parentArea.getHeight());

    // Keeps the tip within the parent: in that same parent, a tip 169 wide can start no further
    // right than 831. A tip wider than the parent is cut to its width and starts at its left edge.
    return { juce::jlimit (parentArea.getX(), parentArea.getX() + juce::jmax (0, parentArea.getWidth() - w), x),
             juce::jlimit (parentArea.getY(), parentArea.getY() + juce::jmax (0, parentArea.getHeight() - h), y),
             w,
             h };
}

void LookAndFeelV2::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRect (0, 0, width, height);

    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    strokeRect (g, strokeBox (width, height), kOutlineThickness);

    // Laid out again from the same text and font, so the line breaks match those that were
    // measured.
    tooltipLayout (text).draw (g,
                               juce::Rectangle<int> (kTooltipPadX,
                                                     kTooltipPadY,
                                                     juce::jmax (0, width - 2 * kTooltipPadX),
                                                     juce::jmax (0, height - 2 * kTooltipPadY))
                                   .toFloat());
}

// ---- window corner

void LookAndFeelV2::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    constexpr float kLineThickness = 1.2f;
    constexpr float kStep = 0.3f;
    const juce::uint8 alpha = isMouseOver || isMouseDragging ? 0xe6 : 0x73;
    const float fw = (float) w, fh = (float) h;

    g.setColour (palette::kGold.withAlpha (alpha));

    float f = 0.0f;
    for (int line = 0; line < 3; ++line)
    {
        f += kStep;
        // At f = 0.3, 0.6 and 0.9 the lines run from the bottom edge to the right edge, each
        // shorter and nearer the corner. In a 20 by 20 area the first goes from (6, 21) to (21,
        // 6); the ends lie one pixel outside, so clipping trims them flush.
        g.drawLine (fw * f, fh + 1.0f, fw + 1.0f, fh * f, kLineThickness);
    }
}
} // namespace vorn
