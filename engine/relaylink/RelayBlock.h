#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// Byte layout of the per-user shared block that Veltrix and every Veltrix Relay map.
// Both plug-ins compile this one header; any change to an offset needs a new block name.
namespace relay
{
constexpr std::uint32_t kMagicReady = 0x434C5952u;  // 'CLYR', reads "RYLC" in memory
constexpr std::uint32_t kMagicInit = 0x54494E49u;   // reads "INIT" in memory
constexpr std::uint32_t kFormatVersion = 6;
constexpr std::uint32_t kGroupCount = 8;
constexpr int kSlotsPerGroup = 8;
constexpr int kSpectrumBins = 2048;
constexpr int kTrackNameBytes = 64;

constexpr std::int32_t kSlotFree = 0;
constexpr std::int32_t kSlotLive = 1;
constexpr std::uint32_t kSlotLockBit = 0x80000000u;

constexpr std::size_t kBlockBytes = 530600;

// The header's smoothingPlusOne is the hub's spectral smoothing factor plus one. Relays accept
// only 1.0 to 1.9901 (a fresh block holds 0.0) and smooth with kDefaultSmoothing otherwise.
constexpr float kSmoothingPlusOneMin = 1.0f;
constexpr float kSmoothingPlusOneMax = 1.9901f;
constexpr float kMaxSmoothing = 0.99f;
constexpr float kDefaultSmoothing = 0.7f;

// The most a slot's targetGainDb may lift or cut; relays and hubs limit it to +-kMaxGainDb.
constexpr float kMaxGainDb = 12.0f;

// Groups are numbered 0 .. kGroupCount - 1.
constexpr bool isGroupIndex (int group) noexcept
{
    return group >= 0 && group < static_cast<int> (kGroupCount);
}

// False for NaN as well.
constexpr bool isAcceptedSmoothingPlusOne (float value) noexcept
{
    return value >= kSmoothingPlusOneMin && value <= kSmoothingPlusOneMax;
}

struct RelayBlockHeader
{
    std::atomic<std::uint32_t> magic;
    std::uint32_t version;
    std::uint32_t groupCount;
    std::atomic<std::uint32_t> autoMixActive;
    std::atomic<std::uint32_t> autoMixOwnerId;
    float smoothingPlusOne;
    std::atomic<std::int64_t> autoMixOwnerBeatMs;
    std::atomic<std::int64_t> hubBeatMs;
};

struct RelaySlot
{
    std::uint32_t writerId;
    std::atomic<std::int32_t> state;
    double sampleRate;
    std::int64_t lastUpdateMs;
    float shortTermLufs;
    float targetGainDb;
    char trackName[kTrackNameBytes];
    float spectrum[kSpectrumBins];
};

struct RelayGroup
{
    std::uint8_t reserved[16];
    RelaySlot slots[kSlotsPerGroup];
};

struct RelayBlock
{
    RelayBlockHeader header;
    RelayGroup groups[kGroupCount];
};

// The block is shared between processes, so every atomic must work on the mapping itself:
// lock-free, address-free and exactly the width of its field.
static_assert (std::atomic<std::uint32_t>::is_always_lock_free);
static_assert (std::atomic<std::int32_t>::is_always_lock_free);
static_assert (std::atomic<std::int64_t>::is_always_lock_free);
static_assert (sizeof (std::atomic<std::uint32_t>) == 4 && alignof (std::atomic<std::uint32_t>) == 4);
static_assert (sizeof (std::atomic<std::int32_t>) == 4 && alignof (std::atomic<std::int32_t>) == 4);
static_assert (sizeof (std::atomic<std::int64_t>) == 8 && alignof (std::atomic<std::int64_t>) == 8);

static_assert (offsetof (RelayBlockHeader, magic) == 0);
static_assert (offsetof (RelayBlockHeader, version) == 4);
static_assert (offsetof (RelayBlockHeader, groupCount) == 8);
static_assert (offsetof (RelayBlockHeader, autoMixActive) == 12);
static_assert (offsetof (RelayBlockHeader, autoMixOwnerId) == 16);
static_assert (offsetof (RelayBlockHeader, smoothingPlusOne) == 20);
static_assert (offsetof (RelayBlockHeader, autoMixOwnerBeatMs) == 24);
static_assert (offsetof (RelayBlockHeader, hubBeatMs) == 32);
static_assert (sizeof (RelayBlockHeader) == 40);

static_assert (offsetof (RelaySlot, writerId) == 0);
static_assert (offsetof (RelaySlot, state) == 4);
static_assert (offsetof (RelaySlot, sampleRate) == 8);
static_assert (offsetof (RelaySlot, lastUpdateMs) == 16);
static_assert (offsetof (RelaySlot, shortTermLufs) == 24);
static_assert (offsetof (RelaySlot, targetGainDb) == 28);
static_assert (offsetof (RelaySlot, trackName) == 32);
static_assert (offsetof (RelaySlot, spectrum) == 96);
static_assert (sizeof (RelaySlot) == 8288);

static_assert (offsetof (RelayGroup, reserved) == 0);
static_assert (offsetof (RelayGroup, slots) == 16);
static_assert (sizeof (RelayGroup) == 66320);

static_assert (offsetof (RelayBlock, header) == 0);
static_assert (offsetof (RelayBlock, groups) == 40);
static_assert (sizeof (RelayBlock) == kBlockBytes);

// Byte offset of slot j of group g from the start of the block.
constexpr std::size_t slotOffset (int group, int slot)
{
    return offsetof (RelayBlock, groups) + static_cast<std::size_t> (group) * sizeof (RelayGroup)
           + offsetof (RelayGroup, slots) + static_cast<std::size_t> (slot) * sizeof (RelaySlot);
}

static_assert (slotOffset (0, 0) == 56);
static_assert (slotOffset (7, 7) + sizeof (RelaySlot) == kBlockBytes);

// Lock token written into a slot's state while a writer fills or frees it.
constexpr std::int32_t lockToken (std::int64_t nowMs)
{
    return static_cast<std::int32_t> (kSlotLockBit | (static_cast<std::uint32_t> (nowMs) & 0x7FFFFFFFu));
}
} // namespace relay
