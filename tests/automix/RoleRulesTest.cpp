#include "automix/RoleRules.h"
#include "automix/Role.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using automix::Role;

namespace
{
TEST (RoleRules, TableRowsInOrder)
{
    struct Row
    {
        Role role;
        std::vector<std::string> includes;
        std::vector<std::string> excludes;
    };

    const std::vector<Row> expected{
        { Role::sub808, { "808", "sub" }, {} },
        { Role::kick, { "kick", "bd", "bass drum" }, {} },
        { Role::snare, { "snare", "clap", "rim" }, {} },
        { Role::hatsPerc, { "hat", "hh", "perc", "ride", "cym", "shaker", "tom" }, {} },
        { Role::vocalFx, { "vocal fx", "vox fx", "adlib", "harmony", "doubles" }, {} },
        { Role::leadVocal, { "vox", "vocal", "lead vox" }, { "fx" } },
        { Role::bass, { "bass", "bassline", "reese" }, { "bass drum" } },
        { Role::leadSynth, { "lead", "synth", "pluck", "arp" }, {} },
        { Role::padsKeys, { "pad", "chord", "keys", "organ", "string", "piano" }, {} },
        { Role::fx, { "fx", "riser", "sweep", "impact", "foley", "noise" }, {} },
    };

    const auto& rules = automix::roleRules();
    ASSERT_EQ (rules.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (rules[i].role, expected[i].role) << "row " << i + 1;
        EXPECT_EQ (rules[i].includes, expected[i].includes) << "row " << i + 1;
        EXPECT_EQ (rules[i].excludes, expected[i].excludes) << "row " << i + 1;
    }

    EXPECT_EQ (&automix::roleRules(), &rules) << "built once";
}

struct NameCase
{
    const char* name;
    Role role;
};

void expectRoles (const std::vector<NameCase>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ (automix::roleForName (c.name), c.role) << "name \"" << c.name << "\"";
}

TEST (RoleRules, RolesOfNames)
{
    expectRoles ({
        { "Kick", Role::kick },
        { "BD 1", Role::kick },
        { "Bass Drum", Role::kick },  // the kick row comes before the bass row
        { "Bass-Drum", Role::kick },  // through the compact form
        { "808 Bass", Role::sub808 }, // row 1 first
        { "Sub Bass", Role::sub808 },
        { "Subtle Pad", Role::sub808 }, // "sub" is a plain substring
        { "Bass", Role::bass },
        { "Bassline", Role::bass },
        { "Reese", Role::bass },
        { "Brass", Role::other }, // holds no "bass"
        { "Snare Top", Role::snare },
        { "Rimshot", Role::snare },
        { "Shaker", Role::hatsPerc },
        { "HiHat", Role::hatsPerc },
        { "Vox FX", Role::vocalFx },
        { "Vox-FX", Role::vocalFx },
        { "VOXFX", Role::vocalFx },
        { "Adlibs", Role::vocalFx },
        { "Lead Vox", Role::leadVocal },
        { "Vocal", Role::leadVocal },
        { "Vocal Chop FX", Role::fx }, // no row-5 keyword; row 6 excludes it through "fx"
        { "Lead Synth", Role::leadSynth },
        { "Harp", Role::leadSynth }, // holds "arp"
        { "Strings", Role::padsKeys },
        { "Piano", Role::padsKeys },
        { "Riser", Role::fx },
        { "", Role::other },
        { "Track", Role::other },
        { "Track 3", Role::other },
    });
}

// UTF-8 bytes are never letters or digits: they stay as they are in the lower-case form and
// drop out of the compact one, and no byte above 0x7f is handed to the C library. (Bytes are
// written as octal escapes, which end after three digits.)
TEST (RoleRules, BytesAbove127)
{
    expectRoles ({
        { "Vox\342\200\224FX", Role::vocalFx }, // an em dash between the words
        { "VOX\302\240FX", Role::vocalFx },     // a no-break space
        { "Kick \303\234ber", Role::kick },
        { "CLAP \303\211", Role::snare },
        { "B\303\244ss", Role::other },  // the umlaut is not an a
        { "\303\204DLIB", Role::other }, // nor is the capital one lowered to one
        { "\377\376\200", Role::other }, // not UTF-8 at all
    });

    EXPECT_EQ (automix::lowerCaseForm ("\303\204BC\377"), "\303\204bc\377");
    EXPECT_EQ (automix::compactForm ("\303\204B-C 9\377"), "bc9");
}

TEST (RoleRules, KeywordMatching)
{
    struct Case
    {
        const char* lowerCase;
        const char* compact;
        const char* keyword;
        bool matches;
    };

    const Case cases[] = {
        { "vox-fx", "voxfx", "vox fx", true }, // a keyword with a space, through the compact form
        { "vox fx", "voxfx", "vox fx", true }, // and as a plain substring
        { "b-d", "bd", "bd", false },          // an alphanumeric keyword only as a substring
        { "kick", "kick", "kick", true },
        { "ab", "ab", " ", false }, // nothing alphanumeric left to look for
        { "a b", "ab", " ", true }, // but the substring still counts
        { "bass drum", "bassdrum", "bass-drum", true },
        { "snare", "snare", "SNARE", false }, // keywords are lower case; the name's compact form too
    };

    for (const auto& c : cases)
        EXPECT_EQ (automix::nameMatches (c.lowerCase, c.compact, c.keyword), c.matches)
            << "keyword \"" << c.keyword << "\" in \"" << c.lowerCase << "\"";

    for (const char* name : { "", "kick", "vox fx", " " })
        EXPECT_FALSE (automix::nameMatches (name, automix::compactForm (name), ""))
            << "empty keyword in \"" << name << "\"";
}

// A Latin-1 locale made for the test: there the C library counts byte 0xC4 (A with diaeresis) as a
// letter and lowers it to 0xE4. The names must still be read as the POSIX locale reads them.
class RoleRulesInLatin1 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = std::setlocale (LC_ALL, nullptr);
        const auto dir = std::filesystem::temp_directory_path() / ("automix-locale-" + std::to_string (::getpid()));
        std::filesystem::create_directories (dir);
        localeDir = dir.string();

