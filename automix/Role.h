#pragma once

#include <cstdint>

// What a track does in a mix, as the auto-mixer guesses it from the track's name.
namespace automix
{
enum class Role : std::int32_t
{
    sub808 = 0,
    kick,
    snare,
    hatsPerc,
    bass,
    leadSynth,
    padsKeys,
    leadVocal,
    vocalFx,
    fx,
    other
};

// The display names of the roles sub808 to fx, in that order.
extern const char* const roleNames[10];

// The display name of any role value; `other` and values outside the table read "Other".
const char* roleName (Role role) noexcept;
} // namespace automix
