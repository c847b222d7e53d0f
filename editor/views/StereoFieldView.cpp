/*
 * Paints the stereo panel from fields that its owner sets. paint takes the title row off a column,
 * arrange cuts what remains into rows in one of two layouts, and each painting step draws into the
 * rectangle it is given. With active false the numbers turn into dashes and the correlation bar
 * gets no fill. The goniometer is the one step that changes the view, because its image carries
 * the trace from one paint to the next.
 */
#include "StereoFieldView.h"

#include "editor/views/Goniometer.h"
#include "editor/views/StereoFieldText.h"
#include "editor/views/ViewPanel.h"
#include "editor/views/ViewText.h"
#include "kit/Fonts.h"
#include "kit/Palette.h"
#include "kit/Panels.h"

#include <cmath>

namespace
{
constexpr int kPanelSeed = 318;
const juce::String kTitle{ "STEREO FIELD" };
const juce::String kSubtitle{ "how wide, and will it hold up in mono" };

// Side by side while the body is short and at least twice as wide as it is high.
constexpr int kSideBySideMaxBody = 149;
constexpr int kColumnGap = 14;
// The four rows beside the goniometer add up to 80 px (28 + 16 + 18 + 18), so a full block has 2
// px to spare.
constexpr int kBlockHeight = 82;
constexpr int kCorrelationRowHeight = 28;
constexpr int kSideAveragesHeight = 16;
constexpr int kStackedAveragesHeight = 14;
constexpr int kWidthRowHeight = 18;
constexpr int kVerdictRowHeight = 18;

// Correlation row.
constexpr int kCaptionWidth = 60;
constexpr int kCaptionHeight = 13;
constexpr int kBarInset = 2;
// The caption ends at 13 px and the centre tick starts 2 px above the bar, so the tick just meets
// the caption's box without entering it.
constexpr int kBarTop = 15;
constexpr int kBarMaxHeight = 9;
constexpr int kTickOverhang = 2;
constexpr juce::uint8 kBarFillAlpha = 0xe6;

const juce::Colour kAveragesColour{ 0xd9b0a3ad };
constexpr float kVerdictMinScale = 0.8f;

// Goniometer.
constexpr int kGonioMinSize = 20;
// JUCE colours are ARGB, so the first byte is the opacity: about 30 % here and 16 % for the
// diagonals.
const juce::Colour kGuideColour{ 0x4cb0a3ad };
const juce::Colour kDiagonalColour{ 0x298a7a86 };
// The cosine of 45 degrees to four places; times the radius, it gives the x and y offset of a
// diagonal's end on the circle.
constexpr float kDiagonal = 0.7071f;
constexpr int kLetterWidth = 14;
constexpr int kLetterHeight = 13;

juce::Font captionFont()
{
    return vorn::monoFont (9.5f, 0.14f, false);
}

juce::Font valueFont()
{
    return vorn::monoFont (10.5f, 0.0f, true);
}

// The width and balance row, and the verdict (bold).
juce::Font rowFont (bool bold)
{
    return vorn::monoFont (10.5f, 0.06f, bold);
}

// Goes through fixedText, so a value that is not a number shows the same "--" as an inactive view,
// and -0.004 reads "0.00" without a sign.
juce::String twoPlaces (float value)
{
    return vorn::fixedText (value, 2);
}

void drawLetter (juce::Graphics& g, const juce::String& letter, float x, float y)
{
    g.drawText (letter, (int) x, (int) y, kLetterWidth, kLetterHeight, juce::Justification::centred, true);
}
} // namespace

StereoFieldView::~StereoFieldView() = default;

void StereoFieldView::resized() {}

void StereoFieldView::paint (juce::Graphics& g)
{
    const auto panel = vorn::viewPanelArea (getLocalBounds(), singleHud);

    if (! singleHud)
        vorn::fillViewPanel (g, panel, kPanelSeed);

    vorn::ViewColumn column (vorn::viewPanelContent (panel));
    vorn::drawPanelTitle (g, vorn::takeTitleRow (column), kTitle, kSubtitle);

    // The title row must be off the column by now, since arrange shares out whatever is left.
    const auto rows = arrange (column.remaining());
    paintCorrelationRow (g, rows.correlation);
    paintAverages (g, rows.averages);
    paintWidthBalanceAndVerdict (g, rows);
    paintGoniometer (g, rows.goniometer);
}

