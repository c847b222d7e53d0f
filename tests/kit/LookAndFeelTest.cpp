/*
 * Checks what the look reports and draws, mostly by calling a draw method and comparing the
 * colours it used, in drawing order, with a list written out in full. Where position matters, the
 * method draws into a blank image and single pixels are read back. The fixture supplies the look;
 * a test attaches it to a control, sets the control's state and then draws, because the draw
 * methods take part of their state from the control and part from their arguments.
 */
#include "tests/support/KitTestSupport.h"

#include "kit/Fonts.h"
#include "kit/LookAndFeelV2.h"
#include "kit/Palette.h"

#include <gtest/gtest.h>

namespace
{
using kittest::argbOf;
using kittest::coloursUsedBy;
using Colours = std::vector<juce::uint32>;

// The look outlives every control a test makes, so controls never need to detach it.
struct LookFixture : ::testing::Test
{
    template <typename ComponentType> void attach (ComponentType& c, int width, int height)
    {
        c.setLookAndFeel (&lnf);
        c.setSize (width, height);
    }

    vorn::LookAndFeelV2 lnf;
};
} // namespace

TEST_F (LookFixture, ColourTable)
{
    struct Entry
    {
        int id;
        juce::uint32 argb;
    };
    // The first pair of digits is the alpha: 0x99e9b94d is the gold 0xe9b94d at 153 of 255, or 60
    // percent. Several ids share one value and still have to be listed, since a control looks its
    // colour up by its own id.
    const Entry table[] = {
        { juce::ResizableWindow::backgroundColourId, 0xff180d17 },
        { juce::TextButton::buttonColourId, 0x00000000 },
        { juce::TextButton::buttonOnColourId, 0xffef45a0 },
        { juce::TextButton::textColourOffId, 0xfff7f3eb },
        { juce::TextButton::textColourOnId, 0xff0f070e },
        { juce::ToggleButton::tickColourId, 0xffef45a0 },
        { juce::ToggleButton::textColourId, 0xfff7f3eb },
        { juce::ToggleButton::tickDisabledColourId, 0xff6e5f6b },
        { juce::ComboBox::backgroundColourId, 0xff0f070e },
        { juce::ComboBox::textColourId, 0xfff7f3eb },
        { juce::ComboBox::outlineColourId, 0xff31242f },
        { juce::ComboBox::arrowColourId, 0xffe9b94d },
        { juce::ComboBox::focusedOutlineColourId, 0x99e9b94d },
        { juce::PopupMenu::backgroundColourId, 0xff241a23 },
        { juce::PopupMenu::textColourId, 0xfff7f3eb },
        { juce::PopupMenu::headerTextColourId, 0xffe9b94d },
        { juce::PopupMenu::highlightedBackgroundColourId, 0x38ef45a0 },
        { juce::PopupMenu::highlightedTextColourId, 0xfff7f3eb },
        { juce::TextEditor::backgroundColourId, 0xff0f070e },
        { juce::TextEditor::textColourId, 0xfff7f3eb },
        { juce::TextEditor::outlineColourId, 0xff31242f },
        { juce::TextEditor::focusedOutlineColourId, 0x99e9b94d },
        { juce::TextEditor::highlightColourId, 0x59ef45a0 },
        { juce::TextEditor::highlightedTextColourId, 0xfff7f3eb },
        { juce::CaretComponent::caretColourId, 0xfff7f3eb },
        { juce::Slider::thumbColourId, 0xffe9b94d },
        { juce::Slider::trackColourId, 0xffe9b94d },
        { juce::Slider::backgroundColourId, 0xff31242f },
        { juce::Slider::textBoxTextColourId, 0xfff7f3eb },
        { juce::Slider::textBoxBackgroundColourId, 0xff0f070e },
        { juce::Slider::textBoxOutlineColourId, 0xff31242f },
        { juce::Slider::textBoxHighlightColourId, 0x59ef45a0 },
        { juce::Label::textColourId, 0xfff7f3eb },
        { juce::Label::textWhenEditingColourId, 0xfff7f3eb },
        { juce::Label::backgroundWhenEditingColourId, 0xff0f070e },
        { juce::Label::outlineWhenEditingColourId, 0x99e9b94d },
        { juce::TooltipWindow::backgroundColourId, 0xff0f070e },
        { juce::TooltipWindow::textColourId, 0xfff7f3eb },
        { juce::TooltipWindow::outlineColourId, 0x80e9b94d },
        { juce::AlertWindow::backgroundColourId, 0xff241a23 },
        { juce::AlertWindow::textColourId, 0xfff7f3eb },
        { juce::AlertWindow::outlineColourId, 0xff31242f },
    };

    // Pins the number of rows, so that a row lost or added in an edit is noticed even when the
    // remaining rows pass.
    ASSERT_EQ (std::size (table), 42u);
    for (const auto& e : table)
    {
        EXPECT_TRUE (lnf.isColourSpecified (e.id)) << std::hex << e.id;
        EXPECT_EQ (lnf.findColour (e.id).getARGB(), e.argb) << std::hex << "colour id 0x" << e.id;
    }
}

