// What the editor draws itself around its views and controls: the background rings, the
// header (logo, tagline, tabs, sun mark, noisy line), the page panels, the settings page's
// swatches, hints and about line, and the two drips over everything.
#include "CalyxaAudioProcessorEditor.h"

#include "EditorArtwork.h"
#include "EditorText.h"
#include "PageLayout.h"
#include "editor/views/ViewPanel.h"
#include "editor/views/ViewText.h"
#include "kit/Drip.h"
#include "kit/Fonts.h"
#include "kit/Palette.h"
#include "kit/Panels.h"
#include "kit/Themes.h"
#include "kit/Wobble.h"

#include <cmath>

namespace
{
// Indexed by tab number in tabWidth and paintTabs, so the order must follow the editor's tab
// constants and there must be an entry for each of the kNumTabs tabs.
const char* const kTabNames[] = { "SINGLE CHANNEL", "MULTI-TRACK", "AUTO-MIXER", "SETTINGS" };
// For both sides together: the text is centred, which leaves 12 px on each side.
constexpr int kTabPadding = 24;

const juce::Colour kTabActive = vorn::palette::kOffWhite;
const juce::Colour kTabHovered = vorn::palette::kOffWhite.withAlpha ((juce::uint8) 0xd9);
const juce::Colour kTabIdle = vorn::palette::kGrey;
// The first byte of these literals is the alpha: 0xcc is 80 % opaque, 0xb2 about 70 % and 0x1f
// about 12 %.
const juce::Colour kSunMarkColour{ 0xcce9b94d };
const juce::Colour kHeaderLineColour{ 0xb2e9b94d };
const juce::Colour kHudSeparator{ 0x1ff7f3eb };
const juce::Colour kDarkLabel = vorn::palette::kDeep;
const juce::Colour kLightLabel = vorn::palette::kOffWhite;

constexpr float kRingOpacity = 0.075f;

// tabWidth measures with this font and paintTabs draws with it. A change made in only one of them
// would let names outgrow their boxes.
juce::Font tabFont()
{
    return vorn::monoFont (10.5f, 0.16f, true);
}

// The y axis points down, so angle 0 is to the right and growing angles turn clockwise.
juce::Point<float> polar (juce::Point<float> centre, float radius, float angle)
{
    return { centre.x + radius * std::cos (angle), centre.y + radius * std::sin (angle) };
}

// The under-frame of a view's panel follows the panel the view draws inside itself.
juce::Rectangle<float> underFrameArea (const juce::Component& view)
{
    return vorn::viewPanelArea (view.getBounds(), false).toFloat();
}

// The number of lines follows from the height: an area 50 px high gets 50 / 15 = 3 lines, and one
// of 14 px still gets 1 through jmax. Below 14 px nothing is drawn. The scale of 1.0 forbids
// squeezing the letters to make the text fit.
void drawHint (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area)
{
    constexpr int kMinHeight = 14;
    constexpr int kLineHeight = 15;

    if (area.getHeight() < kMinHeight)
        return;

    g.setFont (vorn::hintFont (13.5f));
    g.setColour (vorn::palette::kGrey);
    g.drawFittedText (text, area, juce::Justification::topLeft, juce::jmax (1, area.getHeight() / kLineHeight), 1.0f);
}

void drawPanel (juce::Graphics& g, juce::Rectangle<int> panel, int seed, const char* title, const char* subtitle)
{
    vorn::drawPanelFrame (g, panel.toFloat(), seed);
    vorn::drawPanelTitle (g, editorui::panelTitleArea (panel), title, subtitle);
}
} // namespace

// A width of 0 means that the tab is not there, which layOutTabs turns into an empty box. The same
// test keeps an index outside the table from reaching kTabNames. A name 100 px wide gives a tab of
// 124 px.
int CalyxaAudioProcessorEditor::tabWidth (int index)
{
    if (index < 0 || index >= kNumTabs || (index == kAutoMixerTab && ! kAutoMixerEnabled))
        return 0;

    return vorn::textWidth (tabFont(), kTabNames[index]) + kTabPadding;
}

