#pragma once

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <iostream>

// Pictures the tests write for people to look at, all into one folder: the build folder
// (VELTRIX_SNAPSHOT_DIR, set for every test program in tests/CMakeLists.txt).
namespace testsupport
{
// <build folder>/<name>.png
inline juce::File snapshotFile (const juce::String& name)
{
    return juce::File (VELTRIX_SNAPSHOT_DIR).getChildFile (name + ".png");
}

// Writes `image` to `file` in place of what was there, checks that it reads back, and says where.
inline void writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    {
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out)) << file.getFullPathName();
    }
    ASSERT_TRUE (juce::ImageFileFormat::loadFrom (file).isValid()) << file.getFullPathName();
    std::cout << "snapshot: " << file.getFullPathName() << std::endl;
}
} // namespace testsupport