TEST_F (LookFixture, TextButtonBackgroundColours)
{
    struct Case
    {
        bool on, enabled, highlighted, down;
        Colours colours;
        const char* what;
    };
    // Hovering brightens an on button unless it is also pressed. Off, the fill appears when
    // hovered or pressed, while the outline turns gold on hover. Disabling multiplies alpha by
    // 0.4: 255 gives 102 (0x66), 204 gives 81.6, rounded to 82 (0x52), and 178 gives 71 (0x47).
    // Brightening divides a channel's distance from 255 by 1.08: for green 0x45, 255 - 186 / 1.08
    // is 82.8, cut to 82 (0x52).
    const Case cases[] = {
        { true, true, false, false, { 0xffef45a0, 0xffca2986 }, "on" },
        { true, true, true, false, { 0xfff052a7, 0xffca2986 }, "on, hovered: pink brightened by 0.08" },
        { true, true, true, true, { 0xffef45a0, 0xffca2986 }, "on, hovered and pressed" },
        { true, false, true, false, { 0x66f052a7, 0x66ca2986 }, "on, disabled: alpha 102" },
        { false, true, false, false, { 0xb2b0a3ad }, "idle: only the grey outline" },
        { false, true, true, false, { 0xff31242f, 0xcce9b94d }, "hovered" },
        { false, true, false, true, { 0xff31242f, 0xb2b0a3ad }, "pressed" },
        { false, false, true, false, { 0x6631242f, 0x52e9b94d }, "hovered, disabled: 102 and 82" },
        { false, false, false, false, { 0x47b0a3ad }, "idle, disabled: 71" },
    };

    for (const auto& c : cases)
    {
        juce::TextButton button ("go");
        attach (button, 80, 24);
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setEnabled (c.enabled);

        // Red is handed in as the background colour and appears in no expected list, so the method
        // has to choose its colours from the toggle state instead. Hover and press come from the
        // arguments, toggle and enabled state from the button.
        const auto used =
            coloursUsedBy (80,
                           24,
                           [&] (juce::Graphics& g)
                           { lnf.drawButtonBackground (g, button, juce::Colours::red, c.highlighted, c.down); });
        EXPECT_EQ (argbOf (used), c.colours) << c.what;
    }
}

TEST_F (LookFixture, TextButtonPixels)
{
    juce::TextButton button;
    attach (button, 80, 24);
    button.setToggleState (true, juce::dontSendNotification);
    button.setState (juce::Button::buttonOver);

    auto hovered = kittest::blankImage (80, 24);
    {
        juce::Graphics g (hovered);
        button.paintEntireComponent (g, false);
    }
    EXPECT_EQ (hovered.getPixelAt (40, 12).getARGB(), 0xfff052a7u) << "hovered-on fill";
    // A one-pixel outline has to be centred half a pixel inside the edge to cover row 0 fully.
    // Centred on the edge itself it would cover half the row and blend with what lies under it.
    EXPECT_EQ (hovered.getPixelAt (40, 0).getARGB(), 0xffca2986u) << "crisp magenta outline on the edge row";

    button.setToggleState (false, juce::dontSendNotification);
    button.setState (juce::Button::buttonNormal);
    auto idle = kittest::blankImage (80, 24);
    {
        juce::Graphics g (idle);
        button.paintEntireComponent (g, false);
    }
    EXPECT_EQ (idle.getPixelAt (40, 12).getAlpha(), 0) << "no fill when idle";
    EXPECT_EQ (idle.getPixelAt (40, 0).getAlpha(), 0xb2);
}

