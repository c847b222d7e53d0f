#include "TargetProfile.h"

namespace automix
{
namespace
{
    constexpr auto kGenres = static_cast<std::uint32_t> (kGenreCount);
    constexpr std::uint32_t kOtherRow = static_cast<std::uint32_t> (Role::other);
} // namespace

float targetOffsetDb (Genre genre, Role role) noexcept
{
    // Columns: house (kick-led), hip-hop/R&B (vocal and low end forward, kick over the 808),
    // pop (vocal on top).
    // clang-format off
    static constexpr float kProfile[kOtherRow + 1][kGenres] = {
        {  -7.0f,  -7.0f,  -7.0f },   // sub808
        {  -3.0f,  -5.0f,  -3.0f },   // kick
        {  -6.0f,  -6.0f,  -5.0f },   // snare
        { -13.0f, -13.0f, -13.0f },   // hatsPerc
        {  -4.0f,  -8.0f,  -6.0f },   // bass
        {  -8.0f,  -9.0f,  -7.0f },   // leadSynth
        { -11.0f, -11.0f, -10.0f },   // padsKeys
        {  -6.0f,  -3.0f,  -1.0f },   // leadVocal
        { -13.0f, -11.0f,  -9.0f },   // vocalFx
        { -14.0f, -14.0f, -14.0f },   // fx
        { -10.0f, -10.0f, -10.0f },   // other
    };
    // clang-format on

    const auto column = static_cast<std::uint32_t> (genre);
    const auto row = static_cast<std::uint32_t> (role);
    return kProfile[row < kOtherRow ? row : kOtherRow][column < kGenres ? column : 0];
}
} // namespace automix
