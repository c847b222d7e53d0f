// What a field or box is given of a stored name: no more than the kit's limit of characters,
// and only the well-formed ones, whatever bytes the name holds.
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
TEST (LimitedName, KeepsOnlyWellFormedCharactersUpToTheLimit)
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
        { "over the limit, a bad byte inside it", repeated ("a", limit - 1) + "\xFF" "bc", repeated ("a", limit - 1) + "b" },
        { "over the limit in characters", repeated (kWide, limit + 1), repeated (kWide, limit) },
        { "at the limit, a bad byte after it", repeated ("a", limit) + "\xF0", repeated ("a", limit) },
    };

    for (const auto& c : cases)
    {
        const auto limited = vorn::limitedName (rawString (c.stored));
        EXPECT_EQ (bytesOf (limited), c.shown) << c.what;
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (limited.toRawUTF8(), (int) c.shown.size() + 1)) << c.what;
    }
}

TEST (LimitedName, HandsBackAWholeNameWithoutACopy)
{
    for (const auto& name : { juce::String ("Kick"), juce::String(), rawString (repeated (kWide, vorn::kMaxNameLength)) })
        EXPECT_EQ (vorn::limitedName (name).toRawUTF8(), name.toRawUTF8());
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