TEST_F (LookFixture, ButtonTextAlphaAndCase)
{
    juce::Component parent;
    juce::TextButton button ("mono");
    parent.addAndMakeVisible (button);
    attach (button, 80, 24);
    button.setToggleState (true, juce::dontSendNotification);

    const auto textColour = [&]
    { return coloursUsedBy (80, 24, [&] (juce::Graphics& g) { lnf.drawButtonText (g, button, false, false); }); };
    EXPECT_EQ (argbOf (textColour()), (Colours{ 0xff0f070e }));

    // The button's own enabled flag stays set; isEnabled also looks at the parents, and the text
    // drops to alpha 0x66.
    parent.setEnabled (false);
    EXPECT_EQ (argbOf (textColour()), (Colours{ 0x660f070e })) << "a disabled parent disables the button";

    const auto render = [&] (const juce::String& text)
    {
        button.setButtonText (text);
        auto image = kittest::blankImage (80, 24);
        juce::Graphics g (image);
        lnf.drawButtonText (g, button, false, false);
        return image;
    };
    EXPECT_TRUE (kittest::samePixels (render ("mono"), render ("MONO")));
    // The counter-check: one differing letter has to change the pixels, or the equality above
    // would prove nothing about upper case.
    EXPECT_FALSE (kittest::samePixels (render ("mono"), render ("MONA")));

    EXPECT_EQ (lnf.getTextButtonFont (button, 20), vorn::monoFont (9.2f, 0.14f, true));
    // At the ratio of the line above, 9.2 / 20 = 0.46, a height of 40 would give 18.4, so the text
    // does not keep growing with the button.
    EXPECT_EQ (lnf.getTextButtonFont (button, 40), vorn::monoFont (11.0f, 0.14f, true));
}

TEST_F (LookFixture, ToggleButtonColours)
{
    struct Case
    {
        bool on, enabled, highlighted;
        Colours colours;
        const char* what;
    };
    // An on toggle lists glow, tick and text; an off one lists outline and text. Hovering changes
    // the idle outline alone in these cases, and disabling halves the alpha of the text while
    // glow, tick and outline keep theirs.
    const Case cases[] = {
        { true, true, false, { 0x4cef45a0, 0xffef45a0, 0xfff7f3eb }, "glow, tick, text" },
        { false, true, false, { 0xe66e5f6b, 0xffb0a3ad }, "idle outline, grey text" },
        { false, true, true, { 0xe6b0a3ad, 0xffb0a3ad }, "hovered outline" },
        { true, false, false, { 0x4cef45a0, 0xffef45a0, 0x80f7f3eb }, "disabled text at 0x80" },
        { false, false, false, { 0xe66e5f6b, 0x80b0a3ad }, "disabled, off" },
    };

    for (const auto& c : cases)
    {
        juce::ToggleButton toggle ("freeze");
        attach (toggle, 120, 22);
        toggle.setToggleState (c.on, juce::dontSendNotification);
        toggle.setEnabled (c.enabled);

        // Both values are held to the same list, so being pressed must not change the colours.
        for (bool down : { false, true })
        {
            const auto used = coloursUsedBy (
                120, 22, [&] (juce::Graphics& g) { lnf.drawToggleButton (g, toggle, c.highlighted, down); });
            EXPECT_EQ (argbOf (used), c.colours) << c.what << (down ? ", down" : "");
        }
    }
}

