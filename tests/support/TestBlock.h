#pragma once

#include "engine/relaylink/SharedMemHandle.h"
#include "tests/support/PrivateSharedMemory.h"

#include <memory>
#include <string>
#include <sys/mman.h>

namespace testsupport
{
// A relay block of the test's own, mapped for the test to set up and inspect by hand. The
// name goes again when the test ends; processors attached to it keep their own mappings.
class TestBlock
{
public:
    explicit TestBlock (const char* tag = "block") : name (uniqueBlockName (tag))
    {
        handle.openNamed (name.c_str());
    }

    ~TestBlock() { ::shm_unlink (name.c_str()); }

    TestBlock (const TestBlock&) = delete;
    TestBlock& operator= (const TestBlock&) = delete;

    relay::RelayBlock& block() const { return *handle.block(); }
    relay::RelaySlot& slot (int group, int index) const { return block().groups[group].slots[index]; }

    // Points a processor's handle at this block instead of the one it opened itself.
    template <typename Processor>
    void attach (Processor& processor) const
    {
        processor.relayShm.close();
        processor.relayShm.openNamed (name.c_str());
    }

    // A new processor, attached.
    template <typename Processor>
    std::unique_ptr<Processor> make() const
    {
        auto processor = std::make_unique<Processor>();
        attach (*processor);
        return processor;
    }

    const std::string name;

private:
    relay::SharedMemHandle handle;
};
} // namespace testsupport
