/*
 * Cuts UTF-8 text only at character boundaries and converts between UTF-8 and UTF-16. The lead and
 * continuation byte tests drive the prefix and end-of-stream functions, while the converters turn
 * malformed input, such as lone surrogates or bytes of another encoding, into U+FFFD instead of
 * failing.
 */
#include "platform/utf8_text.h"

namespace platform {

namespace {

void AppendUtf8(char32_t code, std::string* text) {
  if (code < 0x80) {
    text->push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    // U+00E9 gives 0xC3 (0xC0 | 0xE9 >> 6), then 0xA9 (0x80 | 0x29).
    text->push_back(static_cast<char>(0xC0 | (code >> 6)));
    text->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    text->push_back(static_cast<char>(0xE0 | (code >> 12)));
    text->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    text->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    text->push_back(static_cast<char>(0xF0 | (code >> 18)));
    text->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    text->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    text->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

std::size_t Utf8SequenceLength(char lead) {
  const unsigned char byte = static_cast<unsigned char>(lead);
  if (byte < 0x80) return 1;
  if (byte >= 0xC2 && byte <= 0xDF) return 2;
  if (byte >= 0xE0 && byte <= 0xEF) return 3;
  if (byte >= 0xF0 && byte <= 0xF4) return 4;
  return 0;
}

std::string Utf8Prefix(const std::string& text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; end < text.size() && taken < count; ++taken) {
    // Each step takes its first byte whatever it is, so a stray continuation byte counts as one
    // character; "héllo" with count 2 gives "hé", 3 bytes.
    ++end;
    while (end < text.size() && IsUtf8Continuation(text[end])) ++end;
  }
  return text.substr(0, end);
}

std::string Utf8PrefixOfBytes(const std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  std::size_t end = bytes;
  while (end > 0 && IsUtf8Continuation(text[end])) --end;
  return text.substr(0, end);
}

std::size_t Utf8WholeLength(const std::string& text) {
  // A character is at most 4 bytes: its lead is among the last 4.
  std::size_t lead = text.size();
  while (lead > 0 && text.size() - lead < 4 && IsUtf8Continuation(text[lead - 1])) --lead;
  // Only continuation bytes, or nothing, with no lead within reach: there is nothing to judge, so
  // all of it counts.
  if (lead == 0) return text.size();
  const std::size_t length = Utf8SequenceLength(text[lead - 1]);
  // The lead has text.size() - (lead - 1) bytes after it, itself included; fewer than it needs
  // cuts before it, so "a" then E2 82 gives 1. A lead length of 0 never cuts.
  return length > text.size() - (lead - 1) ? lead - 1 : text.size();
}

std::string Utf8FromUtf16(const std::u16string& units) {
  std::string text;
  text.reserve(units.size() * 3 / 2);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00), &text);
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(0xFFFD, &text);
    } else {
      AppendUtf8(unit, &text);
    }
  }
  return text;
}

std::string Utf8FromUtf16Le(const std::string& bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return Utf8FromUtf16(units);
}

std::u16string Utf16FromUtf8(const std::string& text) {
  std::u16string units;
  // No text needs more UTF-16 units than it has bytes: a 4-byte character makes 2 units, and every
  // other character or bad byte makes 1.
  units.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text[i]);
    // The lead byte's bits of the code point, and the least code point of
    // each length (a longer form than needed is not well-formed).
    static const unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t code = length == 0 ? 0xFFFD : static_cast<unsigned char>(text[i]) & kLeadBits[length];
    std::size_t taken = 1;
    while (taken < length && i + taken < text.size() && IsUtf8Continuation(text[i + taken])) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
      ++taken;
    }
    if (taken < length || code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      code = 0xFFFD;
      // A truncated, overlong, out-of-range or surrogate form uses up only its first byte, so the
      // bytes after it are read again as starts of their own: E0 80 80 gives three U+FFFD.
      taken = 1;
    }
    i += taken;
    if (code >= 0x10000) {
      units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(code));
    }
  }
  return units;
}

}  // namespace platform
