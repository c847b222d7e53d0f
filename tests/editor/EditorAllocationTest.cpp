// The single-channel page's tick copies fixed arrays and values into the views: once the views
// hold their first results it allocates nothing, tick after tick.
#include "EditorFixture.h"

#include "editor/Ballistics.h"
#include "tests/support/AllocationCounter.h"

using editortest::EditorFixture;

namespace
{
class EditorAllocation : public EditorFixture
{
};
} // namespace

TEST_F (EditorAllocation, SingleChannelTicksAllocateNothing)
{
    auto& e = open();
    processor->signalPresent = true;
    processor->peakLeft = 0.5f;
    processor->rmsRight = 0.1f;

    for (int k = 0; k < 2048; ++k)
        processor->publishedSpectrum[k] = 0.01f;

    tick (2);

    for (const bool frozen : { false, true })
    {
        processor->freeze = frozen;
        const testsupport::AllocationScope allocations;

        for (int i = 0; i < 25; ++i) // past two number latches
        {
            processor->lastActiveMs = relay::steadyNowMs(); // still playing, however slow the ticks
            tick();
        }

        EXPECT_EQ (allocations.count(), 0u) << (frozen ? "frozen" : "live");
    }

    EXPECT_EQ (e.dynamicsView.peakFallDb[0], editorui::meterDb (0.5f));
}
