#include "settings/ini_file.hpp"

#include "settings/file_replace.hpp"
#include "settings/ini_text.hpp"
#include "settings/write_error.hpp"

namespace jacassine::settings {

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& fallback) {
  if (!read_) read_ = ReadWholeFile(path_);
  if (!*read_) return fallback;
  return FindIniValue(**read_, section, key).value_or(fallback);
}

void IniFile::WriteStrings(const std::vector<IniEntry>& entries) {
  std::optional<std::string> text = ReadWholeFile(path_);
  if (!text && PathExists(path_)) throw WriteError(path_);  // never replace what we cannot read
  // A UTF-16 file (Windows reads those too) would be garbled by 8-bit lines: leave it alone.
  if (text && text->size() >= 2 && ((*text)[0] == '\xFF' && (*text)[1] == '\xFE'))
    throw WriteError(path_);
  std::string edited = text.value_or("");
  for (const IniEntry& entry : entries)
    edited = SetIniValue(edited, entry.section, entry.key, entry.value);
  if (!ReplaceFileContents(path_, edited)) throw WriteError(path_);
  read_ = std::move(edited);
}

}  // namespace jacassine::settings
