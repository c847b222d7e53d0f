#include "engine/ValueTreeBytes.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock bytesOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    tree.writeToStream (out);
    return block;
}

bool accepted (const juce::MemoryBlock& b)
{
    return state::isCompleteValueTree (b.getData(), b.getSize());
}

juce::ValueTree richTree()
{
    juce::ValueTree tree ("Root");
    tree.setProperty ("int", 7, nullptr);
    tree.setProperty ("neg", -123456, nullptr);
    tree.setProperty ("big", (juce::int64) 1 << 40, nullptr);
    tree.setProperty ("double", 0.25, nullptr);
    tree.setProperty ("yes", true, nullptr);
    tree.setProperty ("no", false, nullptr);
    tree.setProperty ("text", "caf\xc3\xa9", nullptr);
    tree.setProperty ("empty", "", nullptr);
    tree.setProperty ("void", juce::var(), nullptr);
    tree.setProperty ("array", juce::Array<juce::var> { 1, "two", juce::Array<juce::var> { 3.0 } }, nullptr);
    tree.setProperty ("binary", juce::MemoryBlock ("\0\1\2", 3), nullptr);

    juce::ValueTree child ("Child");
    child.setProperty ("x", 1, nullptr);
    child.appendChild (juce::ValueTree ("Grandchild"), nullptr);
    tree.appendChild (child, nullptr);
    return tree;
}
} // namespace

TEST (ValueTreeBytes, AcceptsWhatTheFrameworkWrites)
{
    EXPECT_TRUE (accepted (bytesOf (juce::ValueTree ("Bare"))));
    EXPECT_TRUE (accepted (bytesOf (richTree())));
}

TEST (ValueTreeBytes, RejectsEveryTruncationAndAnyTail)
{
    const auto good = bytesOf (richTree());

    for (size_t cut = 0; cut < good.getSize(); ++cut)
        EXPECT_FALSE (state::isCompleteValueTree (good.getData(), cut)) << cut;

    auto tail = good;
    tail.append ("\0", 1);
    EXPECT_FALSE (accepted (tail));
    EXPECT_FALSE (state::isCompleteValueTree (nullptr, 4));
}

TEST (ValueTreeBytes, RejectsDamagedStructure)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
    };

    const Case cases[] = {
        { "empty type", { 0, 0, 0 } },
        { "negative property count", { 'T', 0, 0x81, 1 } },
        { "compressed int wider than four bytes", { 'T', 0, 5, 1, 0, 0, 0, 0, 0 } },
        { "empty property name", { 'T', 0, 1, 1, 0, 0, 0 } },
        { "unknown variant marker", { 'T', 0, 1, 1, 'a', 0, 1, 2, 42, 0 } },
        { "int with the wrong length", { 'T', 0, 1, 1, 'a', 0, 1, 3, 1, 0, 0, 0 } },
        { "string without its NUL", { 'T', 0, 1, 1, 'a', 0, 1, 3, 5, 'x', 'y', 0 } },
        { "variant longer than the data", { 'T', 0, 1, 1, 'a', 0, 1, 100, 8, 0 } },
        { "array that claims more items than it holds", { 'T', 0, 1, 1, 'a', 0, 1, 3, 7, 1, 100, 0 } },
        { "child count far beyond the data", { 'T', 0, 0, 4, 0xff, 0xff, 0xff, 0x7f } },
        { "negative child count", { 'T', 0, 0, 0x81, 1 } },
        { "empty binary value, which the framework reads from a null pointer", { 'T', 0, 1, 1, 'a', 0, 1, 1, 8, 0 } },
        { "NaN double", { 'T', 0, 1, 1, 'a', 0, 1, 9, 4, 0, 0, 0, 0, 0, 0, 0xf8, 0x7f, 0 } },
        { "infinite double", { 'T', 0, 1, 1, 'a', 0, 1, 9, 4, 0, 0, 0, 0, 0, 0, 0xf0, 0xff, 0 } },
    };

    for (const auto& c : cases)
        EXPECT_FALSE (state::isCompleteValueTree (c.bytes.data(), c.bytes.size())) << c.what;
}

TEST (ValueTreeBytes, RejectsNestingDeeperThanAnyStateWeWrite)
{
    juce::ValueTree root ("Root");
    auto node = root;

    for (int i = 0; i < 100; ++i)
    {
        juce::ValueTree child ("C");
        node.appendChild (child, nullptr);
        node = child;
    }

    EXPECT_FALSE (accepted (bytesOf (root)));
}
