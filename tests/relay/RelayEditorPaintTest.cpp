// The editor's layout and drawing. Each drawing check paints one area of a snapshot afresh
// with the kit, as the window is meant to look there, and expects not a pixel of difference.
// Every width and position of text comes from the embedded fonts, never from fixed numbers.
#include "tests/relay/RelayEditorFixture.h"

#include "kit/Drip.h"
#include "kit/Fonts.h"
#include "kit/Palette.h"
#include "kit/Panels.h"
#include "kit/Wobble.h"

using namespace relayeditortest;

namespace
{
const juce::String kTitleHint { "sends this track to the hub" };

// Up to here the window holds only the header: the SEND panel's wobbly top edge starts
// below it.
constexpr int kHeaderBottom = 56;

// The outline is built at the origin and only then placed: the transform stretches x by 1.1, moves
// it 16 px right and puts the baseline at y 31. The line width of 1.0e10 leaves room for the whole
// title, so nothing is curtailed.
juce::Path expectedTitlePath()
{
    juce::GlyphArrangement glyphs;
    glyphs.addCurtailedLineOfText (vorn::displayFont (22.0f, 0.03f), "VELTRIX RELAY", 0.0f, 0.0f, 1.0e10f, false);
    juce::Path path;
    glyphs.createPath (path);
    path.applyTransform (juce::AffineTransform (1.1f, 0.0f, 16.0f, 0.0f, 1.0f, 31.0f));
    // The wobble comes after the transform, so its size is in window pixels and is not stretched
    // by the 1.1.
    return vorn::wobblePath (path, 13.0f, 1.4f, 1.0f);
}

float titleHintWidth()
{
    return vorn::hintFont (13.5f).getStringWidthFloat (kTitleHint);
}

// Rounded up to a whole pixel, because the hint's text box takes integer positions. It measures
// the pink title, not the gold shadow, which reaches 2 px further right.
int titleRight()
{
    return (int) std::ceil (expectedTitlePath().getBounds().getRight());
}

// The narrowest window that still has room for the title hint.
int narrowestWidthWithHint()
{
    // The 31 px are the 15 px gap between title and hint plus the 16 px kept free at the right
    // edge. Rounding the hint's width up makes this the exact turning point of the test in
    // drawExpectedHeader: here the room equals the rounded width, and one pixel less falls short
    // of the real one.
    return titleRight() + 31 + (int) std::ceil (titleHintWidth());
}

// Draws back to front, and the order counts: the shadow goes under the title, and the drip goes
// over the rule it hangs from.
void drawExpectedHeader (juce::Graphics& g, int width)
{
    const auto title = expectedTitlePath();
    g.setColour (vorn::palette::kGold);
    g.fillPath (title, juce::AffineTransform::translation (2.0f, 2.0f));
    g.setColour (vorn::palette::kPink);
    g.fillPath (title);

    // Room for the hint, negative in a very narrow window; the comparison below then leaves the
    // hint out.
    const int avail = width - titleRight() - 31;

    if (titleHintWidth() <= (float) avail)
    {
        g.setFont (vorn::hintFont (13.5f));
        g.setColour (vorn::palette::kGrey);
        // The box starts 15 px after the title and is as wide as the room, so the right-aligned
        // text ends at width - 16 whatever the width.
        g.drawText (kTitleHint, titleRight() + 15, 12, avail, 26, juce::Justification::centredRight);
    }

    // The first byte is alpha: 0xb2 is 178 of 255, so about 70 percent of the gold covers the
    // background.
    g.setColour (juce::Colour (0xb2e9b94d));
    const auto rule = vorn::wobblyLine ({ 14.0f, 42.5f }, { (float) width - 14.0f, 42.5f }, 19, 0.8f);
    g.strokePath (rule, juce::PathStrokeType (1.0f));

    const auto bounds = title.getBounds();
    // The drip sits at the rule's height, 22 percent of the way along the title, so it moves with
    // the measured title and not with the window.
    vorn::drawDrip (g, bounds.getX() + 0.22f * bounds.getWidth(), 42.5f, 7.5f, vorn::palette::kPink);
}

juce::Rectangle<int> titleStrip (juce::Rectangle<int> panel)
{
    // The strip is inset 12 px on both sides. The jmax keeps the width from going negative in a
    // panel narrower than 24 px.
    return { panel.getX() + 12, panel.getY() + 5, juce::jmax (0, panel.getWidth() - 24), 18 };
}

// What the STATUS panel shows below its title: the LED, the status line and the loudness row.
struct StatusView
{
    bool ledLit;
    juce::String status;
    juce::String value;
    juce::Colour valueColour;
    juce::String hint;
};

void drawExpectedStatus (juce::Graphics& g, juce::Rectangle<int> p, const StatusView& view)
{
    // Top left corner of the 10 px LED. With the STATUS panel at 14, 160 this is 28, 191.
    const float lx = (float) p.getX() + 14.0f;
    const float ly = (float) p.getY() + 31.0f;

    if (view.ledLit)
    {
        g.setColour (juce::Colour (0x4cef45a0));
        // The glow starts 3 px before the LED and is 6 px wider, so both share one centre. It must
        // be drawn first to lie under the solid disc.
        g.fillEllipse (lx - 3.0f, ly - 3.0f, 16.0f, 16.0f);
        g.setColour (vorn::palette::kPink);
        g.fillEllipse (lx, ly, 10.0f, 10.0f);
    }
    else
    {
        g.setColour (vorn::palette::kGrey);
        // The unlit LED is only a ring. The half-pixel inset puts the middle of the stroke on a 9
        // px circle with the same centre as the lit disc.
        g.drawEllipse (lx + 0.5f, ly + 0.5f, 9.0f, 9.0f, 1.4f);
    }

    const int right = titleStrip (p).getRight();
    g.setFont (vorn::monoFont (10.5f, 0.12f, true));
    g.setColour (vorn::palette::kOffWhite);
    // The text keeps to one line and may shrink to 0.8 of its width before it is cut. In a 328 px
    // panel at x 14 it runs from 48 to 330, which is 282 px of room.
    g.drawFittedText (view.status, p.getX() + 34, p.getY() + 27, right - (p.getX() + 34), 18,
                      juce::Justification::centredLeft, 1, 0.8f);

    const int y = p.getY() + 49;
    g.setFont (vorn::monoFont (9.5f, 0.14f, false));
    g.setColour (vorn::palette::kGrey);
    g.drawText ("SHORT LUFS", p.getX() + 34, y, 92, 20, juce::Justification::centredLeft);
    g.setFont (vorn::monoFont (15.0f, 0.0f, true));
    g.setColour (view.valueColour);
    g.drawText (view.value, p.getX() + 130, y, 72, 20, juce::Justification::centredLeft);

    if (view.hint.isNotEmpty())
    {
        g.setFont (vorn::hintFont (13.0f));
        g.setColour (vorn::palette::kGrey);
        // The hint's box begins 18 px before the value's box ends, at 184 against 202. They don't
        // collide here because a hint only stands beside the short "--".
        g.drawText (view.hint, p.getX() + 184, y, right - (p.getX() + 184), 20, juce::Justification::centredLeft);
    }
}

class RelayEditorPaintTest : public RelayEditorFixture
{
protected:
    // Everything below the STATUS title, inside the panel's wobbly outline.
    juce::Rectangle<int> statusBody() const
    {
        // The area begins 27 px down, below the title strip that ends at 23, and stops 4 px short
        // of the sides and the bottom so that the wobbly outline stays out of the comparison.
        const auto p = editor->statusPanel;
        return { p.getX() + 4, p.getY() + 27, p.getWidth() - 8, p.getHeight() - 31 };
    }

