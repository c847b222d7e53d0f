#include "CalyxaRelayEditor.h"

#include "engine/relaylink/SteadyClock.h"
#include "kit/Caption.h"
#include "kit/Drip.h"
#include "kit/Fonts.h"
#include "kit/Lettering.h"
#include "kit/Maker.h"
#include "kit/NameLength.h"
#include "kit/Palette.h"
#include "kit/Panels.h"
#include "kit/Wobble.h"

namespace
{
// Title: Anton, stretched a little and wobbled, with a gold shadow down and right.
const juce::String kTitle { "VELTRIX RELAY" };
constexpr float kTitleHeight = 22.0f;
constexpr float kTitleKerning = 0.03f;
constexpr float kTitleStretch = 1.1f;
constexpr float kTitleX = 16.0f;
constexpr float kTitleBaseline = 31.0f;
constexpr float kTitlePhase = 13.0f;
constexpr float kTitleWobbleX = 1.4f;
constexpr float kTitleWobbleY = 1.0f;
constexpr float kShadowOffset = 2.0f;

// The hint right of the title, left out when it does not fit.
const juce::String kTitleHint { "sends this track to the hub" };
constexpr float kTitleHintHeight = 13.5f;
constexpr int kTitleHintGap = 15;
constexpr int kTitleHintRightMargin = 16;
constexpr int kTitleHintY = 12;
constexpr int kTitleHintRowHeight = 26;

// The gold rule under the header, from which the drip hangs.
constexpr float kRuleY = 42.5f;
constexpr float kRuleInset = 14.0f;
constexpr int kRuleSeed = 19;
constexpr float kRuleWobble = 0.8f;
const juce::Colour kRuleColour { 0xb2e9b94d };

// Panels.
constexpr int kPanelX = 14;
constexpr int kPanelRightMargin = 18;
constexpr int kSendY = 58;
constexpr int kSendHeight = 86;
constexpr int kStatusY = 160;
constexpr int kStatusBottomMargin = 22;
constexpr int kSendSeed = 410;
constexpr int kStatusSeed = 417;
constexpr int kTitleStripInset = 12;
constexpr int kTitleStripTop = 5;
constexpr int kTitleStripHeight = 18;

// The two rows of the SEND panel: a caption, then its control.
constexpr int kRowX = 26;
constexpr int kRowsRightMargin = 30;
constexpr int kNameRowY = 86;
constexpr int kRelayRowY = 116;
constexpr int kRowHeight = 24;
constexpr int kCaptionWidth = 58;
constexpr int kRelayBoxWidth = 72;
constexpr int kNameIndent = 8;

// Inside the STATUS panel, from its top-left corner.
constexpr float kLedX = 14.0f;
constexpr float kLedY = 31.0f;
constexpr int kTextX = 34;
constexpr int kStatusTextY = 27;
constexpr int kStatusTextHeight = 18;
constexpr float kStatusMinScale = 0.8f;
constexpr int kLoudnessY = 49;
constexpr int kLoudnessRowHeight = 20;
constexpr int kLoudnessLabelWidth = 92;
constexpr int kValueX = 130;
constexpr int kValueWidth = 72;
constexpr int kLoudnessHintX = 184;

constexpr int kFooterHeight = 18;
constexpr int kFooterRightMargin = 20;
const juce::Colour kFooterColour { 0xd9b0a3ad };

// The drip hangs from the rule over the title, at most this long, and only where it clears
// the SEND panel by this much.
constexpr float kDripTitleFraction = 0.22f;
constexpr float kDripMaxLength = 14.0f;
constexpr float kDripMinLength = 5.0f;
constexpr float kDripClearance = 8.0f;

constexpr int kFirstRelay = 1;

juce::Font nameFieldFont()
{
    return vorn::monoFont (11.0f, 0.0f, false);
}

juce::Path titleOutline()
{
    const auto letters = vorn::letteringOutline (
        vorn::displayFont (kTitleHeight, kTitleKerning), kTitle, kTitleStretch, { kTitleX, kTitleBaseline });
    return vorn::wobblePath (letters, kTitlePhase, kTitleWobbleX, kTitleWobbleY);
}

juce::Rectangle<int> titleStripOf (juce::Rectangle<int> panel)
{
    return { panel.getX() + kTitleStripInset,
             panel.getY() + kTitleStripTop,
             juce::jmax (0, panel.getWidth() - 2 * kTitleStripInset),
             kTitleStripHeight };
}

juce::String footerText()
{
    return vorn::maker::kName + vorn::maker::kSeparator + "RELAY " + vorn::maker::kVersion;
}
} // namespace

