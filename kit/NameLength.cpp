#include "NameLength.h"

#include "NameCharacters.h"

#include <string>

namespace vorn
{
juce::String limitedName (const juce::String& name)
{
    NameCharacters walk (name);
    std::string kept;

    for (int count = 0; count < kMaxNameLength && walk.next(); ++count)
        kept.append (walk.bytes(), walk.numBytes());

    // A name that is all there is handed back as it is, without a copy.
    if (! walk.next() && ! walk.passedOver())
        return name;

    return juce::String::fromUTF8 (kept.data(), (int) kept.size());
}

void limitNameField (juce::TextEditor& field)
{
    field.setInputRestrictions (kMaxNameLength);
}
} // namespace vorn
