#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace hosttest
{
// Opens a list with a click on its box and picks an item with another, as a user does with the
// mouse. `click` clicks at a spot of the editor. A list ignores clicks in the first moments after
// it opens, sooner than a person clicks, so the item is clicked until the list closes. Whether
// the list opened and closed on the pick.
bool pickFromList (const std::function<void (juce::Point<int>)>& click, juce::Point<int> box, juce::Point<int> item);
} // namespace hosttest
