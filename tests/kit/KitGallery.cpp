/*
 * Builds and paints a sheet that shows the kit's elements side by side. The constructor creates
 * real child components for the buttons, boxes, sliders and alert box, which draw themselves
 * through the shared look-and-feel. Everything else is drawn by paint, which runs before the
 * children are painted and so lies beneath them. The popup menu and tooltip are pictures, made by
 * calling the look-and-feel's drawing methods directly. Controls sit at fixed coordinates chosen
 * to fall inside the painted panels, so moving a panel means checking both.
 */
#include "KitGallery.h"

#include "kit/Drip.h"
#include "kit/Fonts.h"
#include "kit/Palette.h"
#include "kit/Panels.h"
#include "kit/Themes.h"
#include "kit/Wobble.h"

namespace kittest
{
namespace
{
    constexpr int kMargin = 24;
    constexpr int kSwatch = 26;
    constexpr int kSwatchGap = 6;
    // Four rows of 36 from y = 600 put the last swatches at 708 to 734, inside the sheet's height
    // of 760.
    constexpr int kThemesTop = 600;
    constexpr int kThemeRowHeight = 36;
    constexpr int kThemeNameWidth = 110;

    // Panels of the sheet: header (drips), rules, controls, menu and tooltip, themes.
    const juce::Rectangle<float> kHeaderPanel{ 24, 24, 600, 150 };
    const juce::Rectangle<float> kRulesPanel{ 660, 24, 416, 150 };
    const juce::Rectangle<float> kControlsPanel{ 24, 200, 600, 370 };
    const juce::Rectangle<float> kMenuPanel{ 660, 200, 416, 170 };

