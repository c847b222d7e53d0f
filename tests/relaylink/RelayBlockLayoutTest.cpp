/*
 * Pins down values that separate processes must agree on, since they meet only through the shared
 * block and its name.
 */
#include "engine/relaylink/BlockName.h"
#include "engine/relaylink/RelayBlock.h"

#include <gtest/gtest.h>

#include <string>

using namespace relay;

TEST (RelayBlockLayout, MagicBytesReadAsTextInMemory)
{
    // Takes the bytes in memory order, not from high to low.
    const auto asText = [] (std::uint32_t v) { return std::string (reinterpret_cast<const char*> (&v), 4); };
    EXPECT_EQ (asText (kMagicReady), "RYLC");
    EXPECT_EQ (asText (kMagicInit), "INIT");
}

TEST (RelayBlockLayout, LockTokenKeepsLow31BitsWithTheLockBit)
{
    EXPECT_EQ ((std::uint32_t) lockToken (0), 0x80000000u);
    EXPECT_EQ ((std::uint32_t) lockToken (0x7FFFFFFF), 0xFFFFFFFFu);
    // Bits 31 and 32 of the time are dropped: 5 remains, plus the lock bit.
    EXPECT_EQ ((std::uint32_t) lockToken (0x180000005LL), 0x80000005u);
    EXPECT_LT (lockToken (123456789), 0);
}

TEST (BlockName, IsPrefixDotAndLowerCaseHexUserId)
{
    struct Case { uid_t uid; const char* expected; };
    // The id is printed in hex without padding, so 501 gives 1f5.
    const Case cases[] = {
        { 0, "/CalyxaRelayV6.0" },
        { 501, "/CalyxaRelayV6.1f5" },
        { 0xABCDEF, "/CalyxaRelayV6.abcdef" },
        { 4294967294u, "/CalyxaRelayV6.fffffffe" },
    };

    for (const auto& c : cases)
        EXPECT_STREQ (blockNameForUser (c.uid).data(), c.expected) << c.uid;
}