TEST_F (LookFixture, ComboBoxWithoutFocus)
{
    juce::ComboBox box;
    attach (box, 140, 24);

    // The box is on no desktop, so it cannot have the focus. The four zeros are the button area;
    // the arrow is still expected, so its drawing must not rely on that area.
    const auto draw = [&]
    {
        return argbOf (coloursUsedBy (
            140, 24, [&] (juce::Graphics& g) { lnf.drawComboBox (g, 140, 24, false, 0, 0, 0, 0, box); }));
    };
    EXPECT_EQ (draw(), (Colours{ 0xff0f070e, 0xff31242f, 0xffe9b94d }));

    box.setEnabled (false);
    EXPECT_EQ (draw(), (Colours{ 0xff0f070e, 0xff31242f, 0x66e9b94d }));

    juce::Label label;
    lnf.positionComboBoxText (box, label);
    // In a box of 140 x 24 the text starts 8 from the left and ends at 122, which leaves 18 on the
    // right, with one pixel free above and below: 24 - 2 = 22.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (8, 1, 114, 22));
    EXPECT_EQ (label.getFont(), vorn::monoFont (11.0f, 0.08f, true));
}

TEST_F (LookFixture, LabelFontItalicWordRule)
{
    struct Case
    {
        const char* style;
        bool hint;
    };
    // The word has to stand alone, in upper or lower case: Light OBLIQUE counts, while Italics and
    // SemiBoldItalic merely contain it and do not.
    const Case cases[] = {
        { "Bold Italic", true }, { "Italic", true },   { "oblique", true },         { "Light OBLIQUE", true },
        { "Italics", false },    { "Regular", false }, { "SemiBoldItalic", false }, { "Bold", false },
    };

    for (const auto& c : cases)
    {
        juce::Label label;
        label.setFont (juce::Font ("Some Family", c.style, 15.0f));
        const auto font = lnf.getLabelFont (label);

        if (c.hint)
        {
            EXPECT_EQ (font.getTypefacePtr(), vorn::hintFont (15.0f).getTypefacePtr()) << c.style;
            EXPECT_FLOAT_EQ (font.getHeight(), 15.0f) << c.style;
        }
        else
        {
            EXPECT_EQ (font, label.getFont()) << c.style;
        }
    }
}

TEST_F (LookFixture, LinearSliders)
{
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    attach (slider, 200, 20);

    const auto draw = [&] (juce::Graphics& g)
    { lnf.drawLinearSlider (g, 0, 0, 200, 20, 120.0f, 0.0f, 200.0f, juce::Slider::LinearHorizontal, slider); };
    // Track, accent up to the thumb, thumb fill, thumb ring.
    EXPECT_EQ (argbOf (coloursUsedBy (200, 20, draw)), (Colours{ 0xff31242f, 0xffe9b94d, 0xff241a23, 0xffe9b94d }));

    auto image = kittest::blankImage (200, 20);
    {
        juce::Graphics g (image);
        draw (g);
    }
    EXPECT_EQ (image.getPixelAt (50, 9), vorn::palette::kGold) << "accent left of the thumb";
    EXPECT_EQ (image.getPixelAt (180, 9), vorn::palette::kOutline) << "track right of it";
    EXPECT_EQ (image.getPixelAt (120, 10), vorn::palette::kPanel) << "thumb centre";

    slider.setEnabled (false);
    // The thumb fill stays opaque when the rest drops to 0x66, so the two-coloured track cannot
    // show through it.
    EXPECT_EQ (argbOf (coloursUsedBy (200, 20, draw)), (Colours{ 0x6631242f, 0x66e9b94d, 0xff241a23, 0x66e9b94d }));
}

