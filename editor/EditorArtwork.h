#pragma once

#include <juce_graphics/juce_graphics.h>

// The main editor's artwork, built once per editor: the wobbled product-name logo and the
// blurred rings drawn faintly behind the pages. Message thread (fonts, drawing).
namespace editorui
{
constexpr int kRingImageSize = 560;
constexpr int kRingCount = 9;

// "VELTRIX" in the display face, stretched, placed in the header and wobbled; in editor
// coordinates, non-zero winding.
juce::Path logoOutline();

// The alpha byte of ring 1..9: solid for the inner four, fading to nothing at the edge.
juce::uint8 ringAlpha (int ring);

// The ring colour (alpha included) of ring 1..9.
juce::Colour ringColour (int ring);

// The 560 x 560 ring image, blurred.
juce::Image ringArtwork();

// Softens `image` with the 7 x 7 Gaussian-like kernel of the rings, as a plain convolution:
// every pixel is computed from the unblurred neighbours (a copy serves as the source), so a
// lone dot spreads evenly in all directions. Pixels outside the image count as transparent.
void blurRings (juce::Image& image);
} // namespace editorui