        const auto command = "localedef -i de_DE -f ISO-8859-1 '" + localeDir + "/de_DE.ISO-8859-1' >/dev/null 2>&1";
        ASSERT_EQ (std::system (command.c_str()), 0) << "localedef (package locales) is needed";
        ::setenv ("LOCPATH", localeDir.c_str(), 1);
        ASSERT_NE (std::setlocale (LC_ALL, "de_DE.ISO-8859-1"), nullptr);
    }

    void TearDown() override
    {
        std::setlocale (LC_ALL, previous.c_str());
        ::unsetenv ("LOCPATH");
        std::filesystem::remove_all (localeDir);
    }

    std::string previous;
    std::string localeDir;
};

TEST_F (RoleRulesInLatin1, NamesAreReadAsInThePosixLocale)
{
    // Read at run time: the compiler may fold calls on constants as if in the C locale.
    volatile int aUmlaut = 0xC4;
    ASSERT_TRUE (std::isalnum (aUmlaut)) << "the locale is not in force";
    ASSERT_EQ (std::tolower (aUmlaut), 0xE4);

    EXPECT_EQ (automix::lowerCaseForm ("\304"), "\304");
    EXPECT_EQ (automix::compactForm ("Vox\304FX"), "voxfx");

    // Were 0xC4 a letter, the compact form would keep it and "vox fx" would not match.
    EXPECT_EQ (automix::roleForName ("Vox\304FX"), Role::vocalFx);
    EXPECT_EQ (automix::roleForName ("Bass\304Drum"), Role::kick);
}

TEST (RoleNames, DisplayNames)
{
    const char* expected[] = { "Sub/808",    "Kick",  "Snare/Clap", "Hats/Perc", "Bass", "Lead",
                               "Pad/Chords", "Vocal", "Vocal FX",   "FX/Riser",  "Other" };

    for (int value = 0; value <= 10; ++value)
        EXPECT_STREQ (automix::roleName (static_cast<Role> (value)), expected[value]) << "role " << value;

    for (int value : { 11, 1000, -1 })
        EXPECT_STREQ (automix::roleName (static_cast<Role> (value)), "Other") << "role " << value;
}
} // namespace
