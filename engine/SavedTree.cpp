#include "SavedTree.h"

#include "ValueTreeBytes.h"

namespace state
{
juce::ValueTree readSavedTree (const void* data, int sizeInBytes)
{
    // JUCE's reader takes junk and truncated data for a valid tree: check the bytes first.
    if (sizeInBytes <= 0 || ! isCompleteValueTree (data, (size_t) sizeInBytes))
        return {};

    juce::MemoryInputStream in (data, (size_t) sizeInBytes, false);
    return juce::ValueTree::readFromStream (in);
}

int limitedInt (const juce::var& value, int low, int high)
{
    if (value.isDouble())
    {
        const double d = value;

        if (! (d >= low))
            return low;

        return d >= high ? high : (int) d;
    }

    return juce::jlimit (low, high, (int) value);
}
} // namespace state
