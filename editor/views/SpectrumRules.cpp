/*
 * Builds the header and read-out texts and works out the next tilt or calibration from the current
 * one, keeping no state.
 */
#include "SpectrumRules.h"

#include "ViewText.h"

#include <cmath>

namespace spectrumrules
{
namespace
{
    // Inclusive: -98.0 reads "-INF DB", while -97.9 is still shown as a number.
    constexpr float kSilentReadoutDb = -98.0f;
    constexpr float kTiltTolerance = 0.25f;

    // The tilt steps in click order, each with the step that follows it.
    struct TiltStep
    {
        float from, to;
    };
    constexpr TiltStep kTiltSteps[] = { { 6.0f, 0.0f }, { 4.5f, 6.0f }, { 3.0f, 4.5f } };
    // Zero has no entry in the table and lands here, which closes the click cycle. A tilt of 5.0
    // is more than 0.25 from each entry and also goes to 3.
    constexpr float kOtherTiltGoesTo = 3.0f;
} // namespace

juce::String tiltText (float tiltDbPerOct)
{
    return "TILT " + vorn::fixedText (tiltDbPerOct, 1) + " DB/OCT";
}

juce::String calValueText (float calDb)
{
    return vorn::signedFixedText (calDb, 1) + " DB";
}

juce::String levelReadoutText (float levelDb)
{
    if (levelDb <= kSilentReadoutDb)
        return "-INF DB";

    return vorn::fixedText (levelDb, 1) + " DB";
}

float nextTilt (float tiltDbPerOct)
{
    // The entries are 1.5 apart and the tolerance is 0.25, so at most one can match and their
    // order does not matter.
    for (const auto& step : kTiltSteps)
        if (std::abs (tiltDbPerOct - step.from) <= kTiltTolerance)
            return step.to;

    return kOtherTiltGoesTo;
}

float steppedCal (float calDb, float stepDb)
{
    // At the limit a further step has no effect: 24 + 0.5 stays 24.
    return juce::jlimit (-kCalLimitDb, kCalLimitDb, calDb + stepDb);
}
} // namespace spectrumrules
