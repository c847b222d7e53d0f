// The entry points of Veltrix: the host creates the processor here, and the processor its
// editor. They sit on the editor's side so that the processor's library needs no GUI code.
#include "CalyxaAudioProcessorEditor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new CalyxaAudioProcessor();
}

juce::AudioProcessorEditor* CalyxaAudioProcessor::createEditor()
{
    return new CalyxaAudioProcessorEditor (*this);
}

bool CalyxaAudioProcessor::hasEditor() const
{
    return true;
}
