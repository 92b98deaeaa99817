/*
 * Holds the state the event handlers share: the title, taken once from the executable's path, and
 * a count of open error boxes. ShowException raises the count while its box is up, and HandleInput
 * drops input as long as it is above zero.
 */
#include "app/application.hpp"

#include "base/cp1252.hpp"

namespace jacassine::app {

std::string ApplicationTitle(std::string_view executable_path) {
  std::size_t folder_end = executable_path.find_last_of("\\/");
  std::string_view name = folder_end == std::string_view::npos
                              ? executable_path
                              : executable_path.substr(folder_end + 1);
  name = name.substr(0, name.find('.'));
  std::string title(name);
  // Starts at 1 so that the first letter keeps the case it has in the file name.
  for (std::size_t i = 1; i < title.size(); ++i) {
    // Fold maps each capital to its small letter and leaves everything else alone.
    title[i] = static_cast<char>(base::cp1252::Fold(static_cast<unsigned char>(title[i])));
  }
  return title;
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // Compared unsigned, so a message ending in an accented byte such as 0xE9 gets its full stop; as
  // a signed char it would be negative and sort below '.'.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text += '.';
  }
  return text;
}

// title_ is computed from executable_path_, so that member must stay declared first in the class.
Application::Application(platform::Platform& platform)
    : platform_(platform),
      executable_path_(platform.ExecutablePath()),
      title_(ApplicationTitle(executable_path_)) {}

void Application::ShowException(std::string_view message) noexcept {
  // A count and not a flag: if a second error is shown while a box is open, closing the inner box
  // must not let input through.
  ++open_error_boxes_;
  try {
    platform_.ShowErrorBox(title_, ErrorBoxText(message));
  } catch (...) {
    // The box itself failed (out of memory): there is nowhere left to report to.
  }
  --open_error_boxes_;
}

void Application::HandleInput(const platform::InputEvent& input) {
  if (ErrorBoxOpen() || !OnInput) return;
  Guard([&] { OnInput(input); });
}

platform::WindowRole Application::NextWindowRole() noexcept {
  if (main_window_named_) return platform::WindowRole::kOther;
  main_window_named_ = true;
  return platform::WindowRole::kMain;
}

void Application::Run() { platform_.RunLoop(*this); }

}  // namespace jacassine::app
