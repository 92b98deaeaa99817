// Windows-1252 helpers. The core keeps all text as bytes in this code page; conversion to and from
// UTF-8 happens at the edges only (the tool's output, the Qt front end).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace jacassine::base::cp1252 {

// The capital of a lower-case letter (a-z, à-þ except ÷, š, œ, ž, ÿ); every other byte unchanged.
unsigned char ToUpper(unsigned char c) noexcept;

// The letter every case variant folds to, for case-insensitive comparison (capitals fold to their
// lower case, so "É" and "é" compare equal).
unsigned char Fold(unsigned char c) noexcept;

// Whole-string equality without regard to case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept;

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined map to the C1 control
// of the same number, as Windows' own conversion does.
std::string ToUtf8(std::string_view text);

// UTF-8 to Windows-1252. Characters the code page cannot hold, and invalid UTF-8 bytes, become "?".
std::string FromUtf8(std::string_view text);

// The length of the well-formed UTF-8 sequence at `at` (1 for a byte below 0x80), with its code
// point in `code_point`; 0 when the bytes there are no character.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& code_point) noexcept;

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int ByteOf(char32_t code_point) noexcept;

// The UTF-8 byte order mark.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// True when `text` is well-formed UTF-8 and holds a byte above 0x7F: such a file is read as UTF-8.
// Windows-1252 text with an accented letter practically never is.
bool IsUtf8Text(std::string_view text) noexcept;

// Converts UTF-8 text to Windows-1252 in place, dropping a leading byte order mark; characters
// the code page cannot hold become "?", as FromUtf8 does.
void Utf8ToCp1252InPlace(std::string& text);

}  // namespace jacassine::base::cp1252