    // The line a panel's title is drawn in: 12 in from each side, 6 down, 18 high. The header
    // panel at (24, 24), 600 wide, gives (36, 30), 576 wide.
    juce::Rectangle<int> titleStrip (juce::Rectangle<float> panel)
    {
        return panel.toNearestInt().reduced (12, 0).withTrimmedTop (6).withHeight (18);
    }

} // namespace

KitGallery::KitGallery()
{
    // Set before any child is added, so that children inherit this look from their parent.
    setLookAndFeel (&lnf);
    setSize (kWidth, kHeight);
    addButtons();
    addBoxesAndSliders();
    // Controls made before they had a parent (sliders build their text box then) take the
    // look as an editor's do when it sets its look-and-feel.
    sendLookAndFeelChange();

    // Added before its contents, so that they are laid out with the kit's fonts.
    alert = std::make_unique<juce::AlertWindow> (
        "RENAME RELAY GROUP", "Type a new name for relay group 3.", juce::MessageBoxIconType::NoIcon);
    // Makes the window a child of the sheet instead of a desktop window. The parent does not own
    // it; the unique_ptr does.
    addAndMakeVisible (alert.get());
    alert->addTextEditor ("name", "Drums bus");
    alert->addButton ("OK", 1);
    alert->addButton ("Cancel", 0);
    // Placed last, because adding the editor and the buttons lays the box out again and can move
    // it.
    alert->setTopLeftPosition ((int) kMenuPanel.getX(), (int) kMenuPanel.getBottom() + 24);
}

void KitGallery::addButtons()
{
    struct ButtonSetup
    {
        const char* text;
        bool on;
        juce::Button::ButtonState state;
        bool enabled;
    };
    const ButtonSetup buttons[] = {
        { "off", false, juce::Button::buttonNormal, true },
        { "on", true, juce::Button::buttonNormal, true },
        { "off hover", false, juce::Button::buttonOver, true },
        { "on hover", true, juce::Button::buttonOver, true },
        { "off down", false, juce::Button::buttonDown, true },
        { "on down", true, juce::Button::buttonDown, true },
        { "off disabled", false, juce::Button::buttonNormal, false },
        { "on disabled", true, juce::Button::buttonNormal, false },
    };
    const int left = (int) kControlsPanel.getX() + 20;

    for (int i = 0; i < (int) std::size (buttons); ++i)
    {
        const auto& setup = buttons[i];
        // Four buttons to a row. For i = 5 the column is 1 and the row 1, so with left = 44 the
        // button is at (184, 278); a width of 128 in a step of 140 leaves gaps of 12.
        auto& b = addControl<juce::TextButton> ({ left + (i % 4) * 140, 240 + (i / 4) * 38, 128, 26 }, setup.text);
        b.setToggleState (setup.on, juce::dontSendNotification);
        // Forces the hover or pressed look with no mouse over the button.
        b.setState (setup.state);
        b.setEnabled (setup.enabled);
    }

    struct ToggleSetup
    {
        const char* text;
        bool on;
        bool enabled;
    };
    const ToggleSetup toggles[] = { { "freeze", true, true },
                                   { "peak hold", false, true },
                                   { "colour-blind assist", true, false },
                                   { "k-weighting", false, false } };

    for (int i = 0; i < (int) std::size (toggles); ++i)
    {
        // Two toggles to a row: i = 3 lands in column 1 of row 1, at (324, 356).
        auto& t =
            addControl<juce::ToggleButton> ({ left + (i % 2) * 280, 330 + (i / 2) * 26, 260, 22 }, toggles[i].text);
        t.setToggleState (toggles[i].on, juce::dontSendNotification);
        t.setEnabled (toggles[i].enabled);
    }
}

void KitGallery::addBoxesAndSliders()
{
    const int left = (int) kControlsPanel.getX() + 20;

    // Item ids start at 1 because a combo box uses 0 for no selection. Selecting id 2 therefore
    // shows the theme at index 1.
    auto& themeBox = addControl<juce::ComboBox> ({ left, 396, 200, 26 });
    for (int i = 0; i < vorn::themes::kNumThemes; ++i)
        themeBox.addItem (vorn::themes::kThemes[(size_t) i].name, i + 1);
    themeBox.setSelectedId (2, juce::dontSendNotification);

    auto& disabledBox = addControl<juce::ComboBox> ({ left + 220, 396, 200, 26 });
    disabledBox.addItem ("DISABLED", 1);
    disabledBox.setSelectedId (1, juce::dontSendNotification);
    disabledBox.setEnabled (false);

    auto& slider =
        addControl<juce::Slider> ({ left, 440, 400, 24 }, juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight);
    slider.setRange (-24.0, 12.0, 0.1);
    // Halfway along the range: (-6 + 24) / 36 = 0.5.
    slider.setValue (-6.0, juce::dontSendNotification);

    auto& disabledSlider =
        addControl<juce::Slider> ({ left, 474, 400, 24 }, juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    disabledSlider.setValue (0.3, juce::dontSendNotification);
    disabledSlider.setEnabled (false);

    auto& vertical =
        addControl<juce::Slider> ({ left + 440, 396, 24, 150 }, juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    vertical.setValue (0.7, juce::dontSendNotification);

    auto& hintLabel =
        addControl<juce::Label> ({ left, 512, 400, 24 }, juce::String(), "a hint label set in an italic font");
    // None of the kit's faces has this family name, so what the label shows depends on how the
    // look-and-feel resolves an italic style.
    hintLabel.setFont (juce::Font ("Any", "Italic", 15.0f));
}

// The children go first, while the look-and-feel they draw with is still set. The pointer must
// then be cleared here: the member is destroyed before the Component base class, which would
// otherwise be left pointing at a dead object.
KitGallery::~KitGallery()
{
    alert.reset();
    controls.clear();
    setLookAndFeel (nullptr);
}

void KitGallery::paint (juce::Graphics& g)
{
    g.fillAll (vorn::palette::kBackground);

    vorn::drawPanelFrame (g, kHeaderPanel, 11);
    vorn::drawPanelTitle (g, titleStrip (kHeaderPanel), "DRIPS", "lengths 8 to 60, 30 and 30.1 side by side");
    paintDrips (g);

    vorn::drawPanelFrame (g, kRulesPanel, 12);
    vorn::drawPanelTitle (g, titleStrip (kRulesPanel), "RULES", "wobbly lines");
    paintRules (g);

    vorn::drawPanelFrame (g, kControlsPanel, 13);
    vorn::drawPanelTitle (g, titleStrip (kControlsPanel), "CONTROLS", "buttons, toggles, boxes, sliders");

    vorn::drawPanelFrame (g, kMenuPanel, 14);
    vorn::drawPanelTitle (g, titleStrip (kMenuPanel), "MENU AND TIP", "a subtitle too long to fit beside this title");
    paintPopupMenu (g);
    paintTooltip (g);

    paintThemes (g);
}

void KitGallery::paintDrips (juce::Graphics& g) const
{
    // The pair 30 and 30.1 stands side by side so that any jump in shape just past 30 is visible.
    const float lengths[] = { 8.0f, 14.0f, 22.0f, 30.0f, 30.1f, 38.0f, 46.0f, 60.0f, 75.0f };
    const float top = kHeaderPanel.getY() + 34.0f;

    g.setColour (vorn::palette::kPink);
    // The bar ends exactly at the drips' top edge, so they seem to hang from it.
    g.fillRect (kHeaderPanel.getX() + 16.0f, top - 6.0f, kHeaderPanel.getWidth() - 32.0f, 6.0f);

    // Steps of 62 from x = 64 put the ninth drip at 560, short of the panel's right edge at 624.
    for (int i = 0; i < (int) std::size (lengths); ++i)
        vorn::drawDrip (g, kHeaderPanel.getX() + 40.0f + 62.0f * (float) i, top, lengths[i], vorn::palette::kPink);
}

void KitGallery::paintRules (juce::Graphics& g) const
{
    const float amplitudes[] = { 0.7f, 0.8f, 0.9f, 2.0f, 4.0f };
    const float left = kRulesPanel.getX() + 14.0f;
    const float right = kRulesPanel.getRight() - 14.0f;

    g.setColour (vorn::palette::kGold.withAlpha ((juce::uint8) 0xb2));
    // Rules are 20 apart, from y = 68 to 148, and each gets its own number from 19 to 23 along
    // with its amplitude.
    for (int i = 0; i < (int) std::size (amplitudes); ++i)
    {
        const float y = kRulesPanel.getY() + 44.0f + 20.0f * (float) i;
        g.strokePath (vorn::wobblyLine ({ left, y }, { right, y }, 19 + i, amplitudes[i]), juce::PathStrokeType (1.0f));
    }
}

void KitGallery::paintPopupMenu (juce::Graphics& g)
{
    // The height is exact: four items of 26 plus 4 above and 4 below make 112.
    const juce::Rectangle<int> menu (680, 236, 160, 112);
    const char* items[] = { "TIE-DYE", "NEON", "SUNSET", "CVD SAFE" };

    // A real menu paints its own window: fillAll must stop at the menu's edge.
    juce::Graphics::ScopedSaveState state (g);
    // Clip first, then move the origin. The rectangle is in sheet coordinates, and after setOrigin
    // it would be shifted by its own position a second time.
    g.reduceClipRegion (menu);
    g.setOrigin (menu.getPosition());
    lnf.drawPopupMenuBackground (g, menu.getWidth(), menu.getHeight());

    // The second item is both highlighted and ticked; the others show the plain state.
    for (int i = 0; i < 4; ++i)
        lnf.drawPopupMenuItem (g,
                               { 2, 4 + 26 * i, menu.getWidth() - 4, 26 },
                               false,
                               true,
                               i == 1,
                               i == 1,
                               false,
                               items[i],
                               {},
                               nullptr,
                               nullptr);
}

void KitGallery::paintTooltip (juce::Graphics& g)
{
    // Asked for left of and above the panel's centre, so it opens right of and below the mouse.
    const juce::String tip ("Drag up or down to move the level floor; double-click to reset it.");
    // The panel's centre is (868, 285), so a mouse at (850, 250) lies left of and above it.
    const auto bounds = lnf.getTooltipBounds (tip, { 850, 250 }, kMenuPanel.toNearestInt());

    juce::Graphics::ScopedSaveState state (g);
    // drawTooltip takes only a size and draws from (0, 0), so the origin moves to the tip's place;
    // the saved state puts it back for the theme rows.
    g.setOrigin (bounds.getPosition());
    lnf.drawTooltip (g, tip, bounds.getWidth(), bounds.getHeight());
}

// paintThemes fills these same rectangles, so a caller can look up where a colour was painted. Row
// 2, entry 3 is at x = 24 + 110 + 3 * 32 = 230 and y = 600 + 2 * 36 = 672.
juce::Rectangle<int> KitGallery::swatchArea (int row, int entry)
{
    return {
        kMargin + kThemeNameWidth + entry * (kSwatch + kSwatchGap), kThemesTop + row * kThemeRowHeight, kSwatch, kSwatch
    };
}

void KitGallery::paintThemes (juce::Graphics& g) const
{
    for (int row = 0; row < vorn::themes::kNumThemes; ++row)
    {
        const auto& theme = vorn::themes::kThemes[(size_t) row];
        g.setColour (vorn::palette::kGrey);
        g.setFont (vorn::monoFont (11.0f, 0.08f, true));
        g.drawText (theme.name,
                    kMargin,
                    kThemesTop + row * kThemeRowHeight,
                    kThemeNameWidth,
                    kSwatch,
                    juce::Justification::centredLeft,
                    false);

        // The bound is inclusive because entry 0 is the main curve and the track colours follow
        // from 1.
        for (int entry = 0; entry <= vorn::themes::kTrackColours; ++entry)
        {
            g.setColour (theme.colours[entry]);
            g.fillRect (swatchArea (row, entry));
        }
    }

    g.setColour (vorn::palette::kOffWhite);
    g.setFont (vorn::displayFont (40.0f, 0.03f));
    // The samples start at x = 500, clear of the last swatch, which ends at 416.
    g.drawText ("VELTRIX -14.2", 500, kThemesTop, 440, 60, juce::Justification::centredRight, false);
    g.setColour (vorn::palette::kGrey);
    g.setFont (vorn::hintFont (13.5f));
    g.drawText ("hints and subtitles in Barlow Condensed Italic",
                500,
                kThemesTop + 70,
                440,
                20,
                juce::Justification::centredRight,
                false);
}
} // namespace kittest
