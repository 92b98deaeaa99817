// Any bytes as a settings file: loading through our INI file never fails, and writing the four
// keys into that same file always reads back what was written.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "check.hpp"
#include "settings/ini_file.hpp"
#include "settings/settings.hpp"
#include "settings/write_error.hpp"

namespace {

// One scratch folder per process, named after it, so that parallel fuzzing workers never share
// one; in memory when the system has /dev/shm, since every write syncs the file to its disk.
// Workers that were stopped leave theirs behind: each process removes those of dead processes.
const std::string& ScratchFile() {
  static const std::string* const path = [] {  // never destroyed: the exit handler still needs it
    const std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    const std::string prefix = "jacassine-fuzz-";
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(base, ignored)) {
      std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) != 0) continue;
      long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
      if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        std::filesystem::remove_all(entry.path(), ignored);
    }
    const std::string folder = base + "/" + prefix + std::to_string(getpid());
    std::filesystem::create_directories(folder, ignored);
    std::atexit([] {
      std::error_code ignored_too;
      std::filesystem::remove_all(std::filesystem::path(ScratchFile()).parent_path(), ignored_too);
    });
    return new std::string(folder + "/jacassine.ini");
  }();
  return *path;
}

std::uint32_t Take(std::string_view& bytes, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count && !bytes.empty(); ++i) {
    value = value << 8 | static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
  }
  return value;
}

bool Blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1A'; }

// A face name an INI value can hold: one line, no NUL, no blanks at either end, not wrapped in a
// pair of quotes, at most 1023 bytes.
std::string StorableName(std::string_view raw) {
  std::string name;
  for (char c : raw) {
    if (c != '\0' && c != '\r' && c != '\n') name += c;
  }
  name = name.substr(0, 1023);
  while (!name.empty() && Blank(name.front())) name.erase(0, 1);
  for (;;) {
    while (!name.empty() && Blank(name.back())) name.pop_back();
    bool quoted = name.size() >= 2 && (name.front() == '"' || name.front() == '\'') &&
                  name.back() == name.front();
    if (!quoted) return name;
    name.pop_back();
  }
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) std::abort();
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using jacassine::settings::IniFile;
  using jacassine::settings::Settings;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The values to write come first, the file's starting bytes after them.
  Settings wanted;
  wanted.Interval = static_cast<std::uint16_t>(Take(bytes, 2));
  wanted.FontColor = static_cast<std::int32_t>(Take(bytes, 4));
  wanted.FontSize = static_cast<std::int32_t>(Take(bytes, 4));
  std::size_t name_length = Take(bytes, 1);
  wanted.FontName = StorableName(bytes.substr(0, name_length));
  bytes.remove_prefix(std::min(name_length, bytes.size()));

  const std::string& path = ScratchFile();
  WriteFile(path, bytes);
  IniFile file(path);
  Settings loaded = jacassine::settings::LoadSettingsFrom(file);
  FUZZ_CHECK(loaded.FontName.size() <= 1023, "a text value longer than 1023");

  try {
    jacassine::settings::SaveSettingsTo(wanted, file);
  } catch (const jacassine::settings::WriteError&) {
    // Only a UTF-16 file is refused (8-bit lines would garble it), and then it is left alone.
    FUZZ_CHECK(bytes.substr(0, 2) == "\xFF\xFE", "a write refused");
    FUZZ_CHECK(ReadFile(path) == bytes, "a refused write changed the file");
    return 0;
  }
  Settings read = jacassine::settings::LoadSettingsFrom(file);
  FUZZ_CHECK(read.Interval == wanted.Interval, "Intervalle not read back");
  FUZZ_CHECK(read.FontColor == wanted.FontColor, "couleur not read back");
  FUZZ_CHECK(read.FontSize == wanted.FontSize, "taille not read back");
  FUZZ_CHECK(read.FontName == wanted.FontName, "nom not read back");
  return 0;
}
