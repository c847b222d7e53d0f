#include "ValueTreeBytes.h"

#include <cmath>
#include <cstdint>
#include <cstring>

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

        bool finiteDouble()
        {
            double value = 0.0;

            if (remaining() < sizeof (value))
                return false;

            std::memcpy (&value, data + pos, sizeof (value));  // little-endian, as written
            pos += sizeof (value);
            return std::isfinite (value);
        }

        bool count (std::int64_t& out) { return compressedInt (out) && out >= 0; }

        // A NUL-terminated string inside the data; the framework reads an empty one as "no tree".
        bool nonEmptyString()
        {
            const auto* start = data + pos;
            const auto* nul = static_cast<const std::uint8_t*> (std::memchr (start, 0, remaining()));

            if (nul == nullptr || nul == start)
                return false;

            pos += (std::size_t) (nul - start) + 1;
            return true;
        }

        const std::uint8_t* data;
        std::size_t end;
        std::size_t pos = 0;
    };

    bool readVar (Reader& in, int depth);

    bool readArray (Reader& in, std::size_t payloadEnd, int depth)
    {
        std::int64_t items = 0;

        if (! in.count (items))
            return false;

        for (std::int64_t i = 0; i < items; ++i)
            if (in.position() >= payloadEnd || ! readVar (in, depth + 1))
                return false;

        return in.position() == payloadEnd;
    }

    bool readPayload (Reader& in, std::uint8_t marker, std::size_t length, int depth)
    {
        switch (marker)
        {
            case kInt:       return length == 4 && in.skip (4);
            case kInt64:     return length == 8 && in.skip (8);
            // The framework's conversions of a NaN or infinite double to int or text are
            // undefined, and the plug-ins only ever store finite numbers.
            case kDouble:    return length == 8 && in.finiteDouble();
            case kBoolTrue:
            case kBoolFalse:
            case kUndefined: return length == 0;
            // The framework copies an empty binary value from a null pointer (undefined
            // behaviour); the plug-ins never write one.
            case kBinary:    return length > 0 && in.skip (length);
            case kString:    return length >= 1 && in.skip (length) && in.data[in.position() - 1] == 0;
            case kArray:     return length <= in.remaining() && readArray (in, in.position() + length, depth);
            default:         return false;
        }
    }

    bool readVar (Reader& in, int depth)
    {
        std::int64_t numBytes = 0;

        if (depth > kMaxDepth || ! in.count (numBytes))
            return false;

        if (numBytes == 0)
            return true;

        std::uint8_t marker = 0;
        return in.byte (marker) && readPayload (in, marker, (std::size_t) numBytes - 1, depth);
    }

    bool readTree (Reader& in, int depth)
    {
        std::int64_t properties = 0;

        if (depth > kMaxDepth || ! in.nonEmptyString() || ! in.count (properties))
            return false;

        for (std::int64_t i = 0; i < properties; ++i)
            if (! in.nonEmptyString() || ! readVar (in, depth))
                return false;

        std::int64_t children = 0;

        if (! in.count (children))
            return false;

        for (std::int64_t i = 0; i < children; ++i)
            if (! readTree (in, depth + 1))
                return false;

        return true;
    }
} // namespace

bool isCompleteValueTree (const void* data, std::size_t size) noexcept
{
    if (data == nullptr || size == 0)
        return false;

    Reader in (static_cast<const std::uint8_t*> (data), size);
    return readTree (in, 0) && in.atEnd();
}
} // namespace state