CalyxaRelayEditor::CalyxaRelayEditor (CalyxaRelayProcessor& p)
    : juce::AudioProcessorEditor (p),
      audioProcessor (p),
      titlePath (titleOutline()),
      titleShadowPath (vorn::shadowOf (titlePath, kShadowOffset)),
      titleBounds (titlePath.getBounds())
{
    setLookAndFeel (&lnf);

    // The editor holds the keyboard itself, and uses no key, until the user clicks the name
    // field: Space pressed for the host must not rename the track, nor an arrow key change the
    // relay number.
    setWantsKeyboardFocus (true);

    setUpCaption (nameLabel, "NAME");
    setUpNameEditor();
    setUpCaption (relayLabel, "RELAY");
    setUpRelayBox();

    sendLookAndFeelChange();
    nameEditor.applyFontToAllText (nameFieldFont());
    typingFocus.keepKeysFromControls();

    setSize (kWidth, kHeight);
    startTimer (kTickMs);
}

// The timer goes first so no tick runs half torn down; the look-and-feel is cleared before
// the children that use it go.
CalyxaRelayEditor::~CalyxaRelayEditor()
{
    stopTimer();
    setLookAndFeel (nullptr);
}

void CalyxaRelayEditor::setUpCaption (juce::Label& label, const juce::String& text)
{
    vorn::styleCaption (label, text, juce::Justification::centredLeft);
    addAndMakeVisible (label);
}

void CalyxaRelayEditor::setUpNameEditor()
{
    nameEditor.setFont (nameFieldFont());
    vorn::filterNameField (nameEditor);
    showInField (storedTrackName());
    nameEditor.setJustification (juce::Justification::centredLeft);
    nameEditor.setIndents (kNameIndent, 0);

    // Every keystroke that changes the field goes to the processor; the slot gets it at the next
    // publish. The field also tells of keys that changed nothing (a letter refused at the limit,
    // Delete at the end, a cut of nothing): the stored name, which the field may hold only the
    // start of, stays as it is.
    nameEditor.onTextChange = [this]
    {
        auto typed = nameEditor.getText();

        if (typed == fieldShows)
            return;

        fieldShows = typed;
        fieldText = std::move (typed);
        audioProcessor.editTrackName (fieldText);
    };

    // Return ends the editing, so the timer may show the stored name again; the keys stay with
    // the editor until the field is clicked again.
    nameEditor.onReturnKey = [this] { typingFocus.forget(); };

    addAndMakeVisible (nameEditor);
}

void CalyxaRelayEditor::setUpRelayBox()
{
    for (int n = kFirstRelay; n <= CalyxaRelayProcessor::kRelayGroups; ++n)
        relayBox.addItem (juce::String (n), n);

    relayBox.setSelectedId (audioProcessor.relayNumber.load(), juce::dontSendNotification);
    relayBox.onChange = [this] { relayChosen(); };
    addAndMakeVisible (relayBox);
}

// The exchange tells which number was replaced, so that group's slot is freed exactly once;
// the next hop claims a slot in the new group, and the host hears of the change once.
void CalyxaRelayEditor::relayChosen()
{
    const int chosen = juce::jlimit (kFirstRelay, CalyxaRelayProcessor::kRelayGroups, relayBox.getSelectedId());
    const int old = audioProcessor.relayNumber.exchange (chosen);

    if (old != chosen)
    {
        audioProcessor.deregisterWriter (old);
        audioProcessor.reportStateEdited();
    }
}

juce::String CalyxaRelayEditor::storedTrackName() const
{
    const juce::SpinLock::ScopedLockType lock (audioProcessor.trackNameLock);
    return audioProcessor.trackName;
}

