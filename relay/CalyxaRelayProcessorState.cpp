#include "CalyxaRelayProcessor.h"

#include "engine/SavedTree.h"
#include "engine/StateEdited.h"
#include "engine/relaylink/Utf8.h"

#include <algorithm>
#include <cstring>

namespace
{
const juce::Identifier kStateType { "RelayState" };
const juce::Identifier kSlot { "slot" };
const juce::Identifier kTrackName { "trackName" };

} // namespace

// The name is kept as given, but a damaged or forged state may hold bytes that are not UTF-8,
// and a reader of the slot takes a name only up to its first malformed byte: the slot gets the
// well-formed characters alone, so that the rest of the name still shows. The bytes are
// counted as held, not by getNumBytesAsUTF8, which decodes them first and for malformed bytes
// counts fewer (none after a byte that decodes as the end).
void CalyxaRelayProcessor::setTrackName (const juce::String& newName)
{
    const char* held = newName.toRawUTF8();
    const auto published = relay::wellFormedUtf8 (held, std::strlen (held));
    const auto kept = relay::utf8CutLength (published.data(), published.size(), relay::kTrackNameMaxBytes);

    const juce::SpinLock::ScopedLockType lock (trackNameLock);
    trackName = newName;
    std::memcpy (trackNameUtf8, published.data(), kept);
    std::fill (trackNameUtf8 + kept, trackNameUtf8 + relay::kTrackNameBytes, '\0');
}

void CalyxaRelayProcessor::reportStateEdited()
{
    state::reportStateEdited (*this);
}

// A field tells of a change after the fact, once per change, so several notifications may bring
// the same text: only the first of them is an edit.
void CalyxaRelayProcessor::editTrackName (const juce::String& newName)
{
    {
        const juce::SpinLock::ScopedLockType lock (trackNameLock);

        if (trackName == newName)
            return;
    }

    setTrackName (newName);
    reportStateEdited();
}

void CalyxaRelayProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::ValueTree tree (kStateType);
    tree.setProperty (kSlot, (int) relayNumber.load(), nullptr);

    {
        const juce::SpinLock::ScopedLockType lock (trackNameLock);
        tree.setProperty (kTrackName, trackName, nullptr);
    }

    juce::MemoryOutputStream out (destData, false);
    tree.writeToStream (out);
}

void CalyxaRelayProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto tree = state::readSavedTree (data, sizeInBytes);

    if (! tree.isValid())
        return;

    if (const auto wanted = state::limitedInt (tree, kSlot, 1, kRelayGroups))
    {
        const int old = relayNumber.exchange (*wanted);

        if (*wanted != old)
            deregisterWriter (old);
    }

    if (tree.hasProperty (kTrackName))
        setTrackName (tree[kTrackName].toString());
}