    void expectStatusShows (const StatusView& view, const char* what) const
    {
        const auto shot = snapshot();
        const auto expected = redrawn (shot, statusBody(), vorn::palette::kPanel,
                                       [&] (juce::Graphics& g) { drawExpectedStatus (g, editor->statusPanel, view); });
        EXPECT_EQ (differingPixels (shot, expected), 0) << what << ": " << view.status;
    }

    void expectHeaderAtWidth (int width) const
    {
        // The size stays changed afterwards: the method is const, but the editor it points to is
        // not. Code that follows must set the width it needs.
        editor->setSize (width, CalyxaRelayEditor::kHeight);
        const auto shot = snapshot();
        const auto expected = redrawn (shot, { 0, 0, width, kHeaderBottom }, vorn::palette::kBackground,
                                       [&] (juce::Graphics& g) { drawExpectedHeader (g, width); });
        EXPECT_EQ (differingPixels (shot, expected), 0) << "width " << width;
    }
};

using Bounds = juce::Rectangle<int>;
} // namespace

TEST_F (RelayEditorPaintTest, ProcessorMakesThisEditorAtItsFixedSize)
{
    // createEditor hands over ownership, so the pointer is wrapped at once and the editor is
    // deleted before the fixture's processor.
    std::unique_ptr<juce::AudioProcessorEditor> made (relay->createEditor());
    auto* relayEditor = dynamic_cast<CalyxaRelayEditor*> (made.get());
    // Must be an ASSERT: the lines below use the pointer and would crash on null.
    ASSERT_NE (relayEditor, nullptr);
    EXPECT_EQ (&relayEditor->audioProcessor, relay.get());
    EXPECT_EQ (relayEditor->getWidth(), 360);
    EXPECT_EQ (relayEditor->getHeight(), 250);
    EXPECT_FALSE (relayEditor->isResizable());
    EXPECT_EQ (relayEditor->getLookAndFeel().findColour (juce::TextEditor::backgroundColourId), vorn::palette::kDeep)
        << "the editor draws with its own look-and-feel";
}

