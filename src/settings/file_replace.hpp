// Whole-file reads and all-or-nothing replacements, for the settings file.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace jacassine::settings {

// The largest settings file read: four short keys need a few hundred bytes.
inline constexpr std::size_t kMaxSettingsFileBytes = 1u << 20;

// The file's bytes; nothing when it is missing or cannot be read (no permission), when it is no
// regular file (a folder, a FIFO, a device) and when it holds more than kMaxSettingsFileBytes.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Whether anything (file, folder, ...) is at `path`.
bool PathExists(const std::string& path);

// Makes `bytes` the file's content: written to a new file in the same folder, flushed to the disk,
// then renamed over `path`, so the file is either the old one or the new one, never a mix. Refuses
// (false, nothing changed) when `path` is not a regular file or is read-only (no write permission
// bit: this holds for the superuser too, as the read-only attribute does on Windows), and fails
// when the folder is missing or not writable. The old file's permissions are kept, and a symbolic
// link keeps naming the replaced file.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);

#ifdef _WIN32
// The same, for a file that `fill` writes: it is given the new file's path beside `path`, where
// nothing is yet, and returns whether it wrote it whole. The new file then replaces `path`; on any
// failure it is deleted and `path` is as it was.
bool ReplaceFileBy(const std::string& path, const std::function<bool(const std::string&)>& fill);
#endif

}  // namespace jacassine::settings
