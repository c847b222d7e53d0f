// What a field or box is given of a stored name: no more than the kit's limit of characters,
// only the well-formed ones, whatever bytes the name holds, and all on one line; and what a name
// field lets in of typed or pasted text.
#include "kit/NameCharacters.h"
#include "kit/NameLength.h"
#include "tests/support/RawText.h"

#include <gtest/gtest.h>

using testsupport::bytesOf;
using testsupport::rawString;

namespace
{
using namespace std::string_literals;

const std::string kWide = "\xe9\x9f\xb3"; // three bytes in UTF-8

std::string repeated (const std::string& text, int times)
{
    std::string all;

    for (int i = 0; i < times; ++i)
        all += text;

    return all;
}
} // namespace

// Bytes that end a name with a lead byte announce bytes past its end; a step that trusts them
// reads there (the address sanitizer build reports it), and hands on what it finds.
TEST (NameForField, KeepsOneLineOfWellFormedCharactersUpToTheLimit)
{
    const int limit = vorn::kMaxNameLength;

    const struct
    {
        const char* what;
        std::string stored;
        std::string shown;
    } cases[] = {
        { "a bare 0xFF last", "Bass\xFF", "Bass" },
        { "a four-byte character cut short at the end", "Bass\xF0\x9F", "Bass" },
        { "a lead byte last", "Bass\xE2", "Bass" },
        { "two bytes of three last", "Bass\xEF\xBF", "Bass" },
        { "a lead byte that decodes as a tab, alone", "\xC9", "" },
        { "a stray continuation byte", "Ki\x80" "ck", "Kick" },
        { "an overlong form", "\xC0\x80Kick\xE0\x80\xAF", "Kick" },
        { "a lone surrogate", "Ki\xED\xA0\x80" "ck", "Kick" },
        { "bytes that never occur in UTF-8", "\xFE" "Kick\xFF", "Kick" },
        { "a zero inside: the name ends there", "Kick\0\xF0\x9F\x8E\xB8"s, "Kick" },
        { "well formed", "Bass " + kWide, "Bass " + kWide },
        { "CR LF", "Kick\r\nSnare", "Kick  Snare" },
        { "LF, tab, DEL and a C1 control", "\nKick\tSn\x7F" "are\xC2\x85", " Kick Sn are " },
        { "line and paragraph separators", "Kick\xE2\x80\xA8Snare\xE2\x80\xA9", "Kick Snare " },
        { "over the limit, a bad byte inside it", repeated ("a", limit - 1) + "\xFF" "bc", repeated ("a", limit - 1) + "b" },
        { "over the limit in characters", repeated (kWide, limit + 1), repeated (kWide, limit) },
        { "at the limit, a bad byte after it", repeated ("a", limit) + "\xF0", repeated ("a", limit) },
    };

    for (const auto& c : cases)
    {
        const auto inField = vorn::nameForField (rawString (c.stored));
        EXPECT_EQ (bytesOf (inField), c.shown) << c.what;
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (inField.toRawUTF8(), (int) c.shown.size() + 1)) << c.what;
    }
}

TEST (NameForField, HandsBackAWholeNameWithoutACopy)
{
    for (const auto& name : { juce::String ("Kick"), juce::String(), rawString (repeated (kWide, vorn::kMaxNameLength)) })
        EXPECT_EQ (vorn::nameForField (name).toRawUTF8(), name.toRawUTF8());
}

// Typed and pasted text goes through the field's filter before the field sees it: the clipboard
// hands over another program's bytes as they came, and JUCE's own length limit steps through
// them by trusting lead bytes (the address sanitizer build reports a read past a lead byte last).
TEST (NameField, LetsInOneLineOfWellFormedCharactersUpToTheLimit)
{
    const int limit = vorn::kMaxNameLength;

    const struct
    {
        const char* what;
        std::string before;
        std::string inserted;
        std::string after;
    } cases[] = {
        { "a lead byte last", "Kick ", "Snare\xF0", "Kick Snare" },
        { "only a lead byte", "Kick", "\xE2", "Kick" },
        { "broken bytes inside", "", "Ki\xFF" "ck\xC0\x80", "Kick" },
        { "line breaks, tabs and separators", "", "Kick\r\nSnare\tHat\xE2\x80\xA8", "Kick  Snare Hat " },
        { "cut at the limit, a lead byte last", repeated ("a", limit - 2), "bcd\xF0", repeated ("a", limit - 2) + "bc" },
        { "a full field takes nothing", repeated ("a", limit), "b\xF0", repeated ("a", limit) },
    };

    for (const auto& c : cases)
    {
        juce::TextEditor field;
        vorn::filterNameField (field);
        field.setText (rawString (c.before), false);
        field.moveCaretToEnd();
        field.insertTextAtCaret (rawString (c.inserted));
        EXPECT_EQ (bytesOf (field.getText()), c.after) << c.what;
    }
}

TEST (NameCharacters, StepsOverWhatFormsNoCharacterAndTellsSo)
{
    const auto name = rawString ("K\xFF" "\xC3\xA9\xE2\x82");
    vorn::NameCharacters walk (name);

    ASSERT_TRUE (walk.next());
    EXPECT_EQ (walk.character(), (juce::juce_wchar) 'K');
    EXPECT_FALSE (walk.passedOver());

    ASSERT_TRUE (walk.next());
    EXPECT_EQ (walk.character(), (juce::juce_wchar) 0xE9);
    EXPECT_EQ (walk.numBytes(), 2u);
    EXPECT_TRUE (walk.passedOver());

    EXPECT_FALSE (walk.next()) << "the cut-short character at the end is no character";
    EXPECT_FALSE (walk.next()) << "and the end stays the end";
}