// Paints from back to front: background, rings, header, panels, then the settings texts that lie
// on those panels. JUCE draws the child components after this, so they cover whatever is under
// them.
void CalyxaAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (vorn::palette::kBackground);

    // The view keeps its flag while another page shows, so the tab must be tested as well;
    // otherwise the rings would vanish and the separators appear on the other pages.
    const bool singleHudPage = activeTab == kSingleChannelTab && spectrumView.singleHud;

    if (! singleHudPage)
        paintRings (g);

    // The timer repaints only views, so most paints never reach the header.
    if (g.clipRegionIntersects ({ 0, 0, getWidth(), editorui::kHeaderHeight }))
        paintHeader (g);

    paintPagePanels (g);

    if (activeTab == kSettingsTab)
        paintSettingsContent (g);

    if (singleHudPage)
        paintHudSeparators (g);
}

// Runs after the children are drawn, which lets the drips hang from the header line across the
// views. Their lengths come from contentTop, so they follow the page that layOutPage placed last.
void CalyxaAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    const auto drips = editorui::dripLengths (contentTop);

    if (drips.longer <= 0.0f)
        return;

    // The drips are placed as fractions of the logo's width and move with it: under a logo 100 px
    // wide they hang 34 and 64 px from its left edge.
    const float left = logoBounds.getX();
    const float width = logoBounds.getWidth();
    vorn::drawDrip (g, left + 0.34f * width, editorui::kHeaderLineY, drips.shorter, vorn::palette::kPink);
    vorn::drawDrip (g, left + 0.64f * width, editorui::kHeaderLineY, drips.longer, vorn::palette::kPink);
}

// Centred on the row of the stereo and dynamics views on page 0, on the page below the header
// elsewhere; never over the header.
void CalyxaAudioProcessorEditor::paintRings (juce::Graphics& g) const
{
    if (! ringImage.isValid())
        return;

    const int w = getWidth();
    const int h = getHeight();
    constexpr int kHalf = editorui::kRingImageSize / 2;
    // Off the single-channel page the centre is halfway between y = 79 and the bottom: a height of
    // 679 gives 79 + 300 = 379.
    const int cy = activeTab == kSingleChannelTab ? stereoView.getY() + stereoView.getHeight() / 2 : 79 + (h - 79) / 2;

    // Restores the clip and the opacity on return. paint draws the header next with the same
    // Graphics, and the reduced clip would cut it off.
    juce::Graphics::ScopedSaveState saved (g);
    // The last argument is a height, so the rectangle reaches past the bottom edge; that is
    // harmless because it is only intersected with the current clip.
    g.reduceClipRegion (0, editorui::kHoverStripHeight, w, h);
    g.setOpacity (kRingOpacity);
    g.drawImageAt (ringImage, w / 2 - kHalf, cy - kHalf);
}

void CalyxaAudioProcessorEditor::paintHeader (juce::Graphics& g) const
{
    // The gold shadow goes first, so the pink logo covers it where the two overlap.
    g.setColour (vorn::palette::kGold);
    g.fillPath (logoShadowPath);
    g.setColour (vorn::palette::kPink);
    g.fillPath (logoPath);

    // showTagline and tabsX come from the same fitHeader result, so the text gets exactly the
    // space left between the logo and the first tab.
    if (showTagline)
    {
        constexpr int kTaglineGap = 21;
        const int x = logoRight() + kTaglineGap;
        g.setFont (editorui::taglineFont());
        g.setColour (vorn::palette::kGrey);
        g.drawText (editorui::kTagline, x, 16, tabsX - x, 30, juce::Justification::centredLeft, false);
    }

    paintTabs (g);
    paintSunMark (g);
    paintHeaderLine (g);
}

