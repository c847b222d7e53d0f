#include "NameLength.h"

namespace vorn
{
juce::String::CharPointerType nameLimitFrom (juce::String::CharPointerType start)
{
    auto end = start;

    for (int i = 0; i < kMaxNameLength && ! end.isEmpty(); ++i)
        ++end;

    return end;
}

juce::String limitedName (const juce::String& name)
{
    const auto start = name.getCharPointer();
    const auto end = nameLimitFrom (start);

    // A name within the limit is handed back as it is, without a copy.
    if (end.isEmpty())
        return name;

    return juce::String (start, end);
}

void limitNameField (juce::TextEditor& field)
{
    field.setInputRestrictions (kMaxNameLength);
}
} // namespace vorn