TEST_F (LookFixture, BarSliderIsDrawnByTheBaseClass)
{
    juce::Slider slider (juce::Slider::LinearBar, juce::Slider::NoTextBox);
    attach (slider, 200, 20);

    const auto render = [&] (auto&& draw)
    {
        auto image = kittest::blankImage (200, 20);
        juce::Graphics g (image);
        draw (g);
        return image;
    };
    const auto ours =
        render ([&] (juce::Graphics& g)
                { lnf.drawLinearSlider (g, 0, 0, 200, 20, 90.0f, 10.0f, 190.0f, juce::Slider::LinearBar, slider); });
    // The qualified call goes past the override and gives the reference picture. It passes zeros
    // where the other call passes 10 and 190, so those two positions must not affect a bar.
    const auto base = render (
        [&] (juce::Graphics& g) {
            lnf.LookAndFeel_V4::drawLinearSlider (g, 0, 0, 200, 20, 90.0f, 0.0f, 0.0f, juce::Slider::LinearBar, slider);
        });
    EXPECT_TRUE (kittest::samePixels (ours, base));
    // Two blank images would also be equal, so something has to have been drawn.
    EXPECT_GT (kittest::alphaIn (ours, { 0, 0, 200, 20 }), 0);
}

TEST_F (LookFixture, SliderTextBox)
{
    juce::Slider slider;
    attach (slider, 200, 20);
    // The caller owns the label that createSliderTextBox returns; here the unique_ptr frees it,
    // before the slider goes.
    std::unique_ptr<juce::Label> box (lnf.createSliderTextBox (slider));

    EXPECT_EQ (box->getFont(), vorn::monoFont (10.5f, 0.0f, false));
    EXPECT_EQ (box->findColour (juce::Label::textColourId), vorn::palette::kOffWhite);
    EXPECT_EQ (box->findColour (juce::Label::backgroundColourId), vorn::palette::kDeep);
    EXPECT_EQ (box->findColour (juce::Label::outlineColourId), vorn::palette::kOutline);
    EXPECT_EQ (box->getJustificationType(), juce::Justification (juce::Justification::centred));
}

