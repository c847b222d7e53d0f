/*
 * Gives the plugin host a new CalyxaRelayProcessor, which the caller then owns.
 */
#include "relay/CalyxaRelayProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new CalyxaRelayProcessor();
}
