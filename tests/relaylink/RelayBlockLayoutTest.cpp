#include "engine/relaylink/BlockName.h"
#include "engine/relaylink/RelayBlock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace relay;

namespace
{
struct FieldCase
{
    const char* field;
    std::size_t offset, expectedOffset;
    std::size_t size, expectedSize;
};

// Both plug-ins, built at different times, must agree on every byte of the block.
const FieldCase kFields[] = {
    { "header.magic", offsetof (RelayBlockHeader, magic), 0, sizeof (RelayBlockHeader::magic), 4 },
    { "header.version", offsetof (RelayBlockHeader, version), 4, sizeof (RelayBlockHeader::version), 4 },
    { "header.groupCount", offsetof (RelayBlockHeader, groupCount), 8, sizeof (RelayBlockHeader::groupCount), 4 },
    { "header.autoMixActive", offsetof (RelayBlockHeader, autoMixActive), 12, sizeof (RelayBlockHeader::autoMixActive), 4 },
    { "header.autoMixOwnerId", offsetof (RelayBlockHeader, autoMixOwnerId), 16, sizeof (RelayBlockHeader::autoMixOwnerId), 4 },
    { "header.smoothingPlusOne", offsetof (RelayBlockHeader, smoothingPlusOne), 20, sizeof (RelayBlockHeader::smoothingPlusOne), 4 },
    { "header.autoMixOwnerBeatMs", offsetof (RelayBlockHeader, autoMixOwnerBeatMs), 24, sizeof (RelayBlockHeader::autoMixOwnerBeatMs), 8 },
    { "header.hubBeatMs", offsetof (RelayBlockHeader, hubBeatMs), 32, sizeof (RelayBlockHeader::hubBeatMs), 8 },
    { "header", 0, 0, sizeof (RelayBlockHeader), 40 },
    { "group.reserved", offsetof (RelayGroup, reserved), 0, sizeof (RelayGroup::reserved), 16 },
    { "group.slots", offsetof (RelayGroup, slots), 16, sizeof (RelayGroup::slots), 8 * 8288 },
    { "group", 0, 0, sizeof (RelayGroup), 66320 },
    { "slot.writerId", offsetof (RelaySlot, writerId), 0, sizeof (RelaySlot::writerId), 4 },
    { "slot.state", offsetof (RelaySlot, state), 4, sizeof (RelaySlot::state), 4 },
    { "slot.sampleRate", offsetof (RelaySlot, sampleRate), 8, sizeof (RelaySlot::sampleRate), 8 },
    { "slot.lastUpdateMs", offsetof (RelaySlot, lastUpdateMs), 16, sizeof (RelaySlot::lastUpdateMs), 8 },
    { "slot.shortTermLufs", offsetof (RelaySlot, shortTermLufs), 24, sizeof (RelaySlot::shortTermLufs), 4 },
    { "slot.targetGainDb", offsetof (RelaySlot, targetGainDb), 28, sizeof (RelaySlot::targetGainDb), 4 },
    { "slot.trackName", offsetof (RelaySlot, trackName), 32, sizeof (RelaySlot::trackName), 64 },
    { "slot.spectrum", offsetof (RelaySlot, spectrum), 96, sizeof (RelaySlot::spectrum), 8192 },
    { "slot", 0, 0, sizeof (RelaySlot), 8288 },
    { "block.groups", offsetof (RelayBlock, groups), 40, sizeof (RelayBlock::groups), 8 * 66320 },
    { "block", 0, 0, sizeof (RelayBlock), 530600 },
};
} // namespace

TEST (RelayBlockLayout, EveryFieldHasItsOffsetAndSize)
{
    for (const auto& c : kFields)
    {
        EXPECT_EQ (c.offset, c.expectedOffset) << c.field;
        EXPECT_EQ (c.size, c.expectedSize) << c.field;
    }
}

TEST (RelayBlockLayout, SlotOffsetsAcrossTheBlock)
{
    EXPECT_EQ (slotOffset (0, 0), 56u);
    EXPECT_EQ (slotOffset (0, 1), 56u + 8288u);
    EXPECT_EQ (slotOffset (3, 5), 56u + 3u * 66320u + 5u * 8288u);
    EXPECT_EQ (slotOffset (7, 7) + sizeof (RelaySlot), kBlockBytes);

    auto block = std::make_unique<RelayBlock>();
    const auto* bytes = reinterpret_cast<const char*> (block.get());
    EXPECT_EQ (reinterpret_cast<const char*> (&block->groups[3].slots[5]) - bytes, (std::ptrdiff_t) slotOffset (3, 5));
}

TEST (RelayBlockLayout, MagicBytesReadAsTextInMemory)
{
    const auto asText = [] (std::uint32_t v) { return std::string (reinterpret_cast<const char*> (&v), 4); };
    EXPECT_EQ (asText (kMagicReady), "RYLC");
    EXPECT_EQ (asText (kMagicInit), "INIT");
}

TEST (RelayBlockLayout, LockTokenKeepsLow31BitsWithTheLockBit)
{
    EXPECT_EQ ((std::uint32_t) lockToken (0), 0x80000000u);
    EXPECT_EQ ((std::uint32_t) lockToken (0x7FFFFFFF), 0xFFFFFFFFu);
    EXPECT_EQ ((std::uint32_t) lockToken (0x180000005LL), 0x80000005u);
    EXPECT_LT (lockToken (123456789), 0);
}

TEST (BlockName, IsPrefixDotAndLowerCaseHexUserId)
{
    struct Case { uid_t uid; const char* expected; };
    const Case cases[] = {
        { 0, "/CalyxaRelayV6.0" },
        { 501, "/CalyxaRelayV6.1f5" },
        { 0xABCDEF, "/CalyxaRelayV6.abcdef" },
        { 4294967294u, "/CalyxaRelayV6.fffffffe" },
    };

    for (const auto& c : cases)
        EXPECT_STREQ (blockNameForUser (c.uid).data(), c.expected) << c.uid;
}
