// The INI format, on the file's bytes, as the Windows private-profile functions read and edit it.
// Kept free of any file access so both the file store and the tests can use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace jacassine::settings {

// Longest text a value reads as (the profile functions' 1024-byte buffer, less its terminator).
inline constexpr std::size_t kMaxValueLength = 1023;

// The value of `key` in `section`, or nothing when the section or the key is missing.
// - Lines end with CR LF, LF or a lone CR; the last one may have no line break.
// - "[name]" opens a section (text after the last "]" is ignored); "name=value" is a key; any other
//   line, comments (";") and lines without "=" included, is not a key.
// - Names are trimmed of blanks and compared without regard to ASCII case. The value is trimmed of
//   blanks, loses one pair of enclosing quotes (" or ') and is cut at a NUL byte and at
//   kMaxValueLength characters.
// - Only the first section of a name counts, and in it the first key of a name.
std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key);

// `text` with `key` in `section` set to `value`, everything else kept byte for byte: the key's
// line is rewritten in place as "name=value"; a missing key goes after the last non-blank line of
// the first section of that name; a missing section is added at the end of the text. New lines end
// with CR LF.
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value);

}  // namespace jacassine::settings
