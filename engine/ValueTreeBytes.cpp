#include "ValueTreeBytes.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace state
{
namespace
{
    // Variant markers of the binary stream form.
    enum Marker : std::uint8_t
    {
        kInt = 1,
        kBoolTrue = 2,
        kBoolFalse = 3,
        kDouble = 4,
        kString = 5,
        kInt64 = 6,
        kArray = 7,
        kBinary = 8,
        kUndefined = 9
    };

    // Nesting deeper than this is not something the plug-ins ever write.
    constexpr int kMaxDepth = 32;

    class Reader
    {
    public:
        Reader (const std::uint8_t* d, std::size_t n) : data (d), end (n) {}

        bool atEnd() const { return pos == end; }
        std::size_t position() const { return pos; }
        std::size_t remaining() const { return end - pos; }

        bool byte (std::uint8_t& out)
        {
            if (pos >= end)
                return false;

            out = data[pos++];
            return true;
        }

        bool skip (std::size_t n)
        {
            if (n > remaining())
                return false;

            pos += n;
            return true;
        }

        bool compressedInt (std::int64_t& out)
        {
            std::uint8_t sizeByte = 0;

            if (! byte (sizeByte))
                return false;

            const int numBytes = sizeByte & 0x7f;

            if (numBytes > 4 || (std::size_t) numBytes > remaining())
                return false;

            std::uint32_t value = 0;

            for (int i = 0; i < numBytes; ++i)
                value |= (std::uint32_t) data[pos++] << (8 * i);

            // The framework keeps only 32 bits of the magnitude; so does this check.
            const auto magnitude = (std::int64_t) (std::int32_t) value;
            out = (sizeByte & 0x80) != 0 ? -magnitude : magnitude;
            return true;
        }

        bool count (std::int64_t& out) { return compressedInt (out) && out >= 0; }

        // A NUL-terminated string inside the data, decoded as the framework decodes it, so that
        // names compare as the framework compares them. The framework reads an empty type as
        // "no tree", and skips an empty property name without reading its value.
        bool nonEmptyString (juce::String& out)
        {
            const auto* start = data + pos;
            const auto* nul = static_cast<const std::uint8_t*> (std::memchr (start, 0, remaining()));

            if (nul == nullptr)
                return false;

            const auto length = (std::size_t) (nul - start) + 1;
            out = juce::MemoryInputStream (start, length, false).readString();
            pos += length;
            return out.isNotEmpty();
        }

        bool nonEmptyString()
        {
            juce::String ignored;
            return nonEmptyString (ignored);
        }

        const std::uint8_t* data;
        std::size_t end;
        std::size_t pos = 0;
    };

    // Takes `wanted` entries from what the whole tree may still hold; refused when they do not fit.
    bool takeEntries (std::int64_t wanted, std::int64_t& entriesLeft)
    {
        if (wanted > entriesLeft)
            return false;

        entriesLeft -= wanted;
        return true;
    }

    bool readVar (Reader& in, int depth, std::int64_t& entriesLeft);

    // The framework makes a var of every item, so items count as entries too: 32 MB of one
    // array's empty items took seconds and a gigabyte to restore.
    bool readArray (Reader& in, std::size_t length, int depth, std::int64_t& entriesLeft)
    {
        if (length > in.remaining())
            return false;

        const auto payloadEnd = in.position() + length;
        std::int64_t items = 0;

        if (! in.count (items) || ! takeEntries (items, entriesLeft))
            return false;

        for (std::int64_t i = 0; i < items; ++i)
            if (in.position() >= payloadEnd || ! readVar (in, depth + 1, entriesLeft))
                return false;

        return in.position() == payloadEnd;
    }

    bool readPayload (Reader& in, std::uint8_t marker, std::size_t length, int depth, std::int64_t& entriesLeft)
    {
        switch (marker)
        {
            case kInt:       return length == 4 && in.skip (4);
            case kInt64:
            case kDouble:    return length == 8 && in.skip (8);
            case kBoolTrue:
            case kBoolFalse:
            case kUndefined: return length == 0;
            case kBinary:    return in.skip (length);
            case kString:    return length >= 1 && in.skip (length) && in.data[in.position() - 1] == 0;
            case kArray:     return readArray (in, length, depth, entriesLeft);
            default:         return false;
        }
    }

    bool readVar (Reader& in, int depth, std::int64_t& entriesLeft)
    {
        std::int64_t numBytes = 0;

        if (depth > kMaxDepth || ! in.count (numBytes))
            return false;

        if (numBytes == 0)
            return true;

        std::uint8_t marker = 0;
        return in.byte (marker) && readPayload (in, marker, (std::size_t) numBytes - 1, depth, entriesLeft);
    }

    // The framework keeps the last of two values stored under one name, after comparing them:
    // for two empty binary values that is a memcmp of null pointers. Names are compared as the
    // framework compares them, after decoding.
    bool allDifferent (std::vector<juce::String>& names)
    {
        std::sort (names.begin(), names.end());
        return std::adjacent_find (names.begin(), names.end()) == names.end();
    }

    bool readTree (Reader& in, int depth, std::int64_t& entriesLeft)
    {
        std::int64_t properties = 0;

        if (depth > kMaxDepth || ! in.nonEmptyString() || ! in.count (properties)
            || ! takeEntries (properties, entriesLeft))
            return false;

        std::vector<juce::String> names;

        for (std::int64_t i = 0; i < properties; ++i)
        {
            if (! in.nonEmptyString (names.emplace_back()) || ! readVar (in, depth, entriesLeft))
                return false;
        }

        if (! allDifferent (names))
            return false;

        std::int64_t children = 0;

        if (! in.count (children) || ! takeEntries (children, entriesLeft))
            return false;

        for (std::int64_t i = 0; i < children; ++i)
            if (! readTree (in, depth + 1, entriesLeft))
                return false;

        return true;
    }
} // namespace

std::size_t completeTreeSize (const void* data, std::size_t size)
{
    if (data == nullptr || size == 0)
        return 0;

    Reader in (static_cast<const std::uint8_t*> (data), size);
    std::int64_t entriesLeft = kMaxTreeEntries;
    return readTree (in, 0, entriesLeft) ? in.position() : 0;
}
} // namespace state
