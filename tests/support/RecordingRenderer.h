#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace testsupport
{
// A software renderer that also notes what a drawing does: every colour it sets, in order,
// every area it fills (rectangles and paths, in the colour of the moment) and every glyph it
// draws. Tests check exact colours, places and texts this way without decoding anti-aliased
// pixels. Coordinates are those the drawing used (no origin or transform is applied).
class RecordingRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    struct Fill
    {
        juce::Rectangle<float> area;
        juce::Colour colour;
    };

    struct Glyph
    {
        int number;
        juce::Font font;
        juce::Colour colour;
        juce::Point<float> position; // left end of the glyph's baseline
    };

    explicit RecordingRenderer (const juce::Image& target) : juce::LowLevelGraphicsSoftwareRenderer (target) {}

    void setFill (const juce::FillType& fill) override
    {
        current = fill.isColour() ? fill.colour : juce::Colour();

        if (fill.isColour())
            colours.push_back (fill.colour);

        juce::LowLevelGraphicsSoftwareRenderer::setFill (fill);
    }

    void saveState() override
    {
        saved.push_back (current);
        juce::LowLevelGraphicsSoftwareRenderer::saveState();
    }

    void restoreState() override
    {
        if (! saved.empty())
        {
            current = saved.back();
            saved.pop_back();
        }

        juce::LowLevelGraphicsSoftwareRenderer::restoreState();
    }

    void fillRect (const juce::Rectangle<int>& area, bool replaceExistingContents) override
    {
        fills.push_back ({ area.toFloat(), current });
        juce::LowLevelGraphicsSoftwareRenderer::fillRect (area, replaceExistingContents);
    }

    void fillRect (const juce::Rectangle<float>& area) override
    {
        fills.push_back ({ area, current });
        juce::LowLevelGraphicsSoftwareRenderer::fillRect (area);
    }

    void fillRectList (const juce::RectangleList<float>& list) override
    {
        for (const auto& area : list)
            fills.push_back ({ area, current });

        juce::LowLevelGraphicsSoftwareRenderer::fillRectList (list);
    }

    void fillPath (const juce::Path& path, const juce::AffineTransform& transform) override
    {
        fills.push_back ({ path.getBoundsTransformed (transform), current });
        juce::LowLevelGraphicsSoftwareRenderer::fillPath (path, transform);
    }

    void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override
    {
        glyphs.push_back (
            { glyphNumber, getFont(), current, { transform.getTranslationX(), transform.getTranslationY() } });
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, transform);
    }

    std::vector<juce::Colour> colours;
    std::vector<Fill> fills;
    std::vector<Glyph> glyphs;

private:
    juce::Colour current;
    std::vector<juce::Colour> saved;
};

// One place where a text was drawn: the colour and baseline start of its first visible glyph.
struct DrawnText
{
    juce::Colour colour;
    juce::Point<float> position;
    bool oneColour; // every glyph of the text in the same colour
};

inline bool sameFont (const juce::Font& a, const juce::Font& b)
{
    return a.getTypefacePtr() == b.getTypefacePtr() && std::abs (a.getHeight() - b.getHeight()) < 0.001f &&
           std::abs (a.getExtraKerningFactor() - b.getExtraKerningFactor()) < 0.0001f;
}

// Every place where the whole of `text` was drawn in `font` (in any horizontal scale): a run
// of consecutive glyphs that are the text's visible characters. A text cut short with an
// ellipsis is not found.
inline std::vector<DrawnText>
findText (const std::vector<RecordingRenderer::Glyph>& glyphs, const juce::String& text, const juce::Font& font)
{
    juce::Array<int> numbers;
    juce::Array<float> offsets;
    font.getGlyphPositions (text, numbers, offsets);

    std::vector<int> visible;
    for (int i = 0; i < text.length() && i < numbers.size(); ++i)
        if (! juce::CharacterFunctions::isWhitespace (text[i]))
            visible.push_back (numbers[i]);

    std::vector<DrawnText> found;

    if (visible.empty())
        return found;

    for (size_t start = 0; start + visible.size() <= glyphs.size(); ++start)
    {
        bool match = true;
        bool oneColour = true;

        for (size_t k = 0; k < visible.size() && match; ++k)
        {
            const auto& glyph = glyphs[start + k];
            match = glyph.number == visible[k] && sameFont (glyph.font, font);
            oneColour = oneColour && glyph.colour == glyphs[start].colour;
        }

        if (match)
            found.push_back ({ glyphs[start].colour, glyphs[start].position, oneColour });
    }

    return found;
}
} // namespace testsupport
