// The editor rebuilds the overlay's tracks on every 33 ms tick of the multi-track page. With the
// room reserved at construction, that reload must not touch the heap.
#include "OverlayTestSupport.h"

#include "editor/views/MultiTrackOverlay.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Curve
{
    juce::String name, key;
    overlaytest::Spectrum spectrum;
};

// The main curve and a full group of eight relays, their texts made before any counting (the
// editor makes them from the snapshot, outside the overlay).
std::vector<Curve> fullGroup()
{
    std::vector<Curve> curves;
    curves.push_back ({ "Main", "main", overlaytest::bandOf (20.0, 20000.0, 0.01f) });
    for (int i = 1; i <= 8; ++i)
        curves.push_back ({ "Track " + juce::String (i),
                            i == 5 ? juce::String() : "relay:" + juce::String (1000 + i),
                            overlaytest::bandOf (100.0 * i, 400.0 * i, 0.1f) });
    return curves;
}

std::size_t allocationsOfReload (MultiTrackOverlay& overlay, const std::vector<Curve>& curves)
{
    testsupport::AllocationScope scope;
    overlay.tracks.clear();
    overlay.relayTrackCount = 0;

    for (size_t i = 0; i < curves.size(); ++i)
        overlay.addTrack (curves[i].name,
                          curves[i].spectrum.data(),
                          overlaytest::kRate,
                          juce::Colour (0xffe9b94d),
                          curves[i].key,
                          i > 0);

    return scope.count();
}
} // namespace

TEST (OverlayReload, NineTracksReloadWithoutAllocating)
{
    MultiTrackOverlay overlay;
    const auto curves = fullGroup();
    overlay.hiddenKeys = { "relay:1003", "Track 5", "relay:77" };

    for (int tick = 0; tick < 5; ++tick)
        EXPECT_EQ (allocationsOfReload (overlay, curves), 0u) << "tick " << tick;

    ASSERT_EQ (overlay.tracks.size(), 9u);
    EXPECT_FALSE (overlay.tracks[3].visible);
    EXPECT_FALSE (overlay.tracks[5].visible) << "hidden under its name";
    EXPECT_EQ (overlay.relayTrackCount, 8u);
    EXPECT_GE (overlay.hitZones.capacity(), 9u);

    // The count sees the overlay's own allocations: a tenth track outgrows the room.
    auto tooMany = curves;
    tooMany.push_back ({ "Extra", "relay:2000", overlaytest::silent() });
    EXPECT_GT (allocationsOfReload (overlay, tooMany), 0u);
}
