#include "engine/CalyxaAudioProcessor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Started by the plug-in host tests, in their private /dev/shm: reads one relay group the way
// Veltrix does and prints each live relay on a line of tab-separated fields:
// group, slot, sample rate, short-term loudness, loudest bin, its magnitude, name.
int main (int argc, char** argv)
{
    if (argc != 2)
        return 2;

    CalyxaAudioProcessor hub;

    for (const auto& track : hub.snapshotRelayData (std::atoi (argv[1])))
    {
        const auto* loudest = std::max_element (std::begin (track.spectrum), std::end (track.spectrum));
        std::printf ("%d\t%d\t%.1f\t%.3f\t%d\t%.4f\t%s\n",
                     (int) track.group,
                     (int) track.slotIndex,
                     track.sampleRate,
                     (double) track.shortTermLufs,
                     (int) (loudest - std::begin (track.spectrum)),
                     (double) *loudest,
                     track.name.toRawUTF8());
    }

    return 0;
}
