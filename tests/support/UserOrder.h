#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace testsupport
{
// What the user (and the host) do, in order, before the moment a test checks: one row of a table
// of such orders, named for the test's name and a failure's message.
template <typename Fixture> struct UserOrder
{
    const char* name;
    std::function<void (const Fixture&)> steps;
};

template <typename Fixture> void PrintTo (const UserOrder<Fixture>& order, std::ostream* out)
{
    *out << order.name;
}

// For INSTANTIATE_TEST_SUITE_P: each case is named after its order.
inline const auto userOrderName = [] (const auto& info) { return std::string (info.param.name); };
} // namespace testsupport
