#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Whether a byte continues a character (10xxxxxx) rather than starting one.
bool IsUtf8Continuation(char byte);

// The length of the character a byte starts: 1 for ASCII, 2 to 4 for the
// first byte of a well-formed longer character, 0 for a byte that starts
// none (a continuation, an overlong or out-of-range lead).
std::size_t Utf8SequenceLength(char lead);

// The first `count` characters of a UTF-8 text, never splitting a character.
std::string Utf8Prefix(const std::string& text, std::size_t count);
// The longest start of a UTF-8 text that has at most `bytes` bytes, never
// splitting a character.
std::string Utf8PrefixOfBytes(const std::string& text, std::size_t bytes);

// The bytes of a UTF-8 text up to a character cut off at its end (a piece of
// a stream whose rest is still to come); the whole text when none is.
std::size_t Utf8WholeLength(const std::string& text);

// UTF-16 code units as UTF-8. A lone surrogate becomes U+FFFD.
std::string Utf8FromUtf16(const std::u16string& units);

// UTF-16LE bytes (without their byte-order mark) as UTF-8, as Utf8FromUtf16
// has it; an odd last byte is dropped.
std::string Utf8FromUtf16Le(const std::string& bytes);

// UTF-8 as UTF-16 code units. A byte that does not belong to a well-formed
// character (a file name in another encoding) becomes U+FFFD.
std::u16string Utf16FromUtf8(const std::string& text);

}  // namespace platform
