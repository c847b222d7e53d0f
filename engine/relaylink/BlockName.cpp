/*
 * Builds the shared block's name from a user id, so uid 1000 gives "/CalyxaRelayV6.3e8".
 */
#include "BlockName.h"

#include <cstdio>
#include <unistd.h>

namespace relay
{
BlockName blockNameForUser (uid_t uid) noexcept
{
    BlockName name {};
    std::snprintf (name.data(), name.size(), "%s.%x", kBlockNamePrefix, static_cast<unsigned> (uid));
    return name;
}

BlockName blockNameForCurrentUser() noexcept
{
    return blockNameForUser (getuid());
}
} // namespace relay
