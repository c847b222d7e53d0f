#pragma once

#include "editor/views/MultiTrackOverlay.h"
#include "kit/Fonts.h"
#include "tests/support/ExpectedColours.h"

#include <array>
#include <cmath>
#include <cstdint>

// What the overlay's tests share: its size in the editor, the colours it is fed and draws with,
// spectra with energy where a test wants it, and tracks added the way the editor adds them.
namespace overlaytest
{
constexpr int kBins = 2048;
constexpr double kRate = 48000.0;

// The overlay's bounds in a 1040 x 680 editor; its plot is 16 px less high.
constexpr int kWidth = 984, kHeight = 500;
constexpr int kPlotHeight = kHeight - 16;

using Spectrum = std::array<float, kBins>;

// Track colours: any would do; these are the first theme's main curve and tracks 1, 2 and 4.
inline const juce::Colour kPink{ kittest::kExpectedThemes[0].colours[0] };
inline const juce::Colour kGold{ kittest::kExpectedThemes[0].colours[1] };
inline const juce::Colour kViolet{ kittest::kExpectedThemes[0].colours[2] };
inline const juce::Colour kPurple{ kittest::kExpectedThemes[0].colours[4] };

// What the overlay draws in, as its definition gives the ARGB values.
inline const juce::Colour kCream{ designcolour::kOffWhite };
inline const juce::Colour kGrey{ designcolour::kGrey };
inline const juce::Colour kOrange{ designcolour::kOrange };
inline const juce::Colour kClashColumn{ 0x14f5793a };
inline const juce::Colour kHatching{ 0x1af7f3eb };

// Frequency of bin k: k x 48000 / 4096 Hz.
inline double binHz (int k)
{
    return k * kRate / 4096.0;
}

// The frequency at position `band` on the axis cut into 26 clash bands (fractions allowed).
inline double bandHz (double band)
{
    return 20.0 * std::pow (1000.0, band / 26.0);
}

// The frequency at fraction t of the axis: 20 x 1000^t Hz.
inline double axisHz (double t)
{
    return 20.0 * std::pow (1000.0, t);
}

inline Spectrum silent()
{
    return Spectrum{};
}

// `mag` in every bin whose frequency lies in [loHz, hiHz], `elsewhere` in the others.
inline Spectrum bandOf (double loHz, double hiHz, float mag, float elsewhere = 0.0f)
{
    Spectrum s;
    for (int k = 0; k < kBins; ++k)
        s[(size_t) k] = binHz (k) >= loHz && binHz (k) <= hiHz ? mag : elsewhere;
    return s;
}

// `mag` in the one bin nearest to `hz`.
inline Spectrum spikeAt (double hz, float mag)
{
    Spectrum s{};
    s[(size_t) std::lround (hz / binHz (1))] = mag;
    return s;
}

inline void addRelay (MultiTrackOverlay& overlay,
                      const juce::String& name,
                      const Spectrum& spectrum,
                      juce::Colour colour,
                      std::uint32_t writerId)
{
    overlay.addTrack (name, spectrum.data(), kRate, colour, "relay:" + juce::String (writerId), true);
}

inline void addMain (MultiTrackOverlay& overlay, const Spectrum& spectrum, juce::Colour colour)
{
    overlay.addTrack ("Main", spectrum.data(), kRate, colour, "main", false);
}

// Label fonts, as the overlay draws them.
inline juce::Font chipFont()
{
    return vorn::monoFont (9.5f, 0.1f, false);
}

inline juce::Font calloutFont()
{
    return vorn::monoFont (9.5f, 0.1f, true);
}
} // namespace overlaytest
