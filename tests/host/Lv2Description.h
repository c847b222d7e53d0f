#pragma once

#include "HostedPlugin.h"

namespace hosttest
{
// What an LV2 host reads about a plug-in before it loads it: the bundle's dsp.ttl. Read here as
// plain text, a reader of its own, so the plug-in's claims are not checked through JUCE's LV2
// hosting, which reads them much as the client wrote them.
class Lv2Description
{
public:
    explicit Lv2Description (const BuiltPlugin&);

    bool isEmpty() const { return turtle.isEmpty(); }

    // The text of each port ("a lv2:InputPort , lv2:AudioPort ; lv2:index 0 ; ...").
    juce::StringArray ports() const;

    // The object of the first statement with this predicate ("lv2:minorVersion"), or empty.
    juce::String valueOf (const juce::String& predicate) const;

private:
    juce::String turtle;
};

bool isAudioInput (const juce::String& port);
bool isConnectionOptional (const juce::String& port);
} // namespace hosttest
