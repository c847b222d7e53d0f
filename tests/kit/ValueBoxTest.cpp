// What a value box reads from the text typed into it.
#include "kit/ValueBox.h"

#include <gtest/gtest.h>

TEST (TypedNumber, ReadsANumberAsJuceDoesAndNothingFromTextWithoutOne)
{
    const struct
    {
        const char* typed;
        std::optional<double> read;
    } cases[] = {
        { "0.5", 0.5 },
        { "  -7.4", -7.4 },
        { "+ +3", 3.0 },
        { "12abc", 12.0 },
        { ".5", 0.5 },
        { "0", 0.0 },
        { "abc", std::nullopt },
        { "", std::nullopt },
        { "   ", std::nullopt },
        { "-", std::nullopt },
        { ".", std::nullopt },
        { "+", std::nullopt },
        { "a1", std::nullopt },
    };

    for (const auto& c : cases)
        EXPECT_EQ (vorn::typedNumber (c.typed), c.read) << "'" << c.typed << "'";
}

// The slider takes the typed text through its own steps (suffix, range and step) and keeps
// its value where the text holds no number.
TEST (TypedNumber, ASliderKeepsItsValueOnTextWithoutANumber)
{
    juce::Slider slider;
    slider.setRange (-36.0, 3.0, 1.0);
    slider.setTextValueSuffix (" dB");
    slider.setValue (-20.0, juce::dontSendNotification);
    vorn::keepValueOnTextWithoutNumber (slider);

    EXPECT_EQ (slider.getValueFromText ("abc dB"), -20.0);
    EXPECT_EQ (slider.getValueFromText (""), -20.0);
    EXPECT_EQ (slider.getValueFromText ("-7.4 dB"), -7.4);
}
