/*
 * Turns the glyphs noted during a paint back into texts a test can compare. A view is painted
 * through a recorder bound to an image; afterwards texts() rebuilds readable runs from the glyph
 * list, findText() searches those runs, and findAll() bypasses them and matches glyph numbers
 * directly. The queries change nothing in the recorder, so a test may ask them in any order once
 * the paint is done.
 */
#include "PaintRecorder.h"

#include "tests/support/MouseEvents.h"

#include <cmath>
#include <map>

namespace viewtest
{
namespace
{
    // Which character each glyph of a face stands for, for the printable ASCII range.
    juce::juce_wchar characterOf (const juce::Font& font, int glyph)
    {
        // Filled at the first glyph of a face and kept for the whole test run. Height is not part
        // of the key, because glyph numbers belong to the face and not to its size.
        static std::map<juce::String, std::map<int, juce::juce_wchar>> faces;
        const auto key = font.getTypefaceName() + "/" + font.getTypefaceStyle();
        auto& table = faces[key];

        if (table.empty())
        {
            for (juce::juce_wchar c = 33; c < 127; ++c)
            {
                juce::Array<int> numbers;
                juce::Array<float> offsets;
                font.getGlyphPositions (juce::String::charToString (c), numbers, offsets);

                // emplace keeps the first character if two share a glyph. A glyph without an
                // entry, such as an ellipsis, reads back as '?'.
                if (numbers.size() == 1)
                    table.emplace (numbers[0], c);
            }
        }

        const auto found = table.find (glyph);
        return found != table.end() ? found->second : (juce::juce_wchar) '?';
    }

    bool sameFont (const juce::Font& a, const juce::Font& b)
    {
        // Horizontal scale is left out, so a text squeezed to fit still counts as the same font.
        return a.getTypefaceName() == b.getTypefaceName() && a.getTypefaceStyle() == b.getTypefaceStyle() &&
               a.getHeight() == b.getHeight() && a.getExtraKerningFactor() == b.getExtraKerningFactor();
    }

    constexpr int kMostBlanksInOneText = 2;
} // namespace

std::vector<DrawnText> PaintRecorder::texts() const
{
    std::vector<DrawnText> runs;
    float lastX = 0.0f;

    for (const auto& glyph : glyphs)
    {
        const auto c = characterOf (glyph.font, glyph.number);
        // The step from one glyph to the next: advance plus extra kerning.
        const float step = glyph.font.getStringWidthFloat ("0");
        bool joins = false;
        int blanks = 0;

        if (! runs.empty())
        {
            const auto& run = runs.back();
            const float steps = (glyph.origin.x - lastX) / step;
            // Neighbours one step apart give 0 blanks, a distance of three steps gives 2. A glyph
            // on the same spot or further left gives a negative count, which starts a new run.
            blanks = (int) std::lround (steps) - 1;
            joins = run.colour == glyph.colour && sameFont (run.font, glyph.font) && run.origin.y == glyph.origin.y &&
                    std::abs (steps - std::round (steps)) < 0.05f && blanks >= 0 && blanks <= kMostBlanksInOneText;
        }

        if (joins)
            runs.back().text << juce::String::repeatedString (" ", blanks) << juce::String::charToString (c);
        else
            runs.push_back ({ juce::String::charToString (c), glyph.origin, glyph.colour, glyph.font });

        lastX = glyph.origin.x;
    }

    return runs;
}

std::optional<DrawnText> PaintRecorder::findText (const juce::String& text) const
{
    for (const auto& run : texts())
        if (run.text == text)
            return run;

    return std::nullopt;
}

std::vector<DrawnText> PaintRecorder::findAll (const juce::String& text, const juce::Font& font) const
{
    juce::Array<int> numbers;
    juce::Array<float> offsets;
    font.getGlyphPositions (text, numbers, offsets);

    // Blanks draw no glyph.
    std::vector<int> visible;
    for (int i = 0; i < text.length() && i < numbers.size(); ++i)
        if (! juce::CharacterFunctions::isWhitespace (text[i]))
            visible.push_back (numbers[i]);

    std::vector<DrawnText> found;

    // An empty or all-blank text matches nothing. Each start is tried, so overlapping matches are
    // all reported; only drawing order counts, positions are not compared.
    for (size_t start = 0; ! visible.empty() && start + visible.size() <= glyphs.size(); ++start)
    {
        const auto& first = glyphs[start];
        bool match = true;

        for (size_t k = 0; k < visible.size() && match; ++k)
        {
            const auto& glyph = glyphs[start + k];
            match = glyph.number == visible[k] && glyph.colour == first.colour && sameFont (glyph.font, font);
        }

        if (match)
            found.push_back ({ text, first.origin, first.colour, first.font });
    }

    return found;
}

RecordedPaint recordPaint (juce::Component& view, int width, int height)
{
    // The view keeps the size asked for, even 0 x 0, while the image is at least 1 x 1.
    view.setBounds (0, 0, width, height);
    RecordedPaint result{ juce::Image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true),
                          nullptr };
    result.recorder = std::make_unique<PaintRecorder> (result.image);
    {
        // The black backdrop passes through the recorder too, so it is the first entry in rects.
        juce::Graphics g (*result.recorder);
        g.fillAll (juce::Colours::black);
        view.paintEntireComponent (g, false);
    }
    return result;
}

juce::MouseEvent mouseAt (juce::Component& view, juce::Point<int> pos)
{
    return testsupport::mouseEventAt (view, pos.toFloat(), juce::ModifierKeys(), 1);
}
} // namespace viewtest