TEST_F (RelayEditorPaintTest, ControlsStartFromTheProcessor)
{
    // Name and number are set before the editor is built, since the test is about what its
    // constructor reads. Neither is a value that the box or field would show by chance.
    relay->setTrackName ("Lead Vox");
    relay->relayNumber = 6;
    CalyxaRelayEditor fresh (*relay);

    EXPECT_EQ (fresh.nameLabel.getText(), "NAME");
    EXPECT_EQ (fresh.relayLabel.getText(), "RELAY");
    EXPECT_EQ (fresh.nameEditor.getText(), "Lead Vox");
    EXPECT_EQ (fresh.relayBox.getNumItems(), 8);

    for (int i = 0; i < 8; ++i)
    {
        // Ids run from 1 because a ComboBox uses 0 for "nothing selected". An id therefore equals
        // the relay number: number 6 is the item at index 5.
        EXPECT_EQ (fresh.relayBox.getItemId (i), i + 1);
        EXPECT_EQ (fresh.relayBox.getItemText (i), juce::String (i + 1));
    }

    EXPECT_EQ (fresh.relayBox.getSelectedId(), 6);
    EXPECT_EQ (fresh.nameEditor.getFont().getTypefaceName(), vorn::monoFont (11.0f, 0.0f, false).getTypefaceName());
    EXPECT_EQ (fresh.nameEditor.getFont().getHeight(), 11.0f);
    EXPECT_EQ (fresh.nameEditor.getLeftIndent(), 8);
    EXPECT_EQ (fresh.nameEditor.getTopIndent(), 0);
    EXPECT_EQ (fresh.nameEditor.getJustificationType(), juce::Justification::centredLeft);
    EXPECT_EQ (fresh.nameLabel.getJustificationType(), juce::Justification::centredLeft);
    EXPECT_EQ (fresh.nameLabel.findColour (juce::Label::textColourId), vorn::palette::kGrey);
    // Filling the box and choosing an item could send a change back to the processor; the number
    // must still be 6.
    EXPECT_EQ (relay->relayNumber.load(), 6) << "building the editor changes nothing in the processor";
}

