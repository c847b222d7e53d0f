/*
 * Gives the plug-in wrapper a new processor, which the caller then owns.
 */
#include "engine/CalyxaAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new CalyxaAudioProcessor();
}
