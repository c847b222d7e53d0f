#include "CalyxaRelayProcessor.h"

#include "engine/SavedTree.h"
#include "engine/StateEdited.h"
#include "engine/WellFormedText.h"
#include "engine/relaylink/Utf8.h"

#include <algorithm>
#include <cstring>

namespace
{
const juce::Identifier kStateType { "RelayState" };
const juce::Identifier kSlot { "slot" };
const juce::Identifier kTrackName { "trackName" };

} // namespace

// The name is kept well-formed (a restored state may hold any bytes), so that the field, the
// slot and the next save all hold the same name.
void CalyxaRelayProcessor::setTrackName (const juce::String& newName)
{
    keepTrackName (state::wellFormedText (newName));
}

// The slot's copy is cut before a character that would not fit whole.
void CalyxaRelayProcessor::keepTrackName (const juce::String& name)
{
    const char* bytes = name.toRawUTF8();
    const auto kept = relay::utf8CutLength (bytes, std::strlen (bytes), relay::kTrackNameMaxBytes);

    const juce::SpinLock::ScopedLockType lock (trackNameLock);
    trackName = name;
    std::memcpy (trackNameUtf8, bytes, kept);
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
    const auto name = state::wellFormedText (newName);

    {
        const juce::SpinLock::ScopedLockType lock (trackNameLock);

        if (trackName == name)
            return;
    }

    keepTrackName (name);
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
