#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the controls of the two editors sit, at their opening sizes (the relay's 360 x 250,
// Veltrix's 1040 x 680), for clicks that a test makes as a user would.
namespace hosttest
{
// Inside the relay's name field (84, 86, 246, 24), right of any short name: a click there puts
// the caret at the end of the name. The user clicks one spot, then the other: two clicks on one
// spot in quick succession would be a double click, which selects the name.
inline const juce::Point<int> kNameFieldEnd{ 310, 98 };
inline const juce::Point<int> kNameFieldEndAgain{ 250, 98 };

// The relay number box (84, 116, 72, 24), the third item of the list it opens below itself, and
// a spot of the STATUS panel where no control is.
inline const juce::Point<int> kRelayBox{ 120, 128 };
inline const juce::Point<int> kThirdRelayItem{ 105, 197 };
inline const juce::Point<int> kRelayBackground{ 200, 200 };

// Veltrix's MULTI-TRACK and SETTINGS tabs, and a spot of its header where no control is.
inline const juce::Point<int> kMultiTrackTab{ 421, 29 };
inline const juce::Point<int> kSettingsTab{ 503, 29 };
inline const juce::Point<int> kVeltrixBackground{ 700, 30 };

// On the multi-track page: the VIEWING box, the third group in the list it opens, Rename.
inline const juce::Point<int> kViewingBox{ 165, 128 };
inline const juce::Point<int> kThirdGroupItem{ 140, 197 };
inline const juce::Point<int> kRenameButton{ 277, 128 };

// On the settings page: the THEME box, its second theme in the list it opens, and SMOOTHING's
// value box.
inline const juce::Point<int> kThemeBox{ 196, 128 };
inline const juce::Point<int> kSecondThemeItem{ 160, 175 };
inline const juce::Point<int> kSmoothingValue{ 357, 186 };
} // namespace hosttest
