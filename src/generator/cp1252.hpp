// Windows-1252 helpers. The core keeps all text as bytes in this code page; conversion to and from
// UTF-8 happens at the edges only (the tool's output, the Qt front end).
#pragma once

#include <string>
#include <string_view>

namespace jacassine::cp1252 {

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

}  // namespace jacassine::cp1252
