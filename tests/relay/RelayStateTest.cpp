/*
 * Saves and restores a relay's state and checks what survives. The state is a juce::ValueTree with
 * a number under "slot" and a name under "trackName"; helpers turn trees into bytes and back, so a
 * test can hand the relay whole, damaged or padded input. Restoring sets relayNumber, trackName
 * and the fixed-size trackNameUtf8, and frees the shared slot when the number changes; the new
 * slot is taken at the next publish. Relay numbers start at 1 while slot() counts groups from 0,
 * so number 2 is looked up as slot (1, 0).
 */
#include "tests/relay/RelayFixture.h"
#include "tests/support/BrokenNames.h"
#include "tests/support/HandWrittenTree.h"
#include "tests/support/PaddedTree.h"
#include "tests/support/RawText.h"

#include <cstring>
#include <limits>

using namespace relaytest;

namespace
{
juce::MemoryBlock bytesOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock bytes;
    juce::MemoryOutputStream out (bytes, false);
    tree.writeToStream (out);
    // The stream may grow its block in larger steps than it writes. Flushing trims the block to
    // the bytes written, which the exact comparisons and the cuts by length rely on.
    out.flush();
    return bytes;
}

juce::ValueTree treeOf (const juce::MemoryBlock& bytes)
{
    juce::MemoryInputStream in (bytes, false);
    return juce::ValueTree::readFromStream (in);
}

void restore (CalyxaRelayProcessor& relay, const juce::MemoryBlock& bytes)
{
    relay.setStateInformation (bytes.getData(), (int) bytes.getSize());
}

std::string utf8Copy (const CalyxaRelayProcessor& relay)
{
    return std::string (relay.trackNameUtf8, strnlen (relay.trackNameUtf8, sizeof (relay.trackNameUtf8)));
}

bool zeroFilledAfter (const CalyxaRelayProcessor& relay, std::size_t used)
{
    // Looks past the first zero, where leftovers of a longer earlier name would escape a plain
    // string comparison.
    for (auto i = used; i < sizeof (relay.trackNameUtf8); ++i)
        if (relay.trackNameUtf8[i] != '\0')
            return false;

    return true;
}

std::string ascii (std::size_t n)
{
    std::string s;

    for (std::size_t i = 0; i < n; ++i)
        s += (char) ('a' + (int) (i % 26));

    return s;
}

class RelayStateTest : public RelayFixture
{
protected:
    // A relay on number 2 named "Keep", holding a slot in group 2.
    std::unique_ptr<CalyxaRelayProcessor> settledRelay()
    {
        auto relay = makeRelay (2);
        relay->setTrackName ("Keep");
        // The slot is taken on publishing, so without this step a restore would have nothing in
        // group 2 to free.
        publishOnce (*relay);
        EXPECT_EQ (slot (1, 0).writerId, relay->writerId);
        return relay;
    }
};
} // namespace

TEST_F (RelayStateTest, NewRelaySavesSlotOneAndTrack)
{
    auto relay = makeRelay();
    EXPECT_EQ (utf8Copy (*relay), "Track");
    EXPECT_TRUE (zeroFilledAfter (*relay, 5));

    juce::MemoryBlock saved;
    // getStateInformation has to replace the block's contents, not append to them; otherwise these
    // 25 bytes would come first and spoil the tree.
    saved.append ("stale bytes the host left", 25);
    relay->getStateInformation (saved);
    const auto tree = treeOf (saved);

    EXPECT_EQ (tree.getType().toString(), "RelayState");
    ASSERT_EQ (tree.getNumProperties(), 2);
    EXPECT_EQ (tree.getPropertyName (0).toString(), "slot");
    EXPECT_EQ (tree.getPropertyName (1).toString(), "trackName");
    EXPECT_TRUE (tree["slot"].isInt());
    EXPECT_EQ ((int) tree["slot"], 1);
    EXPECT_EQ (tree["trackName"].toString(), "Track");
    EXPECT_EQ (tree.getNumChildren(), 0);
    EXPECT_EQ (saved, bytesOf (tree)) << "the block holds exactly the tree, nothing the host left";
}

TEST_F (RelayStateTest, RoundTripKeepsNumberAndWholeName)
{
    // Six bytes for the start, as the accented letter takes two, plus 80 make 86, so the full name
    // outgrows the 63 bytes that trackNameUtf8 may carry.
    const juce::String longName = juce::String::fromUTF8 (("Ch\xC3\xB6r " + ascii (80)).c_str());
    auto source = makeRelay (6);
    source->setTrackName (longName);
    juce::MemoryBlock saved;
    source->getStateInformation (saved);

    auto target = makeRelay();
    restore (*target, saved);
    EXPECT_EQ (target->relayNumber.load(), 6);
    EXPECT_EQ (target->trackName, longName) << "the saved name is never cut";
    EXPECT_EQ (std::memcmp (target->trackNameUtf8, source->trackNameUtf8, sizeof (target->trackNameUtf8)), 0);
}