void CalyxaRelayEditor::timerCallback()
{
    linkState = relay::linkStateOf (audioProcessor.relayShm.block(),
                                    audioProcessor.lastPublishMs.load(),
                                    audioProcessor.groupFull.load(),
                                    relay::steadyNowMs());
    shortTermLufs = audioProcessor.shortTermLufs.load();
    loudnessValid = audioProcessor.loudnessValid.load();

    refreshNameField();
    refreshRelayBox();
    repaint();
}

// A name changed elsewhere (a restored state) reaches the field, but never while the user types.
void CalyxaRelayEditor::refreshNameField()
{
    if (nameEditor.hasKeyboardFocus (true))
        return;

    const auto stored = storedTrackName();

    if (stored == fieldText)
    {
        // Once equal, the two share one text, so the next tick's test is a pointer comparison.
        fieldText = stored;
        return;
    }

    showInField (stored);
    nameEditor.applyFontToAllText (nameFieldFont());
}

void CalyxaRelayEditor::showInField (const juce::String& stored)
{
    fieldText = stored;
    nameEditor.setText (vorn::nameForField (stored), false);
    fieldShows = nameEditor.getText();
}

void CalyxaRelayEditor::refreshRelayBox()
{
    if (relayBox.hasKeyboardFocus (true) || relayBox.isPopupActive())
        return;

    const int stored = audioProcessor.relayNumber.load();

    if (relayBox.getSelectedId() != stored)
        relayBox.setSelectedId (stored, juce::dontSendNotification);
}

//==============================================================================
void CalyxaRelayEditor::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    sendPanel = { kPanelX, kSendY, w - kPanelX - kPanelRightMargin, kSendHeight };
    statusPanel = { kPanelX, kStatusY, sendPanel.getWidth(), h - kStatusY - kStatusBottomMargin };

    const int b = juce::jmax (0, w - kRowX - kRowsRightMargin);
    const int m = juce::jmin (b, kCaptionWidth);

    nameLabel.setBounds (kRowX, kNameRowY, m, kRowHeight);
    nameEditor.setBounds (kRowX + m, kNameRowY, b - m, kRowHeight);
    relayLabel.setBounds (kRowX, kRelayRowY, m, kRowHeight);
    relayBox.setBounds (kRowX + m, kRelayRowY, juce::jmin (b - m, kRelayBoxWidth), kRowHeight);
}

// The keyboard reaches the editor when the host activates the window, also when that comes after
// the click on the name field: the field takes it from here.
void CalyxaRelayEditor::focusGained (FocusChangeType cause)
{
    typingFocus.editorGainedFocus (cause);
}

int CalyxaRelayEditor::statusRight() const
{
    const auto strip = titleStripOf (statusPanel);
    return strip.getRight();
}

void CalyxaRelayEditor::paint (juce::Graphics& g)
{
    g.fillAll (vorn::palette::kBackground);
    paintTitle (g);
    paintPanels (g);
    paintLinkLed (g);
    paintStatusLine (g);
    paintLoudnessRow (g);
    paintFooter (g);
}

void CalyxaRelayEditor::paintTitle (juce::Graphics& g) const
{
    g.setColour (vorn::palette::kGold);
    g.fillPath (titleShadowPath);
    g.setColour (vorn::palette::kPink);
    g.fillPath (titlePath);

    const int right = (int) std::ceil (titleBounds.getRight());
    const int avail = getWidth() - right - kTitleHintGap - kTitleHintRightMargin;
    const auto hintFont = vorn::hintFont (kTitleHintHeight);

    if (hintFont.getStringWidthFloat (kTitleHint) <= (float) avail)
    {
        g.setFont (hintFont);
        g.setColour (vorn::palette::kGrey);
        g.drawText (kTitleHint,
                    juce::Rectangle<int> (right + kTitleHintGap, kTitleHintY, avail, kTitleHintRowHeight),
                    juce::Justification::centredRight);
    }

    const juce::Point<float> ruleStart (kRuleInset, kRuleY);
    const juce::Point<float> ruleEnd ((float) getWidth() - kRuleInset, kRuleY);
    g.setColour (kRuleColour);
    g.strokePath (vorn::wobblyLine (ruleStart, ruleEnd, kRuleSeed, kRuleWobble), juce::PathStrokeType (1.0f));
}