// Works from the body's size alone. A row that does not fit comes back shorter or empty, so the
// painting steps must cope with such rectangles.
StereoFieldView::Rows StereoFieldView::arrange (juce::Rectangle<int> body)
{
    const int bodyH = body.getHeight();
    const int contentW = body.getWidth();
    Rows rows;

    // A 300 by 100 body passes both tests: the goniometer takes the left 100 px, and after a 14 px
    // gap the text block is 186 px wide and 82 px high, starting 9 px down. A 300 by 160 body is
    // too high and gets stacked.
    if (bodyH <= kSideBySideMaxBody && contentW >= 2 * bodyH)
    {
        rows.goniometer = body.withWidth (bodyH);
        const int colGap = juce::jmin (contentW - bodyH, kColumnGap);
        const int blockH = juce::jmin (bodyH, kBlockHeight);
        const juce::Rectangle<int> block (
            body.getX() + bodyH + colGap, body.getY() + (bodyH - blockH) / 2, contentW - bodyH - colGap, blockH);

        vorn::ViewColumn column (block);
        rows.correlation = column.takeTop (kCorrelationRowHeight);
        rows.averages = column.takeTop (kSideAveragesHeight);
        rows.widthAndBalance = column.takeTop (kWidthRowHeight);
        rows.verdict = column.takeTop (kVerdictRowHeight);
        // Rows are cut from the top, so the verdict is the first to go. A 60 px block yields 28,
        // 16 and 16 px and nothing for the verdict, which then shares the width and balance row.
        rows.verdictInOwnRow = ! rows.verdict.isEmpty();
        return rows;
    }

    // Stacked: the rows sit at the bottom and the verdict shares the width and balance row.
    vorn::ViewColumn column (body);
    // Cutting from the bottom puts the first row taken lowest. The three rows use up 60 px before
    // the goniometer gets any: a body of 200 px leaves it 140.
    rows.widthAndBalance = column.takeBottom (kWidthRowHeight);
    rows.averages = column.takeBottom (kStackedAveragesHeight);
    rows.correlation = column.takeBottom (kCorrelationRowHeight);
    rows.goniometer = column.remaining();
    return rows;
}

juce::Colour StereoFieldView::correlationColour() const
{
    if (! active)
        return vorn::palette::kGrey;

    // Zero counts as the good side, and so does a value that is not a number, because its
    // comparison is false.
    return stereoCorrelation < 0.0f ? vorn::palette::kOrange : vorn::palette::kGold;
}

void StereoFieldView::paintCorrelationRow (juce::Graphics& g, juce::Rectangle<int> row) const
{
    const int x = row.getX();
    const int y = row.getY();
    const int w = row.getWidth();
    const auto colour = correlationColour();

    g.setColour (vorn::palette::kGrey);
    g.setFont (captionFont());
    g.drawText ("CORR", x, y, kCaptionWidth, kCaptionHeight, juce::Justification::topLeft, true);

    g.setColour (colour);
    g.setFont (valueFont());
    g.drawText (active ? twoPlaces (stereoCorrelation) : juce::String ("--"),
                x + w - kCaptionWidth,
                y,
                kCaptionWidth,
                kCaptionHeight,
                juce::Justification::topRight,
                true);

    const float barX = (float) (x + kBarInset);
    const float barY = (float) (y + kBarTop);
    const float barW = (float) juce::jmax (0, w - 2 * kBarInset);
    // A full 28 px row leaves 13 px under the bar's top, which the cap cuts to 9. A row of 15 px
    // or less gives a bar without height rather than a negative one.
    const float barH = (float) juce::jmin (juce::jmax (0, row.getHeight() - kBarTop), kBarMaxHeight);

    g.setColour (vorn::palette::kPlot);
    g.fillRect (barX, barY, barW, barH);

    const float mid = barX + barW / 2.0f;

    if (active)
    {
        // Not a number fills nothing; beyond full scale fills the half.
        const float c = std::isnan (stereoCorrelation) ? 0.0f : juce::jlimit (-1.0f, 1.0f, stereoCorrelation);
        // Maps -1..1 onto the bar's width. With a 196 px bar, 0.5 lands at 147 px and fills the 49
        // px to the right of the middle; -0.5 lands at 49 and fills as much to the left.
        const float pos = barX + (c * 0.5f + 0.5f) * barW;
        g.setColour (colour.withAlpha (kBarFillAlpha));
        g.fillRect (juce::jmin (mid, pos), barY, std::abs (pos - mid), barH);
    }

    g.setColour (vorn::palette::kOffWhite);
    // Drawn after the fill, so the zero mark stays visible at any correlation.
    g.fillRect (mid - 0.5f, barY - (float) kTickOverhang, 1.0f, barH + 2.0f * (float) kTickOverhang);
}