TEST_F (RelayStateTest, NameCopyKeepsWholeCharactersOfAtMost63Bytes)
{
    // Characters of two and three bytes, placed across the limit. 62 letters and a two-byte
    // character make 64 bytes; a plain cut at 63 would keep half of it, so the copy ends after 62.
    // With 61 letters the same character ends exactly at 63 and stays.
    const std::string two = "\xC3\xA9", three = "\xE2\x82\xAC";
    const struct
    {
        std::string name, copy;
    } cases[] = {
        { ascii (63), ascii (63) },
        { ascii (64), ascii (63) },
        { ascii (62) + two, ascii (62) },
        { ascii (61) + three, ascii (61) },
        { ascii (61) + two, ascii (61) + two },
        { "", "" },
        { "Kick " + three, "Kick " + three },
    };

    // One relay serves every case, so short names follow longer ones and must overwrite all of
    // them.
    auto relay = makeRelay();

    for (const auto& c : cases)
    {
        const auto name = juce::String::fromUTF8 (c.name.data(), (int) c.name.size());
        relay->setTrackName (name);
        EXPECT_EQ (relay->trackName, name);
        EXPECT_EQ (utf8Copy (*relay), c.copy) << c.name.size() << " bytes";
        EXPECT_TRUE (zeroFilledAfter (*relay, c.copy.size())) << c.name.size() << " bytes";
    }

    relay->setTrackName ({});
    publishOnce (*relay);
    EXPECT_STREQ (slot (0, 0).trackName, "") << "an empty name shows as empty";
}

// JUCE compares and saves text by trusting its lead bytes, so the name is kept as its well-formed
// characters: the field, the slot and the next save then all hold the same name.
TEST_F (RelayStateTest, RestoredNameIsKeptAsItsWellFormedCharacters)
{
    for (const auto& n : testsupport::brokenNames())
    {
        SCOPED_TRACE (n.what);
        auto relay = makeRelay();
        restore (*relay, testsupport::stateWithRawStrings ("RelayState", { { "trackName", n.stored } }));
        EXPECT_EQ (testsupport::bytesOf (relay->trackName), n.kept);
        // Cutting by bytes agrees with the relay's cut by whole characters only while no kept name
        // has a character lying across byte 63.
        EXPECT_EQ (utf8Copy (*relay), n.kept.substr (0, 63)) << "the slot gets the same name";

        juce::MemoryBlock saved;
        relay->getStateInformation (saved);
        auto again = makeRelay();
        restore (*again, saved);
        EXPECT_EQ (testsupport::bytesOf (again->trackName), n.kept) << "a save and restore keeps it";
    }
}

TEST_F (RelayStateTest, RestoreAppliesWhatIsPresentWithSlotClamped)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Each relay starts as number 2 named "Keep". A missing or unusable property leaves its value
    // alone; a usable number loses its fraction and is limited to 1 to 8. So 2.0e9 still fits an
    // int and ends at 8, but 1.0e10 does not and leaves 2. The large 64-bit case is 4294967299,
    // whose low 32 bits are 3: a result of 3 would mean it had been truncated.
    const struct
    {
        const char* what;
        juce::var slotValue;  // void: no "slot"
        juce::var name;       // void: no "trackName"
        int relayNumber;
        const char* trackName;
        const char* type = "RelayState";
    } cases[] = {
        { "slot 5 and a name", 5, "Snare", 5, "Snare" },
        { "slot 0", 0, {}, 1, "Keep" },
        { "slot -5", -5, {}, 1, "Keep" },
        { "slot 9", 9, {}, 8, "Keep" },
        { "slot 100", 100, {}, 8, "Keep" },
        { "slot 2.9 converts to 2", 2.9, {}, 2, "Keep" },
        { "slot 7.5 converts to 7", 7.5, {}, 7, "Keep" },
        { "slot as text without digits", "abc", {}, 1, "Keep" },
        { "slot as text with digits", "4", {}, 4, "Keep" },
        { "slot 2e9 (a double) is limited", 2.0e9, {}, 8, "Keep" },
        { "slot 1e10, beyond int: absent, the name applies", 1.0e10, "Other", 2, "Other" },
        { "slot NaN: absent, the name applies", kNaN, "Other", 2, "Other" },
        { "slot infinite: absent, the name applies", -kInf, "Other", 2, "Other" },
        { "slot as a 64-bit value", (juce::int64) 3, {}, 3, "Keep" },
        { "slot as a 64-bit value beyond int: absent", (juce::int64) 1 << 32 | 3, "Other", 2, "Other" },
        { "name NaN: absent, the slot applies", 4, kNaN, 4, "Keep" },
        { "only a name", {}, "Hats", 2, "Hats" },
        { "a name that is a number", {}, 42, 2, "42" },
        { "another type with both", 3, "Pad", 3, "Pad", "SomethingElse" },
        { "no properties at all", {}, {}, 2, "Keep" },
    };

    for (const auto& c : cases)
    {
        auto relay = settledRelay();
        juce::ValueTree tree (c.type);

        // Storing a void value would still create the property, so a missing one has to be
        // skipped.
        if (! c.slotValue.isVoid())
            tree.setProperty ("slot", c.slotValue, nullptr);

        if (! c.name.isVoid())
            tree.setProperty ("trackName", c.name, nullptr);

        restore (*relay, bytesOf (tree));
        EXPECT_EQ (relay->relayNumber.load(), c.relayNumber) << c.what;
        EXPECT_EQ (relay->trackName, c.trackName) << c.what;
        // Both sides are yes-or-no answers: slot 2.9 becomes 2, so the relay must still own its
        // slot, whereas slot 0 becomes 1 and must have given it up.
        EXPECT_EQ (slot (1, 0).writerId == relay->writerId, c.relayNumber == 2)
            << c.what << ": the slot in group 2 is freed exactly when the number changes";
    }
}

