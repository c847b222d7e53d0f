// What the shipped plug-in binaries carry, read from their symbol tables: none of JUCE's modal
// loops, which would block a host's message thread until the user answers.
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
// The symbols as they stand in an ELF symbol table.
constexpr const char* kModalLoops[] = {
    "_ZN4juce14MessageManager20runDispatchLoopUntilEi",                   // MessageManager::runDispatchLoopUntil
    "_ZN4juce9Component12runModalLoopEv",                                 // Component::runModalLoop
    "_ZN4juce21ModalComponentManager31runEventLoopForCurrentComponentEv", // ModalComponentManager::runEventLoopForCurrentComponent
};

// Present in every binary that links JUCE's messaging, so its absence means no symbol table.
constexpr const char* kAlwaysThere = "_ZN4juce14MessageManager11getInstanceEv";

bool contains (const juce::MemoryBlock& bytes, const char* symbol)
{
    const auto* begin = static_cast<const char*> (bytes.getData());
    const auto* end = begin + bytes.getSize();
    const auto length = std::strlen (symbol) + 1; // with its terminating zero, as in the table
    return std::search (begin, end, symbol, symbol + length) != end;
}

juce::Array<juce::File> sharedObjectsIn (const juce::String& bundle)
{
    return juce::File (bundle).findChildFiles (juce::File::findFiles, true, "*.so");
}
} // namespace

TEST (ShippedBinaries, CarryNoModalLoop)
{
    for (const auto* plugin : { &hosttest::kVeltrix, &hosttest::kRelay })
    {
        for (const auto& bundle : { plugin->vst3Bundle, plugin->lv2Bundle })
        {
            const auto binaries = sharedObjectsIn (bundle);
            ASSERT_EQ (binaries.size(), 1) << bundle;

            juce::MemoryBlock bytes;
            ASSERT_TRUE (binaries[0].loadFileAsData (bytes)) << binaries[0].getFullPathName();
            ASSERT_TRUE (contains (bytes, kAlwaysThere)) << binaries[0].getFullPathName() << " has no symbol table";

            for (const auto* symbol : kModalLoops)
                EXPECT_FALSE (contains (bytes, symbol)) << binaries[0].getFullPathName() << ": " << symbol;
        }
    }
}
