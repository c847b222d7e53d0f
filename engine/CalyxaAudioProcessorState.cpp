#include "CalyxaAudioProcessor.h"

#include "SavedTree.h"
#include "StateEdited.h"
#include "WellFormedText.h"

#include <cmath>

namespace
{
const juce::Identifier kStateType { "CalyxaState" };
const juce::Identifier kMainName { "mainName" };
const juce::Identifier kSelectedRelay { "selectedRelay" };
const juce::Identifier kSelectedGenre { "selectedGenre" };
const juce::Identifier kAutoMix { "autoMix" };
const juce::Identifier kSpectrumTilt { "spectrumTilt" };
const juce::Identifier kSpectrumCalib { "spectrumCalib" };
const juce::Identifier kClashThresh { "clashThresh" };
const juce::Identifier kSingleHud { "singleHud" };
const juce::Identifier kTheme { "theme" };
const juce::Identifier kLabelStyle { "labelStyle" };
const juce::Identifier kCbAssist { "cbAssist" };
const juce::Identifier kSmoothing { "smoothing" };
const juce::Identifier kAutoMixAck { "autoMixAck" };
const juce::Identifier kMainCurve { "mainCurve" };

constexpr int kMaxSelectedGenre = 2;
constexpr int kMaxStoredTheme = 7;

juce::Identifier relayNameKey (int index)
{
    return "relay" + juce::String (index);
}

// A stored name may hold any bytes; it is kept as its well-formed characters.
juce::String restoredName (const juce::ValueTree& tree, const juce::Identifier& key)
{
    return state::wellFormedText (tree[key].toString());
}

// A stored float setting, narrowed and limited. A number beyond float's range narrows to an
// infinity that no setting may hold (only a damaged or forged state carries one): the setting
// counts as absent.
void restoreFloat (const juce::ValueTree& tree,
                   const juce::Identifier& key,
                   std::atomic<float>& member,
                   float low = std::numeric_limits<float>::lowest(),
                   float high = std::numeric_limits<float>::max())
{
    if (! tree.hasProperty (key))
        return;

    const auto value = (float) (double) tree[key];

    if (std::isfinite (value))
        member = juce::jlimit (low, high, value);
}

void restoreInt (
    const juce::ValueTree& tree, const juce::Identifier& key, std::atomic<std::int32_t>& member, int low, int high)
{
    if (const auto value = state::limitedInt (tree, key, low, high))
        member = *value;
}

template <typename T>
void restoreIfPresent (const juce::ValueTree& tree, const juce::Identifier& key, std::atomic<T>& member)
{
    if (tree.hasProperty (key))
        member = (T) tree[key];
}
} // namespace

void CalyxaAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::ValueTree tree (kStateType);

    {
        const juce::ScopedLock lock (stateLock);
        tree.setProperty (kMainName, mainName, nullptr);

        for (int i = 0; i < kRelayGroups; ++i)
            tree.setProperty (relayNameKey (i), relayNames[i], nullptr);

        tree.setProperty (kSelectedRelay, (int) selectedRelay.load(), nullptr);
        tree.setProperty (kSelectedGenre, (int) selectedGenre.load(), nullptr);
        tree.setProperty (kAutoMix, autoMix.load(), nullptr);
        tree.setProperty (kSpectrumTilt, (double) spectrumTilt.load(), nullptr);
        tree.setProperty (kSpectrumCalib, (double) spectrumCalib.load(), nullptr);
        tree.setProperty (kClashThresh, (double) clashThresh.load(), nullptr);
        tree.setProperty (kSingleHud, singleHud.load(), nullptr);
        tree.setProperty (kTheme, (int) theme.load(), nullptr);
        tree.setProperty (kLabelStyle, (int) labelStyle.load(), nullptr);
        tree.setProperty (kCbAssist, cbAssist.load(), nullptr);
        tree.setProperty (kSmoothing, (double) smoothing.load(), nullptr);
        tree.setProperty (kAutoMixAck, autoMixAck.load(), nullptr);
        tree.setProperty (kMainCurve, mainCurve.load(), nullptr);
    }

    juce::MemoryOutputStream out (destData, false);
    tree.writeToStream (out);
}

void CalyxaAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto tree = state::readSavedTree (data, sizeInBytes);

    if (! tree.isValid())
        return;

    const juce::ScopedLock lock (stateLock);

    if (tree.hasProperty (kMainName))
        mainName = restoredName (tree, kMainName);

    for (int i = 0; i < kRelayGroups; ++i)
        if (tree.hasProperty (relayNameKey (i)))
            relayNames[i] = restoredName (tree, relayNameKey (i));

    restoreInt (tree, kSelectedRelay, selectedRelay, 0, kRelayGroups - 1);
    restoreInt (tree, kSelectedGenre, selectedGenre, 0, kMaxSelectedGenre);

    // Auto-mix never survives a reload: the user switches it on again.
    if (tree.hasProperty (kAutoMix))
        autoMix = false;

    restoreFloat (tree, kSpectrumTilt, spectrumTilt);
    restoreFloat (tree, kSpectrumCalib, spectrumCalib);
    restoreFloat (tree, kClashThresh, clashThresh);
    restoreIfPresent (tree, kSingleHud, singleHud);

    restoreInt (tree, kTheme, theme, 0, kMaxStoredTheme);
    restoreInt (tree, kLabelStyle, labelStyle, 0, 1);  // anything above 0 means callouts

    // Unlike a new instance, a restored state without the key has the word assist off.
    cbAssist = tree.hasProperty (kCbAssist) && (bool) tree[kCbAssist];

    restoreFloat (tree, kSmoothing, smoothing, 0.0f, (float) kMaxSmoothing);
    restoreIfPresent (tree, kAutoMixAck, autoMixAck);
    restoreIfPresent (tree, kMainCurve, mainCurve);
}

void CalyxaAudioProcessor::reportStateEdited()
{
    state::reportStateEdited (*this);
}

// The host is told after the lock is let go, so that nothing it does in the call (a save on
// another thread, say) waits for the lock.
void CalyxaAudioProcessor::editRelayName (int group, const juce::String& name)
{
    const auto kept = state::wellFormedText (name);

    {
        const juce::ScopedLock lock (stateLock);

        if (relayNames[group] == kept)
            return;

        relayNames[group] = kept;
    }

    reportStateEdited();
}