// In the boxes that layOutHeader gave the tabs, which are also their hit boxes.
void CalyxaAudioProcessorEditor::paintTabs (juce::Graphics& g) const
{
    constexpr int kUnderlineInset = 8;
    constexpr int kUnderlineY = 45;
    constexpr int kUnderlineHeight = 2;

    g.setFont (tabFont());

    for (int i = 0; i < kNumTabs; ++i)
    {
        const auto& tab = tabRects[i];

        if (tab.isEmpty())
            continue;

        // The active colour wins over the hover colour, so pointing at the open tab changes
        // nothing.
        g.setColour (i == activeTab ? kTabActive : i == hoveredTab ? kTabHovered : kTabIdle);
        g.drawText (kTabNames[i], tab, juce::Justification::centred, false);

        if (i == activeTab)
        {
            g.setColour (vorn::palette::kGold);
            // The inset of 8 is smaller than the 12 px of padding beside the text, so the line
            // reaches 4 px past the name on both sides: a tab 124 px wide has 100 px of text and a
            // line of 108 px.
            g.fillRect (
                tab.getX() + kUnderlineInset, kUnderlineY, tab.getWidth() - 2 * kUnderlineInset, kUnderlineHeight);
        }
    }
}

// A spiral of 3.2 turns inside 14 rays.
void CalyxaAudioProcessorEditor::paintSunMark (juce::Graphics& g) const
{
    constexpr int kSpiralPoints = 160;
    constexpr float kSpiralRadius = 7.0f;
    constexpr float kSpiralTurns = 3.2f;
    constexpr int kRays = 14;
    constexpr float kRayInner = 15.18f;
    constexpr float kRayOuter = 20.35f;
    constexpr float kRayWidth = 0.16f;
    constexpr float kTwoPi = juce::MathConstants<float>::twoPi;

    // A centre that is not right of x = 0 means that there is no mark to draw. Written as a
    // negation, the test also returns for NaN.
    if (! (sunMarkCentre.x > 0.0f))
        return;

    juce::Path spiral;
    spiral.startNewSubPath (sunMarkCentre);

    // Radius and angle both grow in proportion to t, which makes the turns evenly spaced. At j =
    // 80, t is 0.5, the radius 3.5 and the angle 1.6 turns. With 160 points over 3.2 turns there
    // are 50 straight pieces per turn.
    for (int j = 1; j <= kSpiralPoints; ++j)
    {
        const float t = (float) j / (float) kSpiralPoints;
        spiral.lineTo (polar (sunMarkCentre, kSpiralRadius * t, kTwoPi * kSpiralTurns * t));
    }

    g.setColour (kSunMarkColour);
    g.strokePath (spiral, juce::PathStrokeType (1.43f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The rays start 2 pi / 14, about 0.45 rad, apart. Each has its base on the inner circle from
    // a to a + 0.16 and its tip at angle a, above one end of the base, so the rays lean to one
    // side.
    for (int j = 0; j < kRays; ++j)
    {
        const float a = kTwoPi * (float) j / (float) kRays;
        juce::Path ray;
        ray.addTriangle (polar (sunMarkCentre, kRayInner, a),
                         polar (sunMarkCentre, kRayOuter, a),
                         polar (sunMarkCentre, kRayInner, a + kRayWidth));
        g.fillPath (ray);
    }
}

// Uses the same kHeaderLineY that paintOverChildren hangs the drips from, so line and drips stay
// joined.
void CalyxaAudioProcessorEditor::paintHeaderLine (juce::Graphics& g) const
{
    constexpr float kInset = 20.0f;
    constexpr int kSeed = 23;
    constexpr float kAmplitude = 0.9f;
    const float y = editorui::kHeaderLineY;

    g.setColour (kHeaderLineColour);
    g.strokePath (vorn::wobblyLine ({ kInset, y }, { (float) getWidth() - kInset, y }, kSeed, kAmplitude),
                  juce::PathStrokeType (1.0f));
}

// Draws only the frames of the active page, whose rectangles layOutPage has just set. The
// auto-mixer page falls to the default, because the editor draws no panel for it.
void CalyxaAudioProcessorEditor::paintPagePanels (juce::Graphics& g) const
{
    switch (activeTab)
    {
    case kSingleChannelTab:
        // In the HUD layout the views have no under-frames; paintHudSeparators draws thin lines
        // between them instead.
        if (! spectrumView.singleHud)
        {
            vorn::drawPanelUnderFrame (g, underFrameArea (spectrumView), 307);
            vorn::drawPanelUnderFrame (g, underFrameArea (stereoView), 314);
            vorn::drawPanelUnderFrame (g, underFrameArea (dynamicsView), 321);
        }
        break;
    case kMultiTrackTab:
        drawPanel (g, multiTrackPanel, 340, "MULTI-TRACK", "who is fighting for the same space");
        break;
    case kSettingsTab:
        drawPanel (g, displayPanel, 360, "DISPLAY", "how the graphs are drawn");
        drawPanel (g, trackLabelsPanel, 367, "TRACK LABELS", "how each curve is named");
        drawPanel (g, accessibilityPanel, 374, "ACCESSIBILITY", "a word beside every color");
        break;
    default:
        break;
    }
}

void CalyxaAudioProcessorEditor::paintSettingsContent (juce::Graphics& g) const
{
    paintSwatches (g);

    drawHint (g,
              "CVD SAFE stays distinguishable with color vision deficiency. Higher smoothing settles slower.",
              displayHintArea);
    drawHint (g,
              "Chips sit in the top left of the graph; callout puts each name on a pointer line. Click either one "
              "to hide or show a track.",
              trackLabelsHintArea);
    drawHint (g,
              "Adds the words PEAK, LOUD, SAFE and CLASH beside the color cues, so meaning never relies on color "
              "alone.",
              accessibilityHintArea);

    constexpr int kAboutHeight = 14;
    constexpr float kAboutMinScale = 0.85f;
    // Keeps the bottom 14 px of the area: a height of 40 loses 26 at the top, and a height under
    // 14 is left as it is because jmax stops at 0.
    const auto about = aboutArea.withTrimmedTop (juce::jmax (0, aboutArea.getHeight() - kAboutHeight));
    g.setFont (vorn::monoFont (9.0f, 0.12f, false));
    g.setColour (vorn::palette::kGrey);
    g.drawFittedText (editorui::aboutLine (audioProcessor.wrapperType, audioProcessor.currentSampleRate.load()),
                      about,
                      juce::Justification::centredLeft,
                      1,
                      kAboutMinScale);
}

void CalyxaAudioProcessorEditor::paintSwatches (juce::Graphics& g) const
{
    constexpr int kSwatchWidth = 18;
    constexpr int kSwatchPitch = 22;
    constexpr float kDarkTextAbove = 0.55f; // how light a swatch looks, where its label turns dark

    if (swatchArea.getWidth() < kSwatchWidth)
        return;

    const auto& theme = vorn::themes::themeForIndex (audioProcessor.theme.load());
    g.setFont (vorn::monoFont (8.5f, 0.0f, true));

    // The bound is inclusive because entry 0 is the main curve's colour and the relay tracks take
    // 1 to kTrackColours, the same order in which refreshMultiTrack hands them out.
    for (int k = 0; k <= vorn::themes::kTrackColours; ++k)
    {
        const juce::Rectangle<int> swatch (
            swatchArea.getX() + kSwatchPitch * k, swatchArea.getY(), kSwatchWidth, swatchArea.getHeight());

        // Only whole swatches are drawn. In an area 100 px wide the fourth ends at 66 + 18 = 84,
        // and the fifth would end at 106, so the row stops at four.
        if (swatch.getRight() > swatchArea.getRight())
            break;

        const auto colour = theme.colours[k];
        g.setColour (colour);
        g.fillRect (swatch);
        // The label colour follows the swatch's brightness, so it stays readable in light and dark
        // themes.
        g.setColour (colour.getPerceivedBrightness() > kDarkTextAbove ? kDarkLabel : kLightLabel);
        g.drawText (k == 0 ? juce::String ("M") : juce::String (k), swatch, juce::Justification::centred, false);
    }
}

// The lines are taken from the bounds of the views: one across the window under the spectrum, and
// one down the middle from there to the bottom of the stereo view. The second is left out when
// that row has no height.
void CalyxaAudioProcessorEditor::paintHudSeparators (juce::Graphics& g) const
{
    const int w = getWidth();
    const int top = spectrumView.getBottom();
    const int bottom = stereoView.getBottom();

    g.setColour (kHudSeparator);

    if (w > 0)
        g.fillRect (0, top, w, 1);

    if (bottom > top)
        g.fillRect (w / 2, top, 1, bottom - top);
}