TEST_F (LookFixture, TooltipPlacement)
{
    const juce::String tip ("Drag to move the level floor");
    const auto layout = vorn::LookAndFeelV2::tooltipLayout (tip);
    // The expected size comes from the look's own layout, rounded up, plus 18 across and 12 down,
    // so no font measurement is written into the test.
    const int w = (int) std::ceil (layout.getWidth()) + 18;
    const int h = (int) std::ceil (layout.getHeight()) + 12;
    const juce::Rectangle<int> parent (0, 0, 600, 400);

    struct Case
    {
        juce::Point<int> mouse;
        juce::Rectangle<int> expected;
        const char* what;
    };
    // The two axes are decided apart, against the parent's centre (300, 200). Left of it or on it,
    // the tip starts 24 right of the mouse, otherwise it ends 12 left of it; above or level, it
    // starts 6 below, otherwise it ends 6 above. Mouse (100, 80) thus gives (124, 86), and (590,
    // 10) goes to the left with y = 16.
    const Case cases[] = {
        { { 450, 350 },
          { 450 - w - 12, 350 - h - 6, w, h },
          "right of and below the centre: left of and above the mouse" },
        { { 100, 80 }, { 124, 86, w, h }, "left and above: right of and below" },
        { { 300, 200 }, { 324, 206, w, h }, "exactly on the centre counts as left and above" },
        { { 590, 10 }, { 590 - w - 12, 16, w, h }, "near the right edge" },
        { { 590, 395 }, { 590 - w - 12, 395 - h - 6, w, h }, "bottom right" },
        { { 5, 395 }, { 29, 395 - h - 6, w, h }, "bottom left" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (lnf.getTooltipBounds (tip, c.mouse, parent), c.expected) << c.what;

    // Wider than a narrow parent: cut to its width and placed at its left edge.
    const juce::String longTip ("A long tip that wraps over several lines because it is longer than any single "
                                "line may be, at most three hundred and twenty pixels wide.");
    // The parent spans x 30 to 180 and its centre is at 105, so a mouse at 170 puts the tip to the
    // left, where it has to be cut back. The mouse's y of 40 is above the centre 220, hence 40 + 6
    // = 46.
    const juce::Rectangle<int> narrow (30, 20, 150, 400);
    const auto cut = lnf.getTooltipBounds (longTip, { 170, 40 }, narrow);
    EXPECT_EQ (cut.getX(), 30);
    EXPECT_EQ (cut.getWidth(), 150);
    EXPECT_EQ (cut.getY(), 46);
    EXPECT_LE (cut.getBottom(), narrow.getBottom());

    // Taller than a short parent: cut to its height and held inside it.
    const juce::Rectangle<int> shortArea (0, 0, 600, 20);
    // 15 is below the centre at 10, so the tip would go above the mouse and start at a negative y;
    // it is moved to 0 and cut to 20.
    EXPECT_EQ (lnf.getTooltipBounds (longTip, { 10, 15 }, shortArea).getHeight(), 20);
    EXPECT_EQ (lnf.getTooltipBounds (longTip, { 10, 15 }, shortArea).getY(), 0);
}

TEST_F (LookFixture, TooltipLayoutAndDrawing)
{
    const auto layout = vorn::LookAndFeelV2::tooltipLayout (
        "A long tip that wraps over several lines because it is longer than any single line may be.");
    EXPECT_LE (layout.getWidth(), 320.0f);
    EXPECT_GT (layout.getNumLines(), 1);
    // Needed before runs[0] is followed, which on an empty line would be a null pointer.
    ASSERT_GT (layout.getLine (0).runs.size(), 0);
    EXPECT_EQ (layout.getLine (0).runs[0]->font, vorn::monoFont (10.5f, 0.0f, false));
    EXPECT_EQ (layout.getLine (0).runs[0]->colour, vorn::palette::kOffWhite);

    EXPECT_EQ (argbOf (coloursUsedBy (200, 40, [&] (juce::Graphics& g) { lnf.drawTooltip (g, "tip", 200, 40); })),
               (Colours{ 0xff0f070e, 0x80e9b94d, 0xfff7f3eb }));
}

TEST_F (LookFixture, PopupMenuAndCornerResizer)
{
    auto menu = kittest::blankImage (100, 60);
    kittest::RecordingContext context (menu);
    {
        juce::Graphics g (context);
        lnf.drawPopupMenuBackground (g, 100, 60);
    }
    EXPECT_EQ (argbOf (context.colours), (Colours{ 0xff241a23, 0xff31242f }));
    EXPECT_EQ (menu.getPixelAt (0, 30), vorn::palette::kOutline);
    EXPECT_EQ (menu.getPixelAt (99, 59), vorn::palette::kOutline);
    EXPECT_EQ (menu.getPixelAt (50, 30), vorn::palette::kPanel);

    const auto resizer = [&] (bool over, bool dragging)
    {
        return argbOf (
            coloursUsedBy (20, 20, [&] (juce::Graphics& g) { lnf.drawCornerResizer (g, 20, 20, over, dragging); }));
    };
    // Idle is alpha 115, about 45 percent; hovering or dragging alone is enough to raise it to
    // 230, about 90.
    EXPECT_EQ (resizer (false, false), (Colours{ 0x73e9b94d }));
    EXPECT_EQ (resizer (true, false), (Colours{ 0xe6e9b94d }));
    EXPECT_EQ (resizer (false, true), (Colours{ 0xe6e9b94d }));
}

TEST_F (LookFixture, Fonts)
{
    EXPECT_EQ (lnf.getAlertWindowButtonHeight(), 26);
    // juce::Font compares by value, so the expected fonts can be built afresh. This pins the
    // arguments the look passes to the kit's font functions, not what those functions make of
    // them.
    EXPECT_EQ (lnf.getAlertWindowTitleFont(), vorn::displayFont (22.0f, 0.03f));
    EXPECT_EQ (lnf.getAlertWindowMessageFont(), vorn::monoFont (11.0f, 0.0f, false));
    EXPECT_EQ (lnf.getAlertWindowFont(), vorn::monoFont (11.0f, 0.0f, false));
    EXPECT_EQ (lnf.getPopupMenuFont(), vorn::monoFont (12.0f, 0.04f, true));
}