TEST_F (RelayEditorPaintTest, LayoutFollowsTheSize)
{
    // The panels are w - 32 wide, and STATUS is h - 182 high. Controls start at x 26 and end at w
    // - 30: at 360 the name field runs from 84 to 330, which is 246. At 150 the relay box shrinks
    // from 72 to the 36 px left, and at 100 the labels shrink to 44 and the fields to zero width,
    // never below.
    const struct
    {
        int w, h;
        Bounds send, status, nameLabel, nameField, relayLabel, relayBox;
    } cases[] = {
        { 360, 250, { 14, 58, 328, 86 }, { 14, 160, 328, 68 }, { 26, 86, 58, 24 }, { 84, 86, 246, 24 }, { 26, 116, 58, 24 }, { 84, 116, 72, 24 } },
        { 500, 300, { 14, 58, 468, 86 }, { 14, 160, 468, 118 }, { 26, 86, 58, 24 }, { 84, 86, 386, 24 }, { 26, 116, 58, 24 }, { 84, 116, 72, 24 } },
        { 150, 250, { 14, 58, 118, 86 }, { 14, 160, 118, 68 }, { 26, 86, 58, 24 }, { 84, 86, 36, 24 }, { 26, 116, 58, 24 }, { 84, 116, 36, 24 } },
        { 100, 250, { 14, 58, 68, 86 }, { 14, 160, 68, 68 }, { 26, 86, 44, 24 }, { 70, 86, 0, 24 }, { 26, 116, 44, 24 }, { 70, 116, 0, 24 } },
    };

    for (const auto& c : cases)
    {
        // setSize runs the editor's resized before it returns, so the bounds can be read on the
        // next line.
        editor->setSize (c.w, c.h);
        EXPECT_EQ (editor->sendPanel, c.send) << c.w;
        EXPECT_EQ (editor->statusPanel, c.status) << c.w;
        EXPECT_EQ (editor->nameLabel.getBounds(), c.nameLabel) << c.w;
        EXPECT_EQ (editor->nameEditor.getBounds(), c.nameField) << c.w;
        EXPECT_EQ (editor->relayLabel.getBounds(), c.relayLabel) << c.w;
        EXPECT_EQ (editor->relayBox.getBounds(), c.relayBox) << c.w;
    }
}

// Title with its gold shadow, the hint beside it when there is room, the rule and the drip.
TEST_F (RelayEditorPaintTest, HeaderWithTitleHintOnlyWhereItFits)
{
    EXPECT_EQ (editor->titleBounds, expectedTitlePath().getBounds());
    EXPECT_EQ (editor->titleShadowPath.getBounds(), editor->titleBounds.translated (2.0f, 2.0f));

    const int narrowest = narrowestWidthWithHint();
    // Fonts that measured nothing would leave little more than the 31 px of spacing, and the width
    // checks below would prove nothing.
    ASSERT_GT (narrowest, 100);

    // The normal width, the last one with the hint and the first one without it, so that both
    // sides of the limit are painted.
    for (const int width : { CalyxaRelayEditor::kWidth, narrowest, narrowest - 1 })
        expectHeaderAtWidth (width);

    // The same comparison with the hint forced in must fail where it is left out.
    editor->setSize (narrowest - 1, CalyxaRelayEditor::kHeight);
    const auto shot = snapshot();
    const auto withHint = redrawn (shot, { 0, 0, narrowest - 1, kHeaderBottom }, vorn::palette::kBackground,
                                   [&] (juce::Graphics& g) { drawExpectedHeader (g, narrowest); });
    EXPECT_GT (differingPixels (shot, withHint), 0) << "one pixel too narrow: the hint is left out";
}