TEST_F (RelayStateTest, RestoredNumberMovesTheRelayAtItsNextHop)
{
    auto relay = settledRelay();
    juce::ValueTree tree ("RelayState");
    tree.setProperty ("slot", 5, nullptr);
    restore (*relay, bytesOf (tree));

    EXPECT_EQ (slot (1, 0).state.load(), relay::kSlotFree) << "freed at once";
    // Claiming waits for this publish: number 5 is group index 4, where the relay gets the first
    // slot.
    publishOnce (*relay);
    EXPECT_EQ (slot (4, 0).writerId, relay->writerId);
    EXPECT_STREQ (slot (4, 0).trackName, "Keep");
}

TEST_F (RelayStateTest, TreeFollowedByOtherBytesIsApplied)
{
    auto relay = settledRelay();
    juce::ValueTree tree ("RelayState");
    tree.setProperty ("slot", 6, nullptr);
    tree.setProperty ("trackName", "Bass", nullptr);
    auto padded = bytesOf (tree);
    padded.append ("\x01\x02 and the rest of a host's stream", 34);

    restore (*relay, padded);
    EXPECT_EQ (relay->relayNumber.load(), 6);
    EXPECT_EQ (relay->trackName, "Bass");
}

TEST_F (RelayStateTest, TreeWithFarMorePropertiesThanAnyWeWriteChangesNothing)
{
    // The two properties the relay writes, padded up to the limit with properties or array
    // items, still apply.
    const testsupport::TreeProperties written = { { "slot", 6 }, { "trackName", "Bass" } };
    for (const auto& c : testsupport::paddingsAroundTheLimit ((int) written.size()))
    {
        // A refused tree has to leave both values alone: 2 and "Keep" together show that nothing
        // was applied before the refusal.
        auto relay = settledRelay();
        restore (*relay, testsupport::paddedTree ("RelayState", written, c));
        EXPECT_EQ (relay->relayNumber.load(), c.applied ? 6 : 2) << c.what();
        EXPECT_EQ (relay->trackName, c.applied ? "Bass" : "Keep") << c.what();
    }
}

TEST_F (RelayStateTest, BytesThatDoNotBeginWithACompleteTreeChangeNothing)
{
    auto relay = settledRelay();
    juce::ValueTree good ("RelayState");
    good.setProperty ("slot", 7, nullptr);
    good.setProperty ("trackName", "Forged", nullptr);
    const auto goodBytes = bytesOf (good);

    std::vector<juce::MemoryBlock> junk;
    junk.emplace_back();
    junk.emplace_back ("RelayState", 10);
    junk.emplace_back ("<?xml version=\"1.0\"?><RelayState slot=\"7\"/>", 43);

    // Every proper prefix, from one byte to one short of the whole; the empty block is already in
    // the list.
    for (size_t cut = 1; cut < goodBytes.getSize(); ++cut)
        junk.emplace_back (goodBytes.getData(), cut);

    // The same property twice spoils the whole tree: neither 7 nor 5 may win.
    junk.push_back (testsupport::handWrittenTree ("RelayState", { { "slot", 7 }, { "slot", 5 } }));

    auto hugeCount = goodBytes;
    // The type name's ten letters and closing zero fill offsets 0 to 10, so the count starts at
    // 11.
    static_cast<char*> (hugeCount.getData())[11] = (char) 0x7f;  // the property count
    junk.push_back (hugeCount);

    for (const auto& bytes : junk)
    {
        restore (*relay, bytes);
        ASSERT_EQ (relay->relayNumber.load(), 2) << bytes.getSize() << " bytes";
        ASSERT_EQ (relay->trackName, "Keep") << bytes.getSize() << " bytes";
    }

    // Neither a null pointer nor a negative size may change the relay, though the second comes
    // with good bytes.
    relay->setStateInformation (nullptr, 0);
    relay->setStateInformation (goodBytes.getData(), -1);
    EXPECT_EQ (slot (1, 0).writerId, relay->writerId);

    // The same bytes uncut do apply, so the refusals above come from the damage and not from the
    // tree's contents.
    restore (*relay, goodBytes);
    EXPECT_EQ (relay->relayNumber.load(), 7) << "the whole tree is applied";
}
