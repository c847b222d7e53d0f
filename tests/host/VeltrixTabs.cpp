#include "VeltrixTabs.h"

#include "kit/Palette.h"

namespace hosttest
{
namespace
{
    // The row of the active tab's gold underline, and the x from which tabs can start (right of
    // the logo, whose gold shadow reaches that row).
    constexpr int kUnderlineRow = 45;
    constexpr int kTabsFrom = 190;
    constexpr int kUnderlineInset = 8; // the underline runs from 8 px inside either edge
} // namespace

TabSpan activeTab (const juce::Image& image)
{
    TabSpan span;

    for (int x = kTabsFrom; x < image.getWidth(); ++x)
    {
        if (image.getPixelAt (x, kUnderlineRow) == vorn::palette::kGold)
        {
            if (span.left < 0)
                span.left = x - kUnderlineInset;

            span.right = x + 1 + kUnderlineInset;
        }
        else if (span.left >= 0)
        {
            break;
        }
    }

    return span;
}
} // namespace hosttest
