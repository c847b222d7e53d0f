#include "ScreenGrab.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace hosttest
{
namespace
{
    constexpr unsigned long kRedMask = 0xff0000, kGreenMask = 0x00ff00, kBlueMask = 0x0000ff;

    struct DisplayCloser
    {
        void operator() (Display* display) const { XCloseDisplay (display); }
    };

    struct ImageDestroyer
    {
        void operator() (XImage* image) const { XDestroyImage (image); }
    };
} // namespace

juce::Image grabWindow (juce::Component& window)
{
    auto* peer = window.getPeer();

    if (peer == nullptr)
    {
        ADD_FAILURE() << "the window is not on the desktop";
        return {};
    }

    // A connection of our own: the host's and the plug-in's belong to their copies of JUCE.
    std::unique_ptr<Display, DisplayCloser> display (XOpenDisplay (nullptr));

    if (display == nullptr)
    {
        ADD_FAILURE() << "no display: run under scripts/with-display.sh";
        return {};
    }

    const auto id = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    XWindowAttributes attributes {};

    // Reading a window that is not viewable is an X error, which would end the process.
    if (XGetWindowAttributes (display.get(), id, &attributes) == 0 || attributes.map_state != IsViewable)
    {
        ADD_FAILURE() << "the window is not viewable";
        return {};
    }

    const int width = juce::jmin (window.getWidth(), attributes.width);
    const int height = juce::jmin (window.getHeight(), attributes.height);
    std::unique_ptr<XImage, ImageDestroyer> pixels (
        XGetImage (display.get(), id, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap));

    if (pixels == nullptr || pixels->red_mask != kRedMask || pixels->green_mask != kGreenMask
        || pixels->blue_mask != kBlueMask)
    {
        ADD_FAILURE() << "no 24-bit true-colour image of the window";
        return {};
    }

    juce::Image image (juce::Image::RGB, width, height, false);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint32) (0xff000000u | (XGetPixel (pixels.get(), x, y) & 0xffffffu))));

    return image;
}
} // namespace hosttest
