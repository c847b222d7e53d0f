/*
 * Checks state::completeTreeSize, which measures the serialised ValueTree at the start of a block
 * and returns its length in bytes, or 0 when it refuses the data. Accepted input comes from the
 * framework's writer and from handWrittenTree, and refused input adds truncated blocks and byte
 * lists typed out by hand. The helpers at the top turn these sources into one size that a test
 * compares with the block's full size or with 0. Bytes after a complete tree are not an error, so
 * the returned size can be smaller than the block.
 */
#include "engine/ValueTreeBytes.h"
#include "tests/support/HandWrittenTree.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace
{
using testsupport::handWrittenTree;

juce::MemoryBlock bytesOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    tree.writeToStream (out);
    return block;
}

std::size_t treeSizeOf (const juce::MemoryBlock& b)
{
    return state::completeTreeSize (b.getData(), b.getSize());
}

// Asks for more than a result other than 0: the tree has to fill the block to its last byte. Use
// it with blocks that are not empty, since for an empty one 0 would equal the size.
bool accepted (const juce::MemoryBlock& b)
{
    return treeSizeOf (b) == b.getSize();
}

std::size_t treeSizeOf (const std::vector<unsigned char>& bytes)
{
    return state::completeTreeSize (bytes.data(), bytes.size());
}

// Holds a wide mix of value types, an array inside an array and trees three levels deep, so both
// the acceptance test and the truncation test pass through many kinds of value.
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
    // A binary value of length zero is a valid property by itself; it is refused only when its
    // name repeats within a tree.
    tree.setProperty ("emptyBinary", juce::MemoryBlock(), nullptr);
    tree.setProperty ("nan", std::numeric_limits<double>::quiet_NaN(), nullptr);
    tree.setProperty ("minusInf", -std::numeric_limits<double>::infinity(), nullptr);

    juce::ValueTree child ("Child");
    child.setProperty ("x", 1, nullptr);
    child.appendChild (juce::ValueTree ("Grandchild"), nullptr);
    tree.appendChild (child, nullptr);
    return tree;
}
} // namespace

TEST (ValueTreeBytes, AcceptsWhatTheFrameworkWrites)
{
    // The smallest kind of tree: a type name followed by a property count and a child count of
    // zero.
    EXPECT_TRUE (accepted (bytesOf (juce::ValueTree ("Bare"))));
    EXPECT_TRUE (accepted (bytesOf (richTree()))) << "numbers that are not finite and empty binary values are "
                                                     "structure the framework reads safely";
}

TEST (ValueTreeBytes, RefusesEveryTruncationAndIgnoresWhatFollowsTheTree)
{
    const auto good = bytesOf (richTree());

    // Starts at length 0 and stops one byte short of the whole, so cuts fall inside names, counts,
    // values and children alike.
    for (size_t cut = 0; cut < good.getSize(); ++cut)
        EXPECT_EQ (state::completeTreeSize (good.getData(), cut), 0u) << cut;

    for (const auto* tail : { "\0", "junk", "\x05\xff\xff\xff\xff" })
    {
        auto padded = good;
        // The terminator is appended too, so the tail "\0", whose strlen is 0, still adds one
        // byte.
        padded.append (tail, std::strlen (tail) + 1);
        EXPECT_EQ (treeSizeOf (padded), good.getSize()) << "tail " << tail;
    }

    // A null pointer must give 0 even when the length claims four bytes.
    EXPECT_EQ (state::completeTreeSize (nullptr, 4), 0u);
}

TEST (ValueTreeBytes, RefusesAPropertyNameThatRepeatsInOneTree)
{
    // JUCE compares the two values of a repeated name, which for two empty binary values is a
    // memcmp of null pointers.
    const juce::var empty { juce::MemoryBlock() };
    // Written by hand because setProperty on a ValueTree would replace the first value and never
    // produce a repeated name. Two empty binary values under different names are accepted, so it
    // is the repetition that gets the next tree refused.
    EXPECT_TRUE (accepted (handWrittenTree ("T", { { "a", empty }, { "b", empty } })));
    EXPECT_EQ (treeSizeOf (handWrittenTree ("T", { { "a", empty }, { "a", empty } })), 0u);
    // The two uses of "a" have "b" between them, so comparing neighbouring names alone would not
    // find the repeat.
    EXPECT_EQ (treeSizeOf (handWrittenTree ("T", { { "a", 1 }, { "b", 2 }, { "a", 3 } })), 0u);

    // The fault lies in the child, yet the size of the whole root must be 0. The same name in
    // parent and child is fine, because names only have to differ within one tree.
    const auto child = handWrittenTree ("Child", { { "a", 1 }, { "b", 2 }, { "b", 3 } });
    EXPECT_EQ (treeSizeOf (handWrittenTree ("Root", { { "a", 1 } }, { child })), 0u) << "repeated in a child";
    EXPECT_TRUE (accepted (handWrittenTree ("Root", { { "a", 1 } }, { handWrittenTree ("Child", { { "a", 1 } }) })))
        << "one name in two trees";

    // The framework decodes names before it compares them: an overlong "A" is "A".
    ASSERT_EQ (juce::String::fromUTF8 ("\xC1\x81", 2), "A");
    // The payload bits of C1 81 are 1 and 1, which give 1 * 64 + 1 = 65, the code of "A".
    // Comparing raw bytes would see two different names here.
    const std::vector<unsigned char> overlong = { 'T', 0, 1, 2, 'A', 0, 1, 1, 2, 0xC1, 0x81, 0, 1, 1, 3, 0 };
    EXPECT_EQ (treeSizeOf (overlong), 0u);
}

