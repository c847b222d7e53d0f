#pragma once

#include "tests/editor/EditorFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace mixerpagetest
{
constexpr int kPage = 2;

// The editor built with the auto-mixer switched on, on a block of the test's own, its timer
// stopped: the test ticks it and moves the measurement's deadline itself.
class MixerPageFixture : public editortest::EditorFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (kAutoMixerEnabled) << "this program must link the editor built with the auto-mixer on";
        EditorFixture::SetUp();
    }

    // The user has accepted the beta notice in this project before.
    CalyxaAudioProcessorEditor& openPage (bool acknowledged = true)
    {
        processor->autoMixAck = acknowledged;
        auto& e = open();
        e.setActiveTab (kPage);
        return e;
    }

    // Ticks with the deadline `remainingMs` away.
    void tickWithRemaining (double remainingMs) const
    {
        editor->measureDeadlineMs = juce::Time::getMillisecondCounterHiRes() + remainingMs;
        tick();
    }

    // The tick on which the five seconds are over.
    void tickAtDeadline() const { tickWithRemaining (-1.0); }

    float gain (int group, int index) const { return shm.slot (group, index).targetGainDb; }

    // Every slot of the block at `gainDb`.
    void setAllGains (float gainDb) const
    {
        for (int g = 0; g < (int) relay::kGroupCount; ++g)
            for (int j = 0; j < relay::kSlotsPerGroup; ++j)
                shm.slot (g, j).targetGainDb = gainDb;
    }

    bool holdsLease() const
    {
        return header().autoMixOwnerId.load() == processor->instanceId && header().autoMixActive.load() == 1u &&
               processor->ownsAutoMix.load();
    }

    // Closes the editor and switches auto-mix off, which gives every gain back.
    void closeAndSwitchOff()
    {
        editor.reset();
        processor->autoMix = false;
        processor->pushAutoMixState();
    }

    // A hub of another instance on the same block, which holds the lease.
    std::unique_ptr<CalyxaAudioProcessor> anotherHubWithTheLease()
    {
        auto other = shm.make<CalyxaAudioProcessor>();
        other->autoMix = true;
        other->pushAutoMixState();
        return other;
    }

    bool leaseIsFree() const { return header().autoMixOwnerId.load() == 0u && header().autoMixActive.load() == 0u; }
};
} // namespace mixerpagetest
