/*
 * Looks up a role's display name by its number; the unsigned cast makes -1 into 4294967295, so one
 * comparison rejects both ends.
 */
#include "Role.h"

#include <iterator>

namespace automix
{
const char* const roleNames[10] = { "Sub/808", "Kick",       "Snare/Clap", "Hats/Perc", "Bass",
                                    "Lead",    "Pad/Chords", "Vocal",      "Vocal FX",  "FX/Riser" };

const char* roleName (Role role) noexcept
{
    const auto index = static_cast<std::uint32_t> (role);
    return index < std::size (roleNames) ? roleNames[index] : "Other";
}
} // namespace automix
