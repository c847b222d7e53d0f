#include "Screenshot.h"

#include <cstdio>

namespace editorui
{
namespace
{
    constexpr double kMinScale = 1.0;
    constexpr double kMaxScale = 4.0;

    juce::int64 overlapArea (juce::Rectangle<int> a, juce::Rectangle<int> b)
    {
        const auto common = a.getIntersection (b);
        return (juce::int64) common.getWidth() * (juce::int64) common.getHeight();
    }
} // namespace

std::vector<DisplayArea> desktopDisplays()
{
    std::vector<DisplayArea> found;

    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        found.push_back ({ display.totalArea, display.scale });

    return found;
}

float screenshotScale (const std::vector<DisplayArea>& displays, juce::Rectangle<int> editorOnScreen)
{
    const DisplayArea* best = nullptr;
    juce::int64 bestOverlap = -1;

    for (const auto& display : displays)
    {
        const auto overlap = overlapArea (display.area, editorOnScreen);

        if (overlap >= bestOverlap)
        {
            best = &display;
            bestOverlap = overlap;
        }
    }

    if (best == nullptr || ! (best->scale >= kMinScale))
        return (float) kMinScale;

    return (float) juce::jmin (best->scale, kMaxScale);
}

juce::String screenshotFileName (const juce::Time& when)
{
    return "Veltrix-" + when.formatted ("%Y%m%d-%H%M%S") + ".png";
}

bool writePngReplacing (const juce::File& target, const juce::Image& image)
{
    // Named after the target, in its folder, so the final rename never crosses file systems;
    // its destructor removes it unless it became the target.
    const juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    const auto& written = temporary.getFile();

    {
        juce::FileOutputStream out (written);

        if (! out.openedOk())
            return false;

        // The PNG writer does not look at what each write returns; the stream's status does.
        const bool encoded = juce::PNGImageFormat().writeImageToStream (image, out);
        out.flush();

        if (! encoded || out.getStatus().failed())
            return false;
    }

    // One rename: the target is either the old file or the whole new one, never a mix. (JUCE's
    // replaceFileIn falls back to deleting the target and copying, which can lose it.)
    return std::rename (written.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
}
} // namespace editorui
