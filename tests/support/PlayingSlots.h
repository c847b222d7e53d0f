#pragma once

#include "engine/relaylink/RelayBlock.h"
#include "engine/relaylink/SteadyClock.h"

#include <algorithm>
#include <vector>

namespace testsupport
{
// Slots that a test fills by hand for relays playing elsewhere. A playing relay stamps its slot
// at every hop, and a slot whose stamp is more than two seconds old counts as gone; a test's
// steps may take longer than that on a loaded machine. The test stamps its slots again right
// before the code under test reads them, so they read as playing for as long as the test says
// they play. A slot the test has freed since (a relay that left) stays as it is.
class PlayingSlots
{
public:
    void add (relay::RelaySlot& slot)
    {
        if (std::find (slots.begin(), slots.end(), &slot) == slots.end())
            slots.push_back (&slot);
    }

    void stamp() const
    {
        const auto now = relay::steadyNowMs();

        for (auto* slot : slots)
            if (slot->state.load() == relay::kSlotLive)
                slot->lastUpdateMs = now;
    }

private:
    std::vector<relay::RelaySlot*> slots;
};
} // namespace testsupport
