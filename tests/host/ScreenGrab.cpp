/*
 * Finds windows on the X display and reads their pixels or position back from the server. A window
 * of this program is reached through its native handle, while one of another program is searched
 * for from the root with the caller's predicate. Both kinds of grab end in the same pixel reader,
 * which must be given a viewable window and a rectangle inside it. Each public call opens its own
 * display connection, and nothing is kept between calls.
 */
#include "ScreenGrab.h"

#include "XDisplay.h"

#include <X11/Xutil.h>

#include <memory>

namespace hosttest
{
namespace
{
    constexpr unsigned long kRedMask = 0xff0000, kGreenMask = 0x00ff00, kBlueMask = 0x0000ff;

    struct ImageDestroyer
    {
        void operator() (XImage* image) const { XDestroyImage (image); }
    };
} // namespace

namespace
{
    // The window's pixels, or an invalid image when they cannot be read as 24-bit colour.
    juce::Image readPixels (Display* display, ::Window id, int width, int height)
    {
        std::unique_ptr<XImage, ImageDestroyer> pixels (
            XGetImage (display, id, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap));

        // XGetImage returns null when it fails. The masks must match because the loop below takes
        // each pixel as 0xRRGGBB without shifting channels.
        if (pixels == nullptr || pixels->red_mask != kRedMask || pixels->green_mask != kGreenMask ||
            pixels->blue_mask != kBlueMask)
            return {};

        juce::Image image (juce::Image::RGB, width, height, false);

        // The mask drops whatever lies above the 24 colour bits and the alpha is set to opaque:
        // 0x00123456 becomes 0xff123456.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelAt (
                    x, y, juce::Colour ((juce::uint32) (0xff000000u | (XGetPixel (pixels.get(), x, y) & 0xffffffu))));

        return image;
    }

    ::Window
    findWindow (Display* display, ::Window parent, const std::function<bool (const juce::String&, int, int)>& wanted)
    {
        ::Window root = 0, ignored = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (display, parent, &root, &ignored, &children, &count) == 0)
            return 0;

        ::Window found = 0;

        // XQueryTree lists children bottom first, so of two matching siblings the lower one is
        // found. The loop stops at the first hit.
        for (unsigned int i = 0; i < count && found == 0; ++i)
        {
            XWindowAttributes attributes{};

            // Skipping a hidden window skips its whole subtree too, which loses nothing: no window
            // below an unmapped one is viewable.
            if (XGetWindowAttributes (display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
                continue;

            char* name = nullptr;
            XFetchName (display, children[i], &name);
            // The text is copied here, so Xlib's buffer can be freed before the predicate runs. A
            // window without a name is offered with an empty one.
            const juce::String text (juce::CharPointer_UTF8 (name != nullptr ? name : ""));

            if (name != nullptr)
                XFree (name);

            // A window is tested before its children, so a match hides any match nested inside it.
            found = wanted (text, attributes.width, attributes.height) ? children[i]
                                                                       : findWindow (display, children[i], wanted);
        }

        if (children != nullptr)
            XFree (children);

        return found;
    }
} // namespace

juce::Image grabWindow (juce::Component& window)
{
    auto* peer = window.getPeer();

    if (peer == nullptr)
    {
        ADD_FAILURE() << "the window is not on the desktop";
        return {};
    }

    const auto display = openDisplay();

    if (display == nullptr)
        return {};

    const auto id = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    XWindowAttributes attributes{};

    // Reading a window that is not viewable is an X error, which would end the process.
    if (XGetWindowAttributes (display.get(), id, &attributes) == 0 || attributes.map_state != IsViewable)
    {
        ADD_FAILURE() << "the window is not viewable";
        return {};
    }

    // XGetImage fails with an X error if the rectangle reaches outside the window, so the smaller
    // of both sizes is read: a component 360 wide in a window 358 wide gives 358.
    auto image = readPixels (display.get(),
                             id,
                             juce::jmin (window.getWidth(), attributes.width),
                             juce::jmin (window.getHeight(), attributes.height));

    if (! image.isValid())
        ADD_FAILURE() << "no 24-bit true-colour image of the window";

    return image;
}

juce::Image grabOtherWindow (const std::function<bool (const juce::String& name, int width, int height)>& wanted)
{
    const auto display = openDisplay();

    if (display == nullptr)
        return {};

    const auto id = findWindow (display.get(), DefaultRootWindow (display.get()), wanted);
    XWindowAttributes attributes{};

    // The test for 0 comes first, because asking for the attributes of window 0 would itself be an
    // X error.
    if (id == 0 || XGetWindowAttributes (display.get(), id, &attributes) == 0 || attributes.map_state != IsViewable)
        return {};

    return readPixels (display.get(), id, attributes.width, attributes.height);
}

juce::Rectangle<int> screenAreaOfOtherWindow (
    const std::function<bool (const juce::String& name, int width, int height)>& wanted)
{
    const auto display = openDisplay();

    if (display == nullptr)
        return {};

    const auto root = DefaultRootWindow (display.get());
    const auto id = findWindow (display.get(), root, wanted);
    XWindowAttributes attributes{};
    int x = 0, y = 0;
    ::Window child = 0;

    // The attributes give a position relative to the parent window only, so the window's own
    // corner (0, 0) is translated to the root: borderless, at (10, 20) in a frame at (100, 50), it
    // yields (110, 70).
    if (id == 0 || XGetWindowAttributes (display.get(), id, &attributes) == 0
        || ! XTranslateCoordinates (display.get(), id, root, 0, 0, &x, &y, &child))
        return {};

    return { x, y, attributes.width, attributes.height };
}
} // namespace hosttest
