#pragma once

#include <array>
#include <sys/types.h>

namespace relay
{
constexpr const char* kBlockNamePrefix = "/CalyxaRelayV6";

using BlockName = std::array<char, 40>;

// "/CalyxaRelayV6.<uid in lower-case hex>": one block per user, never shared between users.
BlockName blockNameForUser (uid_t uid) noexcept;
BlockName blockNameForCurrentUser() noexcept;
} // namespace relay
