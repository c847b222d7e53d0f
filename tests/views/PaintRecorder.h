#pragma once

#include "tests/support/KitTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

// A software renderer that also notes what a view draws: every rectangle and path it fills with
// the fill in use (a colour or a tiled image), every clip to a list of rectangles, and every
// glyph with its font, colour and position, from which the texts can be read back. Tests check
// the drawing's colours, rows and texts on these records instead of decoding anti-aliased pixels.
namespace viewtest
{
struct FilledRect
{
    juce::Rectangle<float> area;
    juce::Colour colour;
};

struct FilledPath
{
    juce::Path path;
    juce::FillType fill;
};

// A run of glyphs drawn in one colour and font along one baseline, blanks put back from the gaps
// (Space Mono is monospaced). Two texts more than two blanks apart make two runs.
struct DrawnText
{
    juce::String text;
    juce::Point<float> origin; // baseline start of the first glyph
    juce::Colour colour;
    juce::Font font;
};

class PaintRecorder : public kittest::RecordingContext
{
public:
    explicit PaintRecorder (const juce::Image& target) : kittest::RecordingContext (target) {}

    void setFill (const juce::FillType& fill) override
    {
        current = fill;
        kittest::RecordingContext::setFill (fill);
    }

    void fillRect (const juce::Rectangle<int>& area, bool replace) override
    {
        noteRect (area.toFloat());
        kittest::RecordingContext::fillRect (area, replace);
    }

    void fillRect (const juce::Rectangle<float>& area) override
    {
        noteRect (area);
        kittest::RecordingContext::fillRect (area);
    }

    void fillRectList (const juce::RectangleList<float>& list) override
    {
        for (const auto& area : list)
            noteRect (area);

        kittest::RecordingContext::fillRectList (list);
    }

    void fillPath (const juce::Path& path, const juce::AffineTransform& transform) override
    {
        auto copy = path;
        copy.applyTransform (transform);
        paths.push_back ({ copy, current });
        kittest::RecordingContext::fillPath (path, transform);
    }

    bool clipToRectangleList (const juce::RectangleList<int>& list) override
    {
        clipLists.push_back (list);
        return kittest::RecordingContext::clipToRectangleList (list);
    }

    void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override
    {
        glyphs.push_back (
            { glyphNumber, { transform.getTranslationX(), transform.getTranslationY() }, current.colour, getFont() });
        kittest::RecordingContext::drawGlyph (glyphNumber, transform);
    }

    // The rectangles filled in exactly this colour, in drawing order.
    std::vector<juce::Rectangle<float>> rectsIn (juce::Colour colour) const
    {
        std::vector<juce::Rectangle<float>> found;
        for (const auto& r : rects)
            if (r.colour == colour)
                found.push_back (r.area);
        return found;
    }

    // The paths filled in exactly this colour, in drawing order.
    std::vector<FilledPath> pathsIn (juce::Colour colour) const
    {
        std::vector<FilledPath> found;
        for (const auto& p : paths)
            if (p.fill.isColour() && p.fill.colour == colour)
                found.push_back (p);
        return found;
    }

    std::vector<DrawnText> texts() const;

    // The texts drawn in exactly this colour, in the order of texts().
    std::vector<DrawnText> textsIn (juce::Colour colour) const
    {
        std::vector<DrawnText> found;
        for (const auto& t : texts())
            if (t.colour == colour)
                found.push_back (t);
        return found;
    }

    // The first text that reads `text`, if there is one.
    std::optional<DrawnText> findText (const juce::String& text) const;

    // Every place where the whole of `text` was drawn in one colour and in `font` (at any
    // horizontal scale): consecutive glyphs that are the text's visible characters. Unlike
    // texts(), it keeps any number of blanks and tells equal texts in other fonts apart; a text
    // cut short with an ellipsis is not found.
    std::vector<DrawnText> findAll (const juce::String& text, const juce::Font& font) const;

    std::vector<FilledRect> rects;
    std::vector<FilledPath> paths;
    std::vector<juce::RectangleList<int>> clipLists; // every clip to a list of rectangles

    struct ImageFill
    {
        juce::Rectangle<float> area;
        juce::FillType fill; // the image and its transform
    };
    std::vector<ImageFill> imageFills; // rectangles filled with a tiled image

private:
    struct Glyph
    {
        int number;
        juce::Point<float> origin;
        juce::Colour colour;
        juce::Font font;
    };

    void noteRect (juce::Rectangle<float> area)
    {
        if (current.isColour())
            rects.push_back ({ area, current.colour });
        else if (current.isTiledImage())
            imageFills.push_back ({ area, current });
    }

    juce::FillType current;
    std::vector<Glyph> glyphs;
};

// Paints `view` at width x height into a fresh image through a recorder and keeps both.
struct RecordedPaint
{
    juce::Image image;
    std::unique_ptr<PaintRecorder> recorder;

    PaintRecorder* operator->() const { return recorder.get(); }
};

RecordedPaint recordPaint (juce::Component& view, int width, int height);

// A mouse event at `pos` in `view`'s coordinates, as the view would get it from the desktop.
juce::MouseEvent mouseAt (juce::Component& view, juce::Point<int> pos);
} // namespace viewtest