void StereoFieldView::paintAverages (juce::Graphics& g, juce::Rectangle<int> row) const
{
    const auto text = active ? "3S AVG  CORR " + twoPlaces (avgCorrelation) + "   W " + twoPlaces (avgWidth)
                             : juce::String ("3S AVG  CORR --   W --");
    g.setColour (kAveragesColour);
    g.setFont (vorn::monoFont (9.5f, 0.08f, false));
    g.drawText (text, row, juce::Justification::centred, true);
}

void StereoFieldView::paintWidthBalanceAndVerdict (juce::Graphics& g, const Rows& rows) const
{
    const auto row = rows.widthAndBalance;
    const int x = row.getX();
    const int y = row.getY();
    const int w = row.getWidth();
    const int h = row.getHeight();
    const int parts = rows.verdictInOwnRow ? 2 : 3;

    // Whole-pixel division leaves its remainder to the later parts, so together they cover the row
    // exactly: 200 px in three parts gives 66, 67 and 67.
    const int widthW = w / parts;
    const int balanceW = parts == 3 ? (w - widthW) / 2 : w - widthW;

    g.setColour (vorn::palette::kGrey);
    g.setFont (rowFont (false));
    g.drawText ("W " + (active ? twoPlaces (stereoWidth) : juce::String ("--")),
                x,
                y,
                widthW,
                h,
                juce::Justification::centredLeft,
                true);
    g.drawText ("BAL " + vorn::stereoBalanceText (active, stereoBalance),
                x + widthW,
                y,
                balanceW,
                h,
                juce::Justification::centredLeft,
                true);

    // The verdict judges phase on the 3 s average once there is one, but width as it is now.
    const auto verdict = vorn::stereoVerdict (active, avgValid ? avgCorrelation : stereoCorrelation, stereoWidth);
    g.setColour (verdict.colour);
    g.setFont (rowFont (true));

    if (rows.verdictInOwnRow)
        g.drawFittedText (verdict.text, rows.verdict, juce::Justification::centredLeft, 1, kVerdictMinScale);
    else
        g.drawFittedText (verdict.text,
                          { x + widthW + balanceW, y, w - widthW - balanceW, h },
                          juce::Justification::centredRight,
                          1,
                          kVerdictMinScale);
}

void StereoFieldView::paintGoniometer (juce::Graphics& g, juce::Rectangle<int> area)
{
    const int size = juce::jmin (area.getWidth(), area.getHeight());

    // Leaves before the image is touched, so a trace made at a larger size neither fades nor grows
    // while the area is this small.
    if (size < kGonioMinSize)
        return;

    const auto background = singleHud ? vorn::palette::kBackground : vorn::palette::kPlot;

    // A new size restarts the trace.
    if (gonioImage.isNull() || gonioImage.getWidth() != size || gonioImage.getHeight() != size)
    {
        gonioImage = juce::Image (juce::Image::ARGB, size, size, true);
        juce::Graphics (gonioImage).fillAll (background);
    }

    // The trace goes into the kept image, while the guides and letters below go straight to the
    // screen. Drawn into the image, they would be faded and redrawn with the trace on each paint.
    vorn::goniometer::fadeAndTrace (
        gonioImage, background, gonioLeft.data(), gonioRight.data(), gonioCount, kGonioPairs);

    const int cx = area.getX() + area.getWidth() / 2;
    const int cy = area.getY() + area.getHeight() / 2;
    g.drawImageAt (gonioImage, cx - size / 2, cy - size / 2);

    const float r = vorn::goniometer::radiusFor (size);
    const float d = kDiagonal * r;
    const float x = (float) cx;
    const float y = (float) cy;

    g.setColour (kGuideColour);
    g.drawEllipse (x - r, y - r, 2.0f * r, 2.0f * r, 1.0f);
    g.fillRect (x, y - r, 1.0f, 2.0f * r);
    g.fillRect (x - r, y, 2.0f * r, 1.0f);

    g.setColour (kDiagonalColour);
    g.drawLine (x - d, y - d, x + d, y + d, 1.0f);
    g.drawLine (x + d, y - d, x - d, y + d, 1.0f);

    g.setColour (vorn::palette::kGrey);
    g.setFont (vorn::monoFont (9.0f, 0.0f, true));
    // The letter's box ends where the diagonal meets the circle, which puts L outside the circle
    // at the upper left; R mirrors it on the right.
    drawLetter (g, "L", x - d - (float) kLetterWidth, y - d - (float) kLetterHeight);
    drawLetter (g, "R", x + d, y - d - (float) kLetterHeight);
    // Centred on the vertical guide with its box starting 1 px above the circle, so M sits just
    // inside the top.
    drawLetter (g, "M", x - (float) kLetterWidth / 2.0f, y - r - 1.0f);
}
