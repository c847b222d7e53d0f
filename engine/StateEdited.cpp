/*
 * Sets only the non-parameter flag, so the host is told of nothing else.
 */
#include "StateEdited.h"

namespace state
{
void reportStateEdited (juce::AudioProcessor& processor)
{
    JUCE_ASSERT_MESSAGE_THREAD
    processor.updateHostDisplay (juce::AudioProcessorListener::ChangeDetails{}.withNonParameterStateChanged (true));
}
} // namespace state
