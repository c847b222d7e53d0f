#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace hosttest
{
// Picks an item from a list as a user does with the mouse: a click on the list's box opens it,
// the pointer rests on the item for a moment, a click picks it. `toScreen` turns a spot of the
// editor into the display's coordinates; `picked` tells whether the editor shows the pick.
//
// A list ignores clicks in the first moments after it opens, and it follows the pointer by
// polling: a click at once where the pointer lands can pick the item highlighted before. The
// user then sees the old choice and picks again; so does this, a few times. Whether the pick
// took.
bool pickFromList (const std::function<juce::Point<int> (juce::Point<int>)>& toScreen,
                   juce::Point<int> box,
                   juce::Point<int> item,
                   const std::function<bool()>& picked);
} // namespace hosttest