TEST_F (RelayEditorPaintTest, PanelsAreTheKitsWithTheirSeedsAndTitles)
{
    const auto shot = snapshot();
    const auto send = editor->sendPanel;
    const auto status = editor->statusPanel;

    const auto sendFrame = [&] (juce::Graphics& g)
    {
        // The last argument is the wobble's seed. The same seed gives the same outline, which is
        // what lets two separate drawings agree to the pixel.
        vorn::drawPanelFrame (g, send.toFloat(), 410);
        vorn::drawPanelTitle (g, titleStrip (send), "SEND", "which group this track joins");
    };
    const auto statusFrame = [&] (juce::Graphics& g)
    {
        vorn::drawPanelFrame (g, status.toFloat(), 417);
        vorn::drawPanelTitle (g, titleStrip (status), "STATUS", "what the hub hears");
    };

    // The SEND panel's top with its title, and its right-hand part below the controls; the
    // STATUS panel's top with its title.
    const Bounds sendTop { 0, kHeaderBottom + 1, 360, 29 };
    // Starts right of the relay box, which ends at x 156, and below the name field, which ends at
    // y 110. It reaches past the panel's bottom at y 144 and so takes in the lower edge.
    const Bounds sendBelowControls { 160, 112, 200, 44 };
    // Ends at y 187, the row where statusBody begins, so the two areas meet without a gap.
    const Bounds statusTop { 0, 153, 360, 34 };

    EXPECT_EQ (differingPixels (shot, redrawn (shot, sendTop, vorn::palette::kBackground, sendFrame)), 0);
    EXPECT_EQ (differingPixels (shot, redrawn (shot, sendBelowControls, vorn::palette::kBackground, sendFrame)), 0);
    EXPECT_EQ (differingPixels (shot, redrawn (shot, statusTop, vorn::palette::kBackground, statusFrame)), 0);

    // This draws no title, which does no harm: the area compared lies well below the title strip,
    // so only the frame can make a difference.
    const auto otherSeed = [&] (juce::Graphics& g) { vorn::drawPanelFrame (g, send.toFloat(), 411); };
    EXPECT_GT (differingPixels (shot, redrawn (shot, sendBelowControls, vorn::palette::kBackground, otherSeed)), 0)
        << "the comparison tells seeds apart";
}

TEST_F (RelayEditorPaintTest, FooterNamesMakerVersionAndPlugIn)
{
    const auto shot = snapshot();
    const auto footer = [] (juce::Graphics& g)
    {
        g.setFont (vorn::monoFont (8.5f, 0.14f, false));
        g.setColour (juce::Colour (0xd9b0a3ad));
        // The bytes c2 b7 are the middle dot in UTF-8. CharPointer_UTF8 is needed because a
        // juce::String made from a plain char pointer expects ASCII. The space after the escape
        // also ends it; a hex digit there would be read as part of it.
        const juce::String maker = juce::CharPointer_UTF8 ("KESTROVA \xc2\xb7 RELAY 1.2.1");
        g.drawText (maker, 14, 232, 180, 18, juce::Justification::centredLeft, true);
        // The two boxes overlap between x 180 and 194, but the texts are aligned to opposite ends,
        // 14 and 340.
        g.drawText ("[ RELAY ]", 180, 232, 160, 18, juce::Justification::centredRight, true);
    };

    // Below the STATUS panel's under-frame.
    EXPECT_EQ (differingPixels (shot, redrawn (shot, { 0, 236, 360, 14 }, vorn::palette::kBackground, footer)), 0);
}

TEST_F (RelayEditorPaintTest, FirstPaintBeforeAnyTick)
{
    // No timerCallback comes before this, so the panel must already make sense from the state the
    // editor starts with.
    expectStatusShows ({ false, "NO VELTRIX OPEN", "--", vorn::palette::kGrey, "warming up" }, "no tick yet");
}

