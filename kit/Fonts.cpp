#include "Fonts.h"

#include "KitFontData.h"

namespace vorn
{
namespace
{
    juce::Typeface::Ptr loadFace (const char* data, int size)
    {
        return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    }

    // JUCE's Font starts at height 14 in the face's own name and style. Setting a name, style or
    // bold flag afterwards would drop the embedded face, so only height and kerning are touched.
    // A null face (JUCE crashes on one) falls back to the default font rather than failing.
    juce::Font fontFromFace (const juce::Typeface::Ptr& face, float height, float extraKerning)
    {
        juce::Font font = face != nullptr ? juce::Font (face) : juce::Font (14.0f);
        font.setHeight (height);

        if (extraKerning > 0.0f)
            font.setExtraKerningFactor (extraKerning);

        return font;
    }
} // namespace

juce::Font monoFont (float height, float extraKerning, bool bold)
{
    // Both faces are made on the first call, Regular first, whichever is asked for.
    static const juce::Typeface::Ptr regular =
        loadFace (BinaryData::SpaceMonoRegular_ttf, BinaryData::SpaceMonoRegular_ttfSize);
    static const juce::Typeface::Ptr semi = loadFace (BinaryData::SpaceMonoBold_ttf, BinaryData::SpaceMonoBold_ttfSize);
    return fontFromFace (bold ? semi : regular, height, extraKerning);
}

juce::Font hintFont (float height)
{
    static const juce::Typeface::Ptr italic =
        loadFace (BinaryData::BarlowCondensedItalic_ttf, BinaryData::BarlowCondensedItalic_ttfSize);
    return fontFromFace (italic, height, 0.0f);
}

juce::Font displayFont (float height, float extraKerning)
{
    static const juce::Typeface::Ptr black = loadFace (BinaryData::AntonRegular_ttf, BinaryData::AntonRegular_ttfSize);
    return fontFromFace (black, height, extraKerning);
}
} // namespace vorn
