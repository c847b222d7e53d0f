#include "editor/EditorText.h"
#include "engine/CalyxaAudioProcessor.h"
#include "engine/relaylink/Utf8.h"
#include "kit/NameLength.h"
#include "relay/CalyxaRelayProcessor.h"
#include "tests/support/PrivateSharedMemory.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// Whatever bytes a host hands back to either plug-in, restoring them must not crash, hang or
// leave a setting out of its range or a name malformed, what the editors' fields and boxes are
// given of a restored name must be one well-formed line read without a step outside the name,
// and a restored state must save and restore to itself.
namespace
{
CalyxaAudioProcessor& processor()
{
    static CalyxaAudioProcessor instance;
    return instance;
}

CalyxaRelayProcessor& relayProcessor()
{
    static CalyxaRelayProcessor instance;
    return instance;
}

void check (bool ok)
{
    if (! ok)
        __builtin_trap();
}

bool wellFormed (const char* text)
{
    const auto length = std::strlen (text);
    return relay::validUtf8Length (text, length) == length;
}

// A restored name is kept well formed, and what a name field or the rename dialog is given of it
// is one line.
void checkName (const juce::String& name)
{
    check (wellFormed (name.toRawUTF8()));

    const auto inField = vorn::nameForField (name);
    check (wellFormed (inField.toRawUTF8()));
    check (inField.length() <= vorn::kMaxNameLength);

    for (const auto c : inField)
        check (! vorn::readsAsBlank (c));
}

void checkInvariants (const CalyxaAudioProcessor& p)
{
    check (p.selectedRelay >= 0 && p.selectedRelay <= 7);
    check (p.selectedGenre >= 0 && p.selectedGenre <= 2);
    check (p.theme >= 0 && p.theme <= 7);
    check (p.labelStyle == 0 || p.labelStyle == 1);
    check (p.smoothing >= 0.0f && p.smoothing <= 0.95f);
    check (std::isfinite (p.spectrumTilt.load()) && std::isfinite (p.spectrumCalib.load())
           && std::isfinite (p.clashThresh.load()));
    check (! p.autoMix);
    check (wellFormed (p.mainName.toRawUTF8()));

    for (int group = 0; group < CalyxaAudioProcessor::kRelayGroups; ++group)
    {
        checkName (p.relayNames[group]);
        check (wellFormed (editorui::relayItemText (p.relayNames[group], group).toRawUTF8()));
    }
}

void checkInvariants (const CalyxaRelayProcessor& r)
{
    check (r.relayNumber >= 1 && r.relayNumber <= 8);
    check (r.trackNameUtf8[relay::kTrackNameBytes - 1] == 0);

    check (wellFormed (r.trackNameUtf8));
    checkName (r.trackName);
}

template <typename Processor>
void checkSavesToItself (Processor& p)
{
    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    p.setStateInformation (saved.getData(), (int) saved.getSize());
    juce::MemoryBlock again;
    p.getStateInformation (again);
    check (saved == again);
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    testsupport::isolateSharedMemoryOrExit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& p = processor();
    p.setStateInformation (data, (int) size);
    checkInvariants (p);
    checkSavesToItself (p);

    auto& r = relayProcessor();
    r.setStateInformation (data, (int) size);
    checkInvariants (r);
    checkSavesToItself (r);
    return 0;
}