// Each case sets up the link by hand with the real clock, then the editor ticks once.
TEST_F (RelayEditorPaintTest, StatusLedAndLoudnessRowInEachCase)
{
    const auto grey = vorn::palette::kGrey;
    const auto gold = vorn::palette::kGold;

    // Reaches the relay through the fixture at the time of the call, so it acts on the relay that
    // is current for the case.
    const auto setLoudness = [this] (float lufs, bool valid)
    {
        relay->shortTermLufs = lufs;
        relay->loudnessValid = valid;
    };

    const struct
    {
        const char* what;
        // A std::function, because each lambda has a type of its own and the array needs one
        // common type. The set-up runs only in the loop, after startOver.
        std::function<void()> setUp;
        StatusView view;
    } cases[] = {
        { "block unmapped",
          [&] { relay->relayShm.close(); },
          { false, "CANNOT REACH VELTRIX", "--", grey, "warming up" } },
        { "no hub", [&] { publishOnce (*relay); }, { false, "NO VELTRIX OPEN", "--", grey, "warming up" } },
        { "not playing, with a value copied",
          [&]
          {
              beatHub();
              // Valid loudness alone must not show a number: the hub is alive, but the relay has
              // published nothing, so -14.0 stays hidden behind "--".
              setLoudness (-14.0f, true);
          },
          { false, "TRACK NOT PLAYING", "--", grey, "no signal" } },
        { "linked, warming up",
          [&]
          {
              // Both are needed for the link: the case without beatHub ends in "NO VELTRIX OPEN",
              // the one without publishOnce in "TRACK NOT PLAYING". Loudness is not yet valid
              // here, hence "warming up".
              beatHub();
              publishOnce (*relay);
          },
          { true, "LINKED TO VELTRIX, RELAY 1", "--", grey, "warming up" } },
        { "linked at -70.0",
          [&]
          {
              beatHub();
              publishOnce (*relay);
              // Set after publishOnce so that this is the value the tick finds. Exactly -70.0
              // still counts as no signal; the next case, 0.1 higher, is the first to show its
              // number in gold.
              setLoudness (-70.0f, true);
          },
          { true, "LINKED TO VELTRIX, RELAY 1", "--", grey, "no signal" } },
        { "linked at -69.9",
          [&]
          {
              beatHub();
              publishOnce (*relay);
              setLoudness (-69.9f, true);
          },
          { true, "LINKED TO VELTRIX, RELAY 1", "-69.9", gold, "" } },
    };

    for (const auto& c : cases)
    {
        // Comes before the set-up, so that a closed block, a hub beat or a loudness from the
        // previous case does not decide this one.
        startOver();
        c.setUp();
        editor->timerCallback();
        expectStatusShows (c.view, c.what);
    }
}

// At narrower widths the status line is squeezed down to 0.8 of its width, then cut.
TEST_F (RelayEditorPaintTest, FullGroupNamesTheNumberAndStillShowsTheValue)
{
    // Holds the eight relays until the end of the test, so that they keep their places in group 3
    // while the ninth looks for one.
    std::vector<std::unique_ptr<CalyxaRelayProcessor>> others;

    for (int i = 0; i < 8; ++i)
        others.push_back (makeRelay (3));

    // Made first, then played, so that none has gone stale by the time the relay looks for a slot.
    for (auto& other : others)
        publishOnce (*other);

    beatHub();
    // The number must change before publishOnce, which is when the relay looks for a slot in its
    // group.
    relay->relayNumber = 3;
    publishOnce (*relay);
    // Stops here if the group was not full, since everything below depends on it.
    ASSERT_TRUE (relay->groupFull.load());
    relay->shortTermLufs = -69.9f;
    relay->loudnessValid = true;
    editor->timerCallback();
    EXPECT_EQ (editor->linkState, relay::LinkState::relayFull);

    const juce::String text = "RELAY 3 IS FULL, PICK ANOTHER NUMBER";
    const float textWidth = vorn::monoFont (10.5f, 0.12f, true).getStringWidthFloat (text);

    // The status line runs from 34 px into the STATUS panel to 12 px before its right edge.
    const auto widthGiving = [] (int room) { return room + 14 + 34 + 12 + 18; };
    // 0.9 lies between full width and the 0.8 limit, so the text is squeezed but complete. A text
    // of 300 px would get 270 px of room in a 348 px window.
    const int squeezed = widthGiving ((int) std::ceil (0.9f * textWidth));
    // 0.75 is below the 0.8 limit, so squeezing is not enough and the text is cut. A text of 300
    // px would get 225 px of room.
    const int cut = widthGiving ((int) std::floor (0.75f * textWidth));
    // Fails if the font measures nothing, when both widths would be 78 and the cases could not
    // differ.
    ASSERT_GT (widthGiving ((int) textWidth), cut);

    for (const int width : { CalyxaRelayEditor::kWidth, squeezed, cut })
    {
        editor->setSize (width, CalyxaRelayEditor::kHeight);
        const auto what = "width " + std::to_string (width);
        // The LED stays unlit because there is no link, yet the loudness is still shown: being
        // refused a slot does not hide the track's own value.
        expectStatusShows ({ false, text, "-69.9", vorn::palette::kGold, "" }, what.c_str());
    }
}
