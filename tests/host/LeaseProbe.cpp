#include "engine/relaylink/SharedField.h"
#include "engine/relaylink/SharedMemHandle.h"

#include <cstdio>

// Started by the plug-in host tests, in their private /dev/shm: reads the auto-mix state of the
// relay block straight from its bytes, as a relay sees it, with no hub code in between. Prints
// the header's autoMixActive and autoMixOwnerId on the first line, then for every live slot a
// line of tab-separated fields: group, slot, target gain in dB.
int main()
{
    relay::SharedMemHandle shm;
    shm.open();
    const auto* block = shm.block();

    if (! relay::isReady (block))
        return 1;

    std::printf ("%u\t%u\n", block->header.autoMixActive.load(), block->header.autoMixOwnerId.load());

    for (int g = 0; g < (int) relay::kGroupCount; ++g)
    {
        for (int j = 0; j < relay::kSlotsPerGroup; ++j)
        {
            const auto& slot = block->groups[g].slots[j];

            if (slot.state.load() == relay::kSlotLive)
                std::printf ("%d\t%d\t%g\n", g, j, (double) relay::shared::load (slot.targetGainDb));
        }
    }

    return 0;
}
