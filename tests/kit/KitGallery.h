#pragma once

#include "kit/LookAndFeelV2.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kittest
{
// One sheet with every element of the kit, for a person to look at: panel frame and title,
// drips, wobbly rules, buttons in each state, toggles, a combo box, a popup menu, sliders, a
// tooltip, an alert box and the four theme rows. Building it needs a display (the alert
// window starts life on the desktop).
class KitGallery : public juce::Component
{
public:
    KitGallery();
    ~KitGallery() override;

    void paint (juce::Graphics&) override;

    // Where swatch `entry` (0 = main curve, 1 to 8 = tracks) of theme row `row` is painted.
    static juce::Rectangle<int> swatchArea (int row, int entry);

    static constexpr int kWidth = 1100;
    static constexpr int kHeight = 760;

private:
    template <typename ControlType, typename... Args>
    ControlType& addControl (juce::Rectangle<int> bounds, Args&&... args)
    {
        auto* control = new ControlType (std::forward<Args> (args)...);
        controls.add (control);
        addAndMakeVisible (control);
        control->setBounds (bounds);
        return *control;
    }

    void addButtons();
    void addBoxesAndSliders();
    void paintDrips (juce::Graphics&) const;
    void paintRules (juce::Graphics&) const;
    void paintPopupMenu (juce::Graphics&);
    void paintTooltip (juce::Graphics&);
    void paintThemes (juce::Graphics&) const;

    vorn::LookAndFeelV2 lnf;
    juce::OwnedArray<juce::Component> controls;
    std::unique_ptr<juce::AlertWindow> alert;
};
} // namespace kittest
