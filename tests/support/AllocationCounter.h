#pragma once

#include <cstddef>

namespace testsupport
{
// Counts heap allocations (operator new, malloc and its aligned forms) made by the calling thread while a scope
// is open; the audio thread must make none.
class AllocationScope
{
public:
    AllocationScope();
    ~AllocationScope();

    std::size_t count() const;

    AllocationScope (const AllocationScope&) = delete;
    AllocationScope& operator= (const AllocationScope&) = delete;
};
} // namespace testsupport
