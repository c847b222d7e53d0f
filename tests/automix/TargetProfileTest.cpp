/*
 * Checks the offset in dB for every pair of role and genre against a table written out by hand,
 * then checks that values outside either enum fall back to a fixed column or row.
 */
#include "automix/TargetProfile.h"

#include <gtest/gtest.h>

#include <climits>

using automix::Genre;
using automix::Role;

namespace
{
// Rows by role, columns House, Hip-Hop/R&B, Pop.
// clang-format off
constexpr float kExpected[11][3] = {
    {  -7,  -7,  -7 },  // sub808
    {  -3,  -5,  -3 },  // kick
    {  -6,  -6,  -5 },  // snare
    { -13, -13, -13 },  // hatsPerc
    {  -4,  -8,  -6 },  // bass
    {  -8,  -9,  -7 },  // leadSynth
    { -11, -11, -10 },  // padsKeys
    {  -6,  -3,  -1 },  // leadVocal
    { -13, -11,  -9 },  // vocalFx
    { -14, -14, -14 },  // fx
    { -10, -10, -10 },  // other
};
// clang-format on

TEST (TargetProfile, EveryEntry)
{
    // The loop counters are cast to the enums, so the order of the enum values must match the
    // table's rows and columns.
    for (int role = 0; role < 11; ++role)
        for (int genre = 0; genre < 3; ++genre)
            EXPECT_EQ (automix::targetOffsetDb (static_cast<Genre> (genre), static_cast<Role> (role)),
                       kExpected[role][genre])
                << "role " << role << ", genre " << genre;

    // Uses the enum names without casts, which ties pop to column 2 and leadVocal to row 7.
    EXPECT_EQ (automix::targetOffsetDb (Genre::pop, Role::leadVocal), -1.0f);
}

TEST (TargetProfile, OutOfRangeValues)
{
    for (int genre : { 3, 7, -1, INT_MIN, INT_MAX })
        for (int role = 0; role < 11; ++role)
            EXPECT_EQ (automix::targetOffsetDb (static_cast<Genre> (genre), static_cast<Role> (role)),
                       kExpected[role][0])
                << "genre " << genre << " reads the House column";

    // 10 is the other row itself; the values around it must read the same row, still by genre.
    for (int role : { 10, 11, 255, -1, INT_MIN })
        for (int genre = 0; genre < 3; ++genre)
            EXPECT_EQ (automix::targetOffsetDb (static_cast<Genre> (genre), static_cast<Role> (role)),
                       kExpected[10][genre])
                << "role " << role << " reads the other row";
}
} // namespace
