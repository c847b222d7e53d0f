#include "SavedTree.h"

#include "ValueTreeBytes.h"

#include <cmath>
#include <limits>

namespace state
{
namespace
{
    bool isNonFiniteNumber (const juce::var& value)
    {
        return value.isDouble() && ! std::isfinite ((double) value);
    }

    void removeNonFiniteNumbers (juce::ValueTree& tree)
    {
        for (int i = tree.getNumProperties(); --i >= 0;)
        {
            const auto name = tree.getPropertyName (i);

            if (isNonFiniteNumber (tree[name]))
                tree.removeProperty (name, nullptr);
        }
    }

    template <typename Number>
    bool fitsInt (Number n)
    {
        // Compared as double: every int is exact there, and a double just outside int's range
        // (such as 2147483647.5) still truncates into it.
        return (double) n > (double) std::numeric_limits<int>::min() - 1.0
               && (double) n < (double) std::numeric_limits<int>::max() + 1.0;
    }
} // namespace

juce::ValueTree readSavedTree (const void* data, int sizeInBytes)
{
    // JUCE's reader takes junk and truncated data for a valid tree: check the bytes first.
    const auto treeBytes = sizeInBytes > 0 ? completeTreeSize (data, (size_t) sizeInBytes) : 0;

    if (treeBytes == 0)
        return {};

    juce::MemoryInputStream in (data, treeBytes, false);
    auto tree = juce::ValueTree::readFromStream (in);
    removeNonFiniteNumbers (tree);
    return tree;
}

std::optional<int> limitedInt (const juce::ValueTree& tree, const juce::Identifier& key, int low, int high)
{
    if (! tree.hasProperty (key))
        return std::nullopt;

    const auto& value = tree[key];

    if (value.isDouble() && ! fitsInt ((double) value))
        return std::nullopt;

    if (value.isInt64() && ! fitsInt ((juce::int64) value))
        return std::nullopt;

    return juce::jlimit (low, high, (int) value);
}
} // namespace state
