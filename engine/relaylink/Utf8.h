#pragma once

#include <cstddef>
#include <string>

// UTF-8 handling of the 64-byte track name field.
namespace relay
{
// The longest track name a slot holds, in bytes; the 64th byte is always a zero.
constexpr std::size_t kTrackNameMaxBytes = 63;

// How many leading bytes of a UTF-8 text of `length` bytes fit into `maxBytes` without
// splitting a character: all of them when they fit, else the text is cut before the last
// byte at or below index maxBytes that starts a character (0 when none does).
std::size_t utf8CutLength (const char* bytes, std::size_t length, std::size_t maxBytes) noexcept;

// The length of the longest prefix that is well-formed UTF-8 (no stray continuation bytes,
// truncated or overlong sequences, surrogates or code points above U+10FFFF).
std::size_t validUtf8Length (const char* bytes, std::size_t length) noexcept;

// The length in bytes of the well-formed character that the zero-terminated `text` starts with:
// 0 where its first bytes form none, and at the terminating zero. No byte past the terminator
// is read, whatever the bytes before it announce.
std::size_t characterLength (const char* text) noexcept;

// The well-formed characters of a text of `length` bytes, in order, with every byte that is
// not part of one (by the rules of validUtf8Length) left out.
std::string wellFormedUtf8 (const char* bytes, std::size_t length);
} // namespace relay
