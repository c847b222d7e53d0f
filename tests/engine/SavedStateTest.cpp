/*
 * Checks what the audio processor writes as its saved state and what it makes of bytes handed back
 * to it: intact, hand-made, out of range, cut short, padded or random. Most tests feed a block to
 * a processor through restore and compare a Settings snapshot with an expected one, often an
 * earlier snapshot with a few fields edited. A stored value may be applied, limited to its range
 * or counted as absent, while bytes that hold no acceptable tree must change nothing. The looped
 * tests build a new processor for each case, so no state passes from one case to the next.
 */
#include "engine/CalyxaAudioProcessor.h"
#include "tests/support/BrokenNames.h"
#include "tests/support/HandWrittenTree.h"
#include "tests/support/PaddedTree.h"
#include "tests/support/RawText.h"
#include "tests/support/StateChangeCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>

namespace
{
juce::MemoryBlock save (CalyxaAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// The plug-in call takes its size as an int, which is why a negative size is a case of its own
// further down.
void restore (CalyxaAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// The framework's own writer produces these bytes, so a test can store a value of a type the
// processor does not write itself, such as text for theme or a double for selectedRelay.
juce::MemoryBlock bytesOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    tree.writeToStream (out);
    return block;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Sets the pairs in the order given, without an undo manager. A name listed twice would end up as
// one property with the later value, so a tree that repeats a name has to come from
// handWrittenTree instead.
void setAll (juce::ValueTree& tree, std::initializer_list<std::pair<const char*, juce::var>> properties)
{
    for (const auto& [name, value] : properties)
        tree.setProperty (name, value, nullptr);
}

// Every saved setting, so a test can tell "unchanged" from "changed".
struct Settings
{
    // Freeze has no field because it is not saved; the round-trip test looks at it directly. A new
    // saved setting needs a field here, a copy in of() and a term in operator==, or the
    // comparisons pass whatever a restore does to it.
    juce::String mainName;
    juce::StringArray relayNames;
    int selectedRelay, selectedGenre, theme, labelStyle;
    bool autoMix, singleHud, cbAssist, autoMixAck, mainCurve;
    float tilt, calib, clash, smoothing;

    // The copy stands apart from the processor, so a snapshot taken before a restore keeps the old
    // values and can be edited into the expected result.
    static Settings of (const CalyxaAudioProcessor& p)
    {
        Settings s;
        s.mainName = p.mainName;

        // Appending in index order keeps slot 2 here equal to relayNames[2] there, which the cases
        // that call relayNames.set rely on.
        for (const auto& n : p.relayNames)
            s.relayNames.add (n);

        s.selectedRelay = p.selectedRelay;
        s.selectedGenre = p.selectedGenre;
        s.theme = p.theme;
        s.labelStyle = p.labelStyle;
        s.autoMix = p.autoMix;
        s.singleHud = p.singleHud;
        s.cbAssist = p.cbAssist;
        s.autoMixAck = p.autoMixAck;
        s.mainCurve = p.mainCurve;
        s.tilt = p.spectrumTilt;
        s.calib = p.spectrumCalib;
        s.clash = p.clashThresh;
        s.smoothing = p.smoothing;
        return s;
    }

    // Floats are compared exactly, so a limited smoothing must come back as the very float 0.95f.
    // A NaN is unequal even to itself, so one that slipped through a restore would fail the
    // comparison.
    bool operator== (const Settings& o) const
    {
        return mainName == o.mainName && relayNames == o.relayNames && selectedRelay == o.selectedRelay
               && selectedGenre == o.selectedGenre && theme == o.theme && labelStyle == o.labelStyle
               && autoMix == o.autoMix && singleHud == o.singleHud && cbAssist == o.cbAssist
               && autoMixAck == o.autoMixAck && mainCurve == o.mainCurve && tilt == o.tilt && calib == o.calib
               && clash == o.clash && smoothing == o.smoothing;
    }
};

// The numbers lie inside the ranges a restore keeps, for instance relay 5 of 0 to 7 and smoothing
// 0.35 below 0.95, so a round trip hands them back unchanged. Smoothing and cbAssist also differ
// from a new processor's 0.7 and true, so a restore that skipped them would show.
void setEverything (CalyxaAudioProcessor& p)
{
    p.mainName = "Mix Bus";

    // The last character is two bytes in UTF-8, so "Group 0 é" has 9 characters in 10 bytes and a
    // mix-up of the two counts would damage the name.
    for (int i = 0; i < 8; ++i)
        p.relayNames[i] = "Group " + juce::String (i) + " \xc3\xa9";

    p.selectedRelay = 5;
    p.selectedGenre = 2;
    // A stored true comes back as false, so a test that compares a restored processor with this
    // one has to clear the flag first or expect false.
    p.autoMix = true;
    p.spectrumTilt = 3.0f;
    p.spectrumCalib = -2.5f;
    p.clashThresh = -6.0f;
    p.singleHud = true;
    p.theme = 3;
    p.labelStyle = 1;
    p.cbAssist = false;
    p.smoothing = 0.35f;
    p.autoMixAck = true;
    p.mainCurve = true;
    // Switched on so that the round-trip test would notice if it were ever saved and restored.
    p.freeze = true;
}
} // namespace

// Reads the block with the framework's reader instead of the processor's restore, so a mistake
// made the same way in saving and restoring cannot hide here.
TEST (SavedState, WritesTheTreeWithItsPropertiesInOrderAndType)
{
    CalyxaAudioProcessor p;
    const auto block = save (p);
    // The stream reads the block in place without copying it, so the block has to outlive the
    // stream.
    juce::MemoryInputStream in (block, false);
    const auto tree = juce::ValueTree::readFromStream (in);

    ASSERT_TRUE (tree.hasType ("CalyxaState"));
    EXPECT_EQ (tree.getNumChildren(), 0);

    using Check = std::function<bool (const juce::var&)>;
    // These look at the stored type and do not convert: a flag saved as the int 1 would fail
    // isBool although it reads back as true. The float settings are expected as doubles because
    // juce::var has no float type.
    const Check isString = [] (const juce::var& v) { return v.isString(); };
    const Check isInt = [] (const juce::var& v) { return v.isInt(); };
    const Check isBool = [] (const juce::var& v) { return v.isBool(); };
    const Check isDouble = [] (const juce::var& v) { return v.isDouble(); };

    // The position in this list is the position in the tree, so a property added to or moved
    // within the saved state needs the same change here.
    const std::vector<std::pair<juce::String, Check>> expected = {
        { "mainName", isString }, { "relay0", isString }, { "relay1", isString }, { "relay2", isString },
        { "relay3", isString }, { "relay4", isString }, { "relay5", isString }, { "relay6", isString },
        { "relay7", isString }, { "selectedRelay", isInt }, { "selectedGenre", isInt }, { "autoMix", isBool },
        { "spectrumTilt", isDouble }, { "spectrumCalib", isDouble }, { "clashThresh", isDouble },
        { "singleHud", isBool }, { "theme", isInt }, { "labelStyle", isInt }, { "cbAssist", isBool },
        { "smoothing", isDouble }, { "autoMixAck", isBool }, { "mainCurve", isBool },
    };

    // A wrong count ends the test, since the loop below pairs entries by index and one missing
    // property would make the later ones look wrong too.
    ASSERT_EQ (tree.getNumProperties(), (int) expected.size());

    for (int i = 0; i < (int) expected.size(); ++i)
    {
        EXPECT_EQ (tree.getPropertyName (i).toString(), expected[(size_t) i].first) << i;
        EXPECT_TRUE (expected[(size_t) i].second (tree[tree.getPropertyName (i)])) << expected[(size_t) i].first;
    }

    // A new processor's smoothing is the float 0.7f, which widens to about 0.699999988 and not to
    // the double 0.7, so the expected value is widened the same way.
    EXPECT_DOUBLE_EQ ((double) tree["smoothing"], (double) 0.7f);
}

TEST (SavedState, SaveReplacesWhatTheBlockHeld)
{
    CalyxaAudioProcessor p;
    // Equality covers size and content, so any of these ten thousand zeros left before or after
    // the new state would fail the check.
    juce::MemoryBlock block (10000, true);
    p.getStateInformation (block);
    EXPECT_EQ (block, save (p));
}

TEST (SavedState, RoundTripReproducesEverySavedSettingButNotFreezeOrAutoMix)
{
    CalyxaAudioProcessor source, target;
    setEverything (source);
    restore (target, save (source));

    auto expected = Settings::of (source);
    // The source has auto-mix on, and this is the one saved setting in which the target may differ
    // from it.
    expected.autoMix = false;
    EXPECT_TRUE (Settings::of (target) == expected);
    EXPECT_FALSE (target.freeze.load());

    // The restored state saves to the same bytes, apart from auto-mix.
    source.autoMix = false;
    EXPECT_EQ (save (target), save (source));
}

// JUCE compares and saves text by trusting its lead bytes, so a name is kept as its well-formed
// characters: what the editors show, what the next save writes and what compares equal are then
// one and the same. A name that is well formed, line breaks and all, is kept byte for byte.
TEST (SavedState, NamesAreKeptAsTheirWellFormedCharacters)
{
    auto names = testsupport::brokenNames();
    // Both added names are well formed already, so the stored and the kept bytes are the same.
    // They catch a filter that removes too much.
    names.push_back ({ "well formed with CR LF", "Kick\r\nSnare", "Kick\r\nSnare" });
    names.push_back ({ "well formed with four-byte characters", "Bass \xF0\x9F\x8E\xB8", "Bass \xF0\x9F\x8E\xB8" });

    for (const auto& n : names)
    {
        SCOPED_TRACE (n.what);
        CalyxaAudioProcessor p;
        // The same bytes go into the main name and one relay name, so both are tested. The tree
        // holds no other name, so index 2 must still show its default, which is numbered from one:
        // "Relay 3".
        const auto state =
            testsupport::stateWithRawStrings ("CalyxaState", { { "mainName", n.stored }, { "relay3", n.stored } });
        restore (p, state);
        EXPECT_EQ (testsupport::bytesOf (p.mainName), n.kept);
        EXPECT_EQ (testsupport::bytesOf (p.relayNames[3]), n.kept);
        EXPECT_EQ (p.relayNames[2], "Relay 3") << "names that are absent stay";

        // A new processor holds default names, so the text found in it can only have come through
        // the saved bytes.
        CalyxaAudioProcessor again;
        restore (again, save (p));
        EXPECT_EQ (testsupport::bytesOf (again.mainName), n.kept) << "a save and restore keeps it";
        EXPECT_EQ (testsupport::bytesOf (again.relayNames[3]), n.kept);
    }
}

// A rename that differs from the stored name only in bytes that form no character is none.
TEST (SavedState, AnEditedNameIsKeptAsItsWellFormedCharacters)
{
    CalyxaAudioProcessor p;
    // take() hands over the changes counted since the previous call, as the 0 between the two 1s
    // shows, so it has to be called after each edit.
    testsupport::StateChangeCounter edits (p);

    // C0 80 is an overlong form of NUL, which UTF-8 does not allow, so both bytes are dropped and
    // "KickSnare" is stored as one change.
    p.editRelayName (0, testsupport::rawString ("Kick\xC0\x80Snare"));
    EXPECT_EQ (testsupport::bytesOf (p.relayNames[0]), "KickSnare");
    EXPECT_EQ (edits.take(), 1);

    // F0 announces a four-byte character, but "Sna" cannot continue it, so only the F0 is dropped.
    // What remains is "KickSnare" again, equal to the stored name, and no change is reported.
    p.editRelayName (0, testsupport::rawString ("Kick\xF0Snare"));
    EXPECT_EQ (edits.take(), 0) << "the same characters";

    p.editRelayName (0, "Kick");
    EXPECT_EQ (testsupport::bytesOf (p.relayNames[0]), "Kick");
    EXPECT_EQ (edits.take(), 1);
}

// A case pairs a small tree with the edit that turns the earlier settings into the expected ones.
// Fields the edit leaves alone are thereby checked to have kept their values.
TEST (SavedState, RestoreRules)
{
    struct Case
    {
        const char* what;
        // Receives a tree without properties, so whatever it does not set is absent from the
        // bytes.
        std::function<void (juce::ValueTree&)> build;
        std::function<void (Settings&)> expect;  // applied to the settings before the restore
    };

    const auto cbOff = [] (Settings& s) { s.cbAssist = false; };

    // Index settings go to the nearest end of their range: relay 12 becomes 7 and -3 becomes 0.
    // Being limited and counting as absent are different outcomes, as smoothing shows: 1.5 becomes
    // 0.95, while 1.0e300 leaves the earlier 0.35.
    const Case cases[] = {
        { "only theme 9: theme 7, and the missing cbAssist turns the assist off",
          [] (auto& t) { t.setProperty ("theme", 9, nullptr); },
          [] (auto& s) { s.theme = 7; s.cbAssist = false; } },
        { "selectedRelay -3 restores 0", [] (auto& t) { t.setProperty ("selectedRelay", -3, nullptr); t.setProperty ("cbAssist", true, nullptr); },
          [] (auto& s) { s.selectedRelay = 0; s.cbAssist = true; } },
        { "selectedRelay 12 restores 7", [] (auto& t) { t.setProperty ("selectedRelay", 12, nullptr); },
          [&] (auto& s) { s.selectedRelay = 7; cbOff (s); } },
        { "selectedGenre 5 restores 2", [] (auto& t) { t.setProperty ("selectedGenre", 5, nullptr); },
          [&] (auto& s) { s.selectedGenre = 2; cbOff (s); } },
        { "labelStyle 7 restores 1", [] (auto& t) { t.setProperty ("labelStyle", 7, nullptr); },
          [&] (auto& s) { s.labelStyle = 1; cbOff (s); } },
        { "labelStyle -4 restores 0", [] (auto& t) { t.setProperty ("labelStyle", -4, nullptr); },
          [&] (auto& s) { s.labelStyle = 0; cbOff (s); } },
        { "smoothing 1.5 restores 0.95", [] (auto& t) { t.setProperty ("smoothing", 1.5, nullptr); },
          [&] (auto& s) { s.smoothing = 0.95f; cbOff (s); } },
        { "smoothing -1 restores 0", [] (auto& t) { t.setProperty ("smoothing", -1.0, nullptr); },
          [&] (auto& s) { s.smoothing = 0.0f; cbOff (s); } },
        { "spectrumTilt 100 is not limited", [] (auto& t) { t.setProperty ("spectrumTilt", 100.0, nullptr); },
          [&] (auto& s) { s.tilt = 100.0f; cbOff (s); } },
        { "autoMix true restores false", [] (auto& t) { t.setProperty ("autoMix", true, nullptr); },
          [&] (auto& s) { s.autoMix = false; cbOff (s); } },
        { "a double read as an integer is truncated", [] (auto& t) { t.setProperty ("selectedRelay", 2.9, nullptr); },
          [&] (auto& s) { s.selectedRelay = 2; cbOff (s); } },
        { "a number read as a boolean is true when not zero", [] (auto& t) { t.setProperty ("singleHud", 0.5, nullptr); t.setProperty ("cbAssist", 2, nullptr); },
          [] (auto& s) { s.singleHud = true; s.cbAssist = true; } },
        { "numbers beyond int's range count as absent; the rest applies",
          [] (auto& t)
          {
              // -2147483649.0 is just one below the smallest int. The low 32 bits of 1 << 40 are
              // all zero, so plain narrowing would turn labelStyle into 0, whereas the expected
              // result keeps the earlier 1.
              setAll (t, { { "theme", 7.7e228 }, { "selectedRelay", -1.0e300 }, { "selectedGenre", -2147483649.0 },
                           { "labelStyle", (juce::int64) 1 << 40 }, { "relay2", "Drums" } });
          },
          [&] (auto& s) { s.relayNames.set (2, "Drums"); cbOff (s); } },
        { "numbers at the edges of int's range are limited",
          [] (auto& t)
          {
              // The range test applies to the truncated number: 2147483647.9 becomes 2147483647,
              // which fits an int and is then limited to theme 7. In the same way -2147483648.5
              // becomes the smallest int and then relay 0.
              setAll (t, { { "theme", 2147483647.9 }, { "selectedRelay", -2147483648.5 },
                           { "labelStyle", (juce::int64) -2147483648LL } });
          },
          [&] (auto& s) { s.theme = 7; s.selectedRelay = 0; s.labelStyle = 0; cbOff (s); } },
        { "numbers that are not finite count as absent; the rest applies",
          [] (auto& t)
          {
              // The name stays "Mix Bus" and does not become the text of a NaN, theme stays 3 and
              // the tilt stays 3.0. Smoothing shows that the properties after the unusable ones
              // are still read.
              setAll (t, { { "mainName", kNaN }, { "theme", kInf }, { "spectrumTilt", -kInf }, { "singleHud", kNaN },
                           { "cbAssist", kNaN }, { "smoothing", 0.5 } });
          },
          [&] (auto& s) { s.smoothing = 0.5f; cbOff (s); } },
        { "text read as an integer is 0", [] (auto& t) { t.setProperty ("theme", "abc", nullptr); },
          [&] (auto& s) { s.theme = 0; cbOff (s); } },
        { "a number read as text is its decimal form", [] (auto& t) { t.setProperty ("relay4", 42, nullptr); },
          [&] (auto& s) { s.relayNames.set (4, "42"); cbOff (s); } },
        { "numbers beyond float's range count as absent",
          [] (auto& t)
          {
              // The largest float is about 3.4e38, so 1.0e30 fits and is applied to the tilt,
              // which has no limit of its own. The text "1e999" is too large even for a double.
              setAll (t, { { "smoothing", 1.0e300 }, { "clashThresh", -1.0e300 }, { "spectrumCalib", "1e999" },
                           { "spectrumTilt", 1.0e30 } });
          },
          [&] (auto& s) { s.tilt = 1.0e30f; cbOff (s); } },
    };

    for (const auto& c : cases)
    {
        CalyxaAudioProcessor p;
        setEverything (p);
        // With auto-mix on beforehand, the cases show two rules: a tree without the property
        // leaves it on, and a tree that stores true turns it off.
        p.autoMix = true;
        auto expected = Settings::of (p);
        c.expect (expected);

        juce::ValueTree tree ("CalyxaState");
        c.build (tree);
        restore (p, bytesOf (tree));
        EXPECT_TRUE (Settings::of (p) == expected) << c.what;
    }
}

// The name of the root type is no condition for a restore; only the properties are copied into the
// renamed tree, and they must all take effect.
TEST (SavedState, TreeOfAnotherTypeIsAppliedInFull)
{
    CalyxaAudioProcessor source, target;
    setEverything (source);
    // Cleared so that source and target can be equal, because a stored true would be restored as
    // false.
    source.autoMix = false;

    // The saved block is a temporary that is gone after this statement, so the stream is told to
    // keep its own copy.
    juce::MemoryInputStream in (save (source), true);
    auto tree = juce::ValueTree::readFromStream (in);
    juce::ValueTree renamed ("SomethingElse");
    renamed.copyPropertiesFrom (tree, nullptr);

    restore (target, bytesOf (renamed));
    EXPECT_TRUE (Settings::of (target) == Settings::of (source));
}

TEST (SavedState, TreeFollowedByOtherBytesIsApplied)
{
    CalyxaAudioProcessor source;
    setEverything (source);
    source.autoMix = false;
    auto padded = save (source);
    // The length is given because the text begins with a NUL: 2 control bytes and 37 characters
    // make 39, without the terminator.
    padded.append ("\0\x05VST3 trailer the wrapper did not find", 39);

    CalyxaAudioProcessor target;
    restore (target, padded);
    EXPECT_TRUE (Settings::of (target) == Settings::of (source));
}

TEST (SavedState, BytesThatDoNotBeginWithACompleteTreeChangeNothing)
{
    CalyxaAudioProcessor reference;
    const auto good = save (reference);

    std::vector<juce::MemoryBlock> bad;
    bad.emplace_back();                                             // empty
    bad.emplace_back ("hello, world", 12);                          // text, no NUL: a "type" with no counts
    bad.emplace_back ("CalyxaState\0", 12);                         // a type and nothing else

    // Stays below the full size, which would be a valid state. Steps of three reduce the number of
    // processors the loop below has to build.
    for (size_t cut = 1; cut < good.getSize(); cut += 3)          // truncated anywhere
        bad.emplace_back (good.getData(), cut);

    // The tree is complete but refused as a whole: neither theme 1 nor theme 3 may be applied, so
    // the theme set below must still be 2.
    bad.push_back (testsupport::handWrittenTree ("CalyxaState", { { "theme", 1 }, { "theme", 3 } }));  // a name twice

    // The fixed seed gives the same 200 blocks on every run, so the case number in a failure
    // message leads back to the same bytes.
    std::mt19937 rng (99);                                          // random noise
    for (int i = 0; i < 200; ++i)
    {
        juce::MemoryBlock noise ((size_t) 1 + rng() % 300);
        for (size_t j = 0; j < noise.getSize(); ++j)
            noise[j] = (char) rng();
        bad.push_back (noise);
    }

    for (size_t i = 0; i < bad.size(); ++i)
    {
        CalyxaAudioProcessor p;
        p.theme = 2;
        const auto before = Settings::of (p);
        restore (p, bad[i]);
        EXPECT_TRUE (Settings::of (p) == before) << "case " << i << " of " << bad[i].getSize() << " bytes";
    }

    CalyxaAudioProcessor p;
    // Neither call may read anything. Converted to an unsigned size without a check, -5 would
    // become a huge length behind a valid pointer.
    p.setStateInformation (nullptr, 0);
    p.setStateInformation (good.getData(), -5);
    EXPECT_TRUE (p.cbAssist.load());
}

TEST (SavedState, TreeWithFarMorePropertiesThanAnyWeWriteChangesNothing)
{
    // What the plug-in writes, and older trees with fewer properties, restore as before (the
    // tests above); a tree padded up to the limit, with properties or array items, still
    // applies, a larger one changes nothing.
    CalyxaAudioProcessor source;
    setEverything (source);
    source.autoMix = false;
    // Kept in a named block because the stream below reads it in place.
    const auto saved = save (source);
    juce::MemoryInputStream in (saved, false);
    const auto written = juce::ValueTree::readFromStream (in);
    testsupport::TreeProperties properties;

    for (int i = 0; i < written.getNumProperties(); ++i)
    {
        const auto name = written.getPropertyName (i);
        properties.emplace_back (name.getCharPointer(), written[name]);
    }

    // The number of real properties is passed in because they count toward the limit along with
    // the padding.
    for (const auto& c : testsupport::paddingsAroundTheLimit ((int) properties.size()))
    {
        CalyxaAudioProcessor target;
        const auto before = Settings::of (target);
        restore (target, testsupport::paddedTree ("CalyxaState", properties, c));
        // Only two results pass, all of the source's settings or none of them, so a tree applied
        // in part before being refused would fail.
        EXPECT_TRUE (Settings::of (target) == (c.applied ? Settings::of (source) : before)) << c.what();
    }
}
