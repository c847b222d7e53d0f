#pragma once

#include "Role.h"

#include <cstdint>

// Where each role's loudness sits for a genre. Only the differences within one genre matter:
// the mix computation slides the whole column onto the tracks as they are measured.
namespace automix
{
// Every reader treats values other than 0, 1 and 2 (negative ones included) as house.
enum class Genre : std::int32_t
{
    house = 0,
    hipHopRnb = 1,
    pop = 2
};

constexpr int kGenreCount = 3;

// The target level of `role` in `genre`, in dB; out-of-range genres read the house column and
// out-of-range roles the `other` row. Any thread.
float targetOffsetDb (Genre genre, Role role) noexcept;
} // namespace automix
