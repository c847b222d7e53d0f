/*
 * Guesses a role by substring search over an ordered rule table. roleForName derives a lower-case
 * and an alphanumeric-only form of the name and hands both down to nameMatches, rule by rule,
 * until one accepts. Keywords are compared as written, so one with a capital letter would match
 * nothing.
 */
#include "RoleRules.h"

#include <algorithm>
#include <iterator>

namespace automix
{
namespace
{
    // Hand-written rather than <cctype>: those follow the host's locale and are undefined for
    // the negative chars that UTF-8 bytes above 0x7f become.
    char asciiLower (char c) noexcept
    {
        const auto byte = static_cast<unsigned char> (c);
        return byte >= 'A' && byte <= 'Z' ? static_cast<char> (byte - 'A' + 'a') : c;
    }

    bool isAsciiAlnum (char c) noexcept
    {
        const auto byte = static_cast<unsigned char> (c);
        return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
    }

    std::string alnumBytes (const std::string& text)
    {
        std::string result;
        std::copy_if (text.begin(), text.end(), std::back_inserter (result), isAsciiAlnum);
        return result;
    }

    bool anyMatches (const std::vector<std::string>& keywords, const std::string& lowerCase, const std::string& compact)
    {
        // An empty list gives false: a rule without excludes bars no name, and one without
        // includes would accept none.
        return std::any_of (keywords.begin(),
                            keywords.end(),
                            [&] (const std::string& keyword) { return nameMatches (lowerCase, compact, keyword); });
    }

    // Keywords match inside longer words too, so a short one added to an early row can take names
    // from the rows below.
    std::vector<RoleRule> makeRules()
    {
        // "bass drum" reaches the kick row before the bass row, "808" and "sub" win over
        // "bass", and the vocal effects come before the lead vocal.
        return {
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
    }
} // namespace

const std::vector<RoleRule>& roleRules()
{
    static const std::vector<RoleRule> rules = makeRules();
    return rules;
}

std::string lowerCaseForm (const std::string& name)
{
    std::string result (name);
    std::transform (result.begin(), result.end(), result.begin(), asciiLower);
    return result;
}

std::string compactForm (const std::string& name)
{
    return alnumBytes (lowerCaseForm (name));
}

bool nameMatches (const std::string& lowerCase, const std::string& compact, const std::string& keyword)
{
    // find() reports an empty string at position 0, so without the first test an empty keyword
    // would match every name.
    if (! keyword.empty() && lowerCase.find (keyword) != std::string::npos)
        return true;

    // Plain keywords stay out of the compact form because it joins neighbouring words: "Club
    // Drums" becomes "clubdrums", which contains "bd" and would pass for a kick.
    const auto compactKeyword = alnumBytes (keyword);

    // A keyword of letters and digits only has had its one chance above.
    if (compactKeyword.empty() || compactKeyword.size() == keyword.size())
        return false;

    return compact.find (compactKeyword) != std::string::npos;
}

Role roleForName (const std::string& name)
{
    const auto lowerCase = lowerCaseForm (name);
    // Built from the form already lowered; compactForm (name) would give the same bytes but lower
    // them twice.
    const auto compact = alnumBytes (lowerCase);

    for (const auto& rule : roleRules())
    {
        // An exclude skips this rule only. "Vox Main FX" is barred from leadVocal by "fx", goes on
        // down the table and ends at the fx row.
        if (anyMatches (rule.excludes, lowerCase, compact))
            continue;

        if (anyMatches (rule.includes, lowerCase, compact))
            return rule.role;
    }

    return Role::other;
}
} // namespace automix
