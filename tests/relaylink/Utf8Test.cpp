/*
 * Checks four UTF-8 helpers: the cut to a byte limit, the length of the valid prefix, the filter
 * that keeps only well-formed characters, and the length of one character in a zero-terminated
 * text. Each test runs a table and compares a byte count or a text with the expected one. The
 * sample characters of two, three and four bytes are shared by the tables.
 */
#include "engine/relaylink/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace relay;

namespace
{
std::string repeat (char c, std::size_t n)
{
    return std::string (n, c);
}

const std::string kTwoByte = "\xC3\xA9";          // é
const std::string kThreeByte = "\xE2\x82\xAC";    // €
const std::string kFourByte = "\xF0\x9F\x8E\xB8"; // guitar emoji

// `kept` is the byte count expected back: the cut, the valid prefix or one character, depending on
// the test.
struct CutCase
{
    std::string text;
    std::size_t kept;
    const char* what;
};
} // namespace

TEST (Utf8, CutKeepsWholeCharactersOfAtMost63Bytes)
{
    // A character that does not fit is dropped whole: 62 letters and a two-byte character make 64
    // bytes, so 62 stay, while 61 letters and the same character end exactly at 63. In the last
    // row every cut from 1 to 63 would fall before a continuation byte, which leaves 0.
    const CutCase cases[] = {
        { "", 0, "empty" },
        { "Track", 5, "short" },
        { repeat ('a', 63), 63, "exactly 63 bytes" },
        { repeat ('a', 64), 63, "64 bytes: first 63" },
        { repeat ('a', 62) + kTwoByte, 62, "two-byte character across the limit" },
        { repeat ('a', 61) + kThreeByte, 61, "three-byte character across the limit" },
        { repeat ('a', 60) + kFourByte, 60, "four-byte character across the limit" },
        { repeat ('a', 61) + kTwoByte + "b", 63, "two-byte character that ends at the limit" },
        { repeat ('a', 59) + kFourByte + "b", 63, "four-byte character that ends at the limit" },
        { std::string ("\xE2") + repeat ('\x80', 70), 0, "only continuation bytes after the first" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (utf8CutLength (c.text.data(), c.text.size(), kTrackNameMaxBytes), c.kept) << c.what;
}

TEST (Utf8, ValidLengthStopsBeforeTheFirstMalformedSequence)
{
    // The malformed rows start with "ab", so 2 means the count stops before the bad sequence and
    // not inside it. The first row adds up to 5 + 2 + 3 + 4 = 14. Literals such as "\xC3" "c" are
    // split because a hex escape swallows every hex digit after it, and c is one.
    const CutCase cases[] = {
        { "Bass " + kTwoByte + kThreeByte + kFourByte, 14, "well formed throughout" },
        { "ab\x80" "cd", 2, "stray continuation byte" },
        { "ab\xC3", 2, "sequence cut short by the end" },
        { "ab\xE2\x82", 2, "three-byte sequence cut short" },
        { "ab\xC3" "c", 2, "lead byte without continuation" },
        { "ab\xC0\xAF", 2, "overlong two-byte form" },
        { "ab\xE0\x80\xAF", 2, "overlong three-byte form" },
        { "ab\xED\xA0\x80", 2, "surrogate" },
        { "ab\xF4\x90\x80\x80", 2, "above U+10FFFF" },
        { "ab\xFF", 2, "byte that never occurs in UTF-8" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (validUtf8Length (c.text.data(), c.text.size()), c.kept) << c.what;
}

TEST (Utf8, WellFormedTextLeavesOutEveryByteOfNoCharacter)
{
    // The expected result is a text here, since a length alone would not show which bytes were
    // left out.
    struct Case
    {
        std::string text;
        std::string kept;
        const char* what;
    };

    const Case cases[] = {
        { "Bass " + kTwoByte + kThreeByte + kFourByte, "Bass " + kTwoByte + kThreeByte + kFourByte, "well formed" },
        { "", "", "empty" },
        { "\xFF" "Bass", "Bass", "byte that never occurs in UTF-8, first" },
        { "ab\x80" "cd\xBF", "abcd", "stray continuation bytes" },
        { "ab\xC3" "c", "abc", "lead byte without continuation" },
        { "\xE2\x82" "Kick", "Kick", "three-byte sequence cut short" },
        { "ab" + kFourByte.substr (0, 3), "ab", "four-byte sequence cut short by the end" },
        { "\xC0\xAF" "Hats", "Hats", "overlong two-byte form" },
        { "\xE0\x80\xAF" "Pad", "Pad", "overlong three-byte form" },
        { "\xED\xA0\x80" "Vox", "Vox", "surrogate" },
        { "\xF4\x90\x80\x80" "Sub", "Sub", "above U+10FFFF" },
        { "\xC3" + kTwoByte, kTwoByte, "a lead byte before a whole character" },
        { "\xFE\xFF", "", "nothing well formed" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (wellFormedUtf8 (c.text.data(), c.text.size()), c.kept) << c.what;
}

// A character read from a zero-terminated text never takes a byte past the terminator, even
// where the bytes after it would complete the character its lead byte announces.
TEST (Utf8, CharacterLengthStopsAtTheTerminator)
{
    using namespace std::string_literals;

    // The s suffix keeps the bytes behind an inner zero, where a plain literal would end the
    // string. A result of 0 stands both for the end of the text and for a malformed sequence, so
    // the length alone does not tell them apart.
    const CutCase cases[] = {
        { "a", 1, "ASCII" },
        { kTwoByte, 2, "two bytes" },
        { kThreeByte + "x", 3, "three bytes" },
        { kFourByte, 4, "four bytes" },
        { "", 0, "the terminator" },
        { "\xF0\0\x9F\x8E\xB8"s, 0, "lead byte, then the terminator, then the rest of an emoji" },
        { "\xE2\x82\0\xAC"s, 0, "two of three bytes before the terminator" },
        { "\xC3" "a", 0, "lead byte without continuation" },
        { "\x80" "a", 0, "stray continuation byte" },
        { "\xFF\xBF\xBF\xBF", 0, "byte that never occurs in UTF-8" },
        { "\xC0\xAF", 0, "overlong form" },
        { "\xED\xA0\x80", 0, "surrogate" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (characterLength (c.text.c_str()), c.kept) << c.what;
}