TEST (ValueTreeBytes, RejectsDamagedStructure)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
    };

    // A compressed int starts with the number of bytes that follow, with the top bit set for a
    // negative value. So 0x81, 1 is a count of -1, and 4, 0xff, 0xff, 0xff, 0x7f is 2147483647,
    // far more children than the data could hold.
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
        { "double with the wrong length", { 'T', 0, 1, 1, 'a', 0, 1, 5, 4, 0, 0, 0, 0, 0 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (treeSizeOf (c.bytes), 0u) << c.what;
}

TEST (ValueTreeBytes, RejectsNestingDeeperThanAnyStateWeWrite)
{
    juce::ValueTree root ("Root");
    // A ValueTree is a handle to shared data, so node refers to the same tree as root and what is
    // appended through it becomes part of root.
    auto node = root;

    // Builds a single chain of 100 trees below the root. The framework reads children by
    // recursion, so depth costs stack even when the data is small.
    for (int i = 0; i < 100; ++i)
    {
        juce::ValueTree child ("C");
        node.appendChild (child, nullptr);
        node = child;
    }

    EXPECT_EQ (treeSizeOf (bytesOf (root)), 0u);
}

TEST (ValueTreeBytes, RefusesMorePropertiesChildrenAndArrayItemsThanAnyStateHolds)
{
    // Properties, child trees and array items (nested ones too) count together, over the whole tree.
    constexpr int kLimit = state::kMaxTreeEntries;
    // Children without properties cost one entry apiece, so n of them use up exactly n of the
    // limit.
    const auto empty = [] (int n) { return std::vector<juce::MemoryBlock> ((size_t) n, handWrittenTree ("C", {})); };
    const auto filled = [] (int properties) { return handWrittenTree ("C", {}, {}, properties); };
    // The property that holds the array is an entry too: kLimit - 1 items and "a" make kLimit, the
    // largest tree still accepted.
    const auto holding = [] (juce::var array, int filler = 0)
    { return handWrittenTree ("T", { { "a", array } }, {}, filler); };
    // Wraps the items in an outer array with one element, which adds an entry: kLimit - 2 items,
    // the inner array and the property "a" make kLimit.
    const auto nested = [] (int items) { return juce::var (juce::Array<juce::var> { testsupport::arrayOf (items) }); };

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        bool accepted;
    };

    // Most cases come in pairs, one exactly at the limit and one a single entry above it. For
    // example, 9 items, the property "a" and kLimit - 10 fillers make kLimit, and a tenth item
    // goes over.
    const Case cases[] = {
        { "properties up to the limit", handWrittenTree ("T", {}, {}, kLimit), true },
        { "one property more", handWrittenTree ("T", {}, {}, kLimit + 1), false },
        { "children up to the limit", handWrittenTree ("T", {}, empty (kLimit)), true },
        { "one child more", handWrittenTree ("T", {}, empty (kLimit + 1)), false },
        { "properties and children up to the limit", handWrittenTree ("T", {}, empty (10), kLimit - 10), true },
        { "properties and children beyond it", handWrittenTree ("T", {}, empty (10), kLimit - 9), false },
        { "a child's properties count too", handWrittenTree ("T", {}, { filled (kLimit - 1) }), true },
        { "one more in the child", handWrittenTree ("T", {}, { filled (kLimit) }), false },
        { "far beyond", handWrittenTree ("T", {}, {}, 400000), false },
        { "a property's array items up to the limit", holding (testsupport::arrayOf (kLimit - 1)), true },
        { "one array item more", holding (testsupport::arrayOf (kLimit)), false },
        { "nested array items up to the limit", holding (nested (kLimit - 2)), true },
        { "one nested item more", holding (nested (kLimit - 1)), false },
        { "array items and properties together", holding (testsupport::arrayOf (9), kLimit - 10), true },
        { "array items and properties beyond it", holding (testsupport::arrayOf (10), kLimit - 10), false },
        { "one array of a million items", holding (testsupport::arrayOf (1 << 20)), false },
    };

    // An accepted tree must report its full size, so a count that stopped early with a smaller
    // size would fail as well.
    for (const auto& c : cases)
        EXPECT_EQ (treeSizeOf (c.bytes), c.accepted ? c.bytes.getSize() : 0u) << c.what;
}
