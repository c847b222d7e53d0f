#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace state
{
// Tells the host of `processor` that its saved state differs from what the host holds, so that
// the host asks to save the project: neither plug-in has a host parameter, so this is the only
// way a host learns of an edit. Message thread only. JUCE's VST3 wrapper turns it into the host's
// dirty flag at once, its LV2 wrapper into state:StateChanged on the atom output of the next run.
void reportStateEdited (juce::AudioProcessor& processor);
} // namespace state
