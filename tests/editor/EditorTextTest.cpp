// The texts the editor builds: the VIEWING box's items, the names of relay tracks sent by other
// processes, the about line and the rename dialog.
#include "editor/EditorText.h"
#include "kit/NameLength.h"
#include "tests/support/RawText.h"

#include <gtest/gtest.h>

namespace
{
const juce::String kDot{ juce::CharPointer_UTF8 ("\xc2\xb7") };
}

TEST (RelayItemText, DefaultNamesStandAloneAndOthersFollowTheDigit)
{
    struct Case
    {
        const char* stored;
        int index;
        const char* shown;
    };

    const Case cases[] = {
        { "Relay 1", 0, "Relay 1" },
        { "  Relay 2 \t", 1, "Relay 2" }, // the default with blanks around it
        { "", 4, "Relay 5" },
        { "   ", 5, "Relay 6" },
        { "Drums", 2, "3: Drums" },
        { "Bass", 7, "8: Bass" },
        { "  Low End  ", 3, "4: Low End" },
        { "Relay 2", 0, "1: Relay 2" }, // another group's default is a name like any other
        { "relay 1", 0, "1: relay 1" }, // compared exactly
        { "Lead\nVox\x7f", 1, "2: Lead Vox" }, // control characters read as blanks
        { "\x01Relay 3\x1b", 2, "Relay 3" },
        { "\t\x01\x1f", 6, "Relay 7" },
        { "Lead\xc2\x85Vox\xc2\x9f", 1, "2: Lead Vox" }, // C1 controls too
        { "\xe2\x80\xa8" "Drums\xe2\x80\xa9" "Bus", 2, "3: Drums Bus" }, // line and paragraph separators
        { "\xc2\x80\xe2\x80\xa9", 3, "Relay 4" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (editorui::relayItemText (juce::String::fromUTF8 (c.stored), c.index), juce::String (c.shown))
            << "'" << c.stored << "' at " << c.index;

    EXPECT_EQ (editorui::defaultRelayName (7), "Relay 8");
}

TEST (RelayItemText, OnlyTheStartOfALongNameIsShown)
{
    // Whatever the stored name's length, the box lays out no more than it can show.
    const auto limit = vorn::kMaxNameLength;
    const auto start = juce::String::repeatedString ("Drums", limit / 5) + "Kick";
    const auto cut = start.substring (0, limit);
    const juce::String wide = juce::CharPointer_UTF8 ("\xe9\x9f\xb3"); // three bytes in UTF-8

    struct Case
    {
        const char* what;
        juce::String stored;
        juce::String shown;
    };

    const Case cases[] = {
        { "at the limit", start.substring (0, limit), "3: " + cut },
        { "10 MB", start + juce::String::repeatedString ("x", 10 << 20), "3: " + cut },
        { "after a million blanks", juce::String::repeatedString (" \x01", 500000) + start, "3: " + cut },
        { "counted in characters", juce::String::repeatedString (wide, 2 * limit), "3: " + juce::String::repeatedString (wide, limit) },
        { "blanks at the cut are dropped", juce::String::repeatedString ("a", limit - 1) + "  tail",
          "3: " + juce::String::repeatedString ("a", limit - 1) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (editorui::relayItemText (c.stored, 2), c.shown) << c.what;
}

TEST (RelayTrackName, NamesFromOtherProcessesAlwaysShowSomething)
{
    // What a relay's slot can hand over: the hub has already cut the bytes at the last whole
    // UTF-8 character, so a name of 64 bytes whose last character was cut arrives shorter.
    const auto longName = juce::String::repeatedString ("x", 61) + juce::String (juce::CharPointer_UTF8 ("\xc3\xa9"));

    struct Case
    {
        juce::String reported;
        int position;
        juce::String shown;
    };

    const Case cases[] = {
        { "Kick", 0, "Kick" },
        { "", 0, "Track 1" },
        { "", 7, "Track 8" },
        { "   ", 2, "Track 3" },
        { "Lead\nVox", 1, "Lead Vox" },
        { "\t\x01\x1f\x7f", 4, "Track 5" },
        { "Pad\x1b[31m", 3, "Pad [31m" },
        { longName, 5, longName },
        { juce::CharPointer_UTF8 ("Lead\xc2\x85Vox\xc2\x9b" "31m"), 1, "Lead Vox 31m" }, // C1 controls
        { juce::CharPointer_UTF8 ("Kick\xe2\x80\xa8" "Bus\xe2\x80\xa9"), 0, "Kick Bus " }, // separators
        { juce::CharPointer_UTF8 ("\xc2\x80\xc2\x9f\xe2\x80\xa8"), 6, "Track 7" },
        { juce::CharPointer_UTF8 ("\xc2\x9f\xc2\xa9 Vox"), 2, juce::CharPointer_UTF8 (" \xc2\xa9 Vox") }, // U+00A9 shows
    };

    for (const auto& c : cases)
        EXPECT_EQ (editorui::relayTrackName (c.reported, c.position), c.shown) << c.reported;
}

// Stored and reported names may hold any bytes; a name is never walked past its end, and what
// it shows is its well-formed characters.
TEST (RelayItemText, BytesThatFormNoCharacterAreLeftOut)
{
    using namespace std::string_literals;
    using testsupport::rawString;

    const struct
    {
        std::string stored;
        const char* shown;
        const char* reported;
    } cases[] = {
        { "Bass\xFF", "3: Bass", "Bass" },
        { "Bass\xF0\x9F", "3: Bass", "Bass" },
        { "Bass\xE2", "3: Bass", "Bass" },
        { "\xC9", "Relay 3", "Track 2" }, // decoded by trusting it, a tab that announces one more byte
        { "\xC9\xC9 Drums", "3: Drums", " Drums" },
        { "Ki\x80" "ck\xC0\xAF", "3: Kick", "Kick" },
        { "\xED\xA0\x80Vox\xF4\x90\x80\x80", "3: Vox", "Vox" },
        { "Kick\0\xF0"s, "3: Kick", "Kick" },
        { "\xFF\xFE", "Relay 3", "Track 2" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (editorui::relayItemText (rawString (c.stored), 2), juce::String (c.shown)) << c.shown;
        EXPECT_EQ (editorui::relayTrackName (rawString (c.stored), 1), juce::String (c.reported)) << c.reported;
    }
}

TEST (AboutLine, NamesFormatRateAndVersion)
{
    using W = juce::AudioProcessor;
    const auto line = [] (std::initializer_list<const char*> parts)
    {
        juce::StringArray a;
        for (auto* p : parts)
            a.add (p);
        return a.joinIntoString (" " + kDot + " ");
    };

    EXPECT_EQ (editorui::aboutLine (W::wrapperType_AudioUnit, 48000.0),
               line ({ "KESTROVA", "VELTRIX 1.2.1", "AU", "48 KHZ", "32-BIT FLOAT", "HUB" }));
    EXPECT_EQ (editorui::aboutLine (W::wrapperType_VST3, 44100.0),
               line ({ "KESTROVA", "VELTRIX 1.2.1", "VST3", "44 KHZ", "32-BIT FLOAT", "HUB" }));
    EXPECT_EQ (editorui::aboutLine (W::wrapperType_LV2, 88200.0),
               line ({ "KESTROVA", "VELTRIX 1.2.1", "LV2", "88 KHZ", "32-BIT FLOAT", "HUB" }));
    EXPECT_EQ (editorui::aboutLine (W::wrapperType_Standalone, 22050.0),
               line ({ "KESTROVA", "VELTRIX 1.2.1", "STANDALONE", "22 KHZ", "32-BIT FLOAT", "HUB" }));
    EXPECT_EQ (editorui::aboutLine (W::wrapperType_Undefined, 96000.0),
               line ({ "KESTROVA", "VELTRIX 1.2.1", "96 KHZ", "32-BIT FLOAT", "HUB" }));

    for (double rate : { 0.0, -44100.0, std::nan ("") })
        EXPECT_EQ (editorui::aboutLine (W::wrapperType_Undefined, rate),
                   line ({ "KESTROVA", "VELTRIX 1.2.1", "-- KHZ", "32-BIT FLOAT", "HUB" }))
            << rate;

    // 22500 Hz is 22.5 kHz: halves round away from zero.
    EXPECT_TRUE (editorui::aboutLine (W::wrapperType_Undefined, 22500.0).contains ("23 KHZ"));
}

TEST (RenameDialogText, TitleMessageAndStoredName)
{
    EXPECT_EQ (editorui::renameTitle (2), "Rename relay group 3");
    EXPECT_EQ (editorui::renameMessage (0),
               "Shown in the Viewing dropdown and saved with your project.\nLeave empty to go back to \"Relay 1\".");

    const auto veryLong = juce::String::repeatedString ("Drums & Percussion ", 500);

    struct Case
    {
        juce::String typed;
        int group;
        juce::String stored;
    };

    const Case cases[] = {
        { "Drums", 2, "Drums" },  { "  Low End \t", 0, "Low End" }, { "", 4, "Relay 5" },
        { "    ", 7, "Relay 8" }, { veryLong, 1, veryLong.trim() }, // no length limit
    };

    for (const auto& c : cases)
        EXPECT_EQ (editorui::renamedRelay (c.typed, c.group), c.stored) << c.typed.substring (0, 40);
}