// The SEND panel's two controls paint themselves on top of it.
void CalyxaRelayEditor::paintPanels (juce::Graphics& g) const
{
    vorn::drawPanelFrame (g, sendPanel.toFloat(), kSendSeed);
    vorn::drawPanelTitle (g, titleStripOf (sendPanel), "SEND", "which group this track joins");

    vorn::drawPanelFrame (g, statusPanel.toFloat(), kStatusSeed);
    vorn::drawPanelTitle (g, titleStripOf (statusPanel), "STATUS", "what the hub hears");
}

// Linked: a pink dot with a glow. Otherwise an empty grey ring. All share one centre.
void CalyxaRelayEditor::paintLinkLed (juce::Graphics& g) const
{
    const juce::Point<float> led (statusPanel.getX() + kLedX, statusPanel.getY() + kLedY);

    if (linkState == LinkState::linked)
    {
        g.setColour (juce::Colour (0x4cef45a0));
        g.fillEllipse (led.x - 3.0f, led.y - 3.0f, 16.0f, 16.0f);
        g.setColour (vorn::palette::kPink);
        g.fillEllipse (led.x, led.y, 10.0f, 10.0f);
        return;
    }

    g.setColour (vorn::palette::kGrey);
    g.drawEllipse (led.x + 0.5f, led.y + 0.5f, 9.0f, 9.0f, 1.4f);
}

void CalyxaRelayEditor::paintStatusLine (juce::Graphics& g) const
{
    const int left = statusPanel.getX() + kTextX;

    g.setFont (vorn::monoFont (10.5f, 0.12f, true));
    g.setColour (vorn::palette::kOffWhite);
    const juce::Rectangle<int> area (left, statusPanel.getY() + kStatusTextY, statusRight() - left, kStatusTextHeight);
    g.drawFittedText (relay::statusText (linkState, audioProcessor.relayNumber.load()),
                      area,
                      juce::Justification::centredLeft,
                      1,
                      kStatusMinScale);
}

void CalyxaRelayEditor::paintLoudnessRow (juce::Graphics& g) const
{
    const int x = statusPanel.getX();
    const int y = statusPanel.getY() + kLoudnessY;
    const auto row = relay::loudnessRowOf (linkState, shortTermLufs, loudnessValid);

    g.setFont (vorn::monoFont (9.5f, 0.14f, false));
    g.setColour (vorn::palette::kGrey);
    g.drawText ("SHORT LUFS", x + kTextX, y, kLoudnessLabelWidth, kLoudnessRowHeight, juce::Justification::centredLeft);

    g.setFont (vorn::monoFont (15.0f, 0.0f, true));
    g.setColour (row.dash ? vorn::palette::kGrey : vorn::palette::kGold);
    g.drawText (row.value, x + kValueX, y, kValueWidth, kLoudnessRowHeight, juce::Justification::centredLeft);

    if (! row.dash)
        return;

    g.setFont (vorn::hintFont (13.0f));
    g.setColour (vorn::palette::kGrey);
    g.drawText (row.hint,
                x + kLoudnessHintX,
                y,
                statusRight() - (x + kLoudnessHintX),
                kLoudnessRowHeight,
                juce::Justification::centredLeft);
}

void CalyxaRelayEditor::paintFooter (juce::Graphics& g) const
{
    const int w = getWidth();
    const int y = getHeight() - kFooterHeight;

    g.setFont (vorn::monoFont (8.5f, 0.14f, false));
    g.setColour (kFooterColour);
    g.drawText (footerText(), kPanelX, y, w / 2, kFooterHeight, juce::Justification::centredLeft, true);
    g.drawText (
        "[ RELAY ]", w / 2, y, w / 2 - kFooterRightMargin, kFooterHeight, juce::Justification::centredRight, true);
}

// Drawn after the children, so it stays on top of everything.
void CalyxaRelayEditor::paintOverChildren (juce::Graphics& g)
{
    const float room = (float) sendPanel.getY() - kRuleY - kDripClearance;

    if (room < kDripMinLength)
        return;

    vorn::drawDrip (g,
                    titleBounds.getX() + kDripTitleFraction * titleBounds.getWidth(),
                    kRuleY,
                    juce::jmin (room, kDripMaxLength),
                    vorn::palette::kPink);
}
