// The choice of Qt's platform before the application starts, from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "frontends/qt/platform_choice.hpp"

namespace jacassine::platform::qt {
namespace {

// Sets (or, for null, unsets) the variables a case names, and puts back the test run's own.
class Environment {
 public:
  // Each value is saved as an optional, so a variable that was unset is later unset again and not
  // left as an empty string.
  Environment() {
    for (const char* name : kNames) saved_.push_back(Get(name));
  }
  ~Environment() {
    for (std::size_t i = 0; i < std::size(kNames); ++i)
      Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  // Null removes the variable, while "" keeps it with an empty value; the cases use both. The 1
  // lets setenv replace an existing value.
  static void Set(const char* name, const char* value) {
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Copies the value at once, because the pointer from getenv may not outlive a later setenv or
  // unsetenv.
  static std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }

 private:
  // saved_ follows this order, and the destructor pairs the two by index.
  static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  std::vector<std::optional<std::string>> saved_;
};

TEST(ChooseQtPlatform,
     HostedOnX11AlwaysTheOthersOnWaylandInAWaylandSessionUnlessTheUserChoseNoneWithoutADisplay) {
  struct Case {
    bool hosted;
    const char* display;
    const char* wayland_display;
    const char* user_choice;
    std::optional<int> status;
    const char* chosen;  // QT_QPA_PLATFORM afterwards; null: unset
  };
  // A hosted run needs a non-empty DISPLAY and then gets "xcb", even over the user's "wayland";
  // without one the status is 1 although a Wayland display is there. Otherwise the user's choice
  // stays, a non-empty WAYLAND_DISPLAY gives "wayland;xcb", DISPLAY alone leaves the variable
  // unset, and neither gives 1.
  const Case cases[] = {
      {true, ":0", "wayland-0", nullptr, std::nullopt, "xcb"},
      {true, ":0", "wayland-0", "wayland", std::nullopt, "xcb"},
      {true, ":0", nullptr, "offscreen", std::nullopt, "xcb"},
      {true, nullptr, "wayland-0", nullptr, 1, nullptr},
      {true, "", "wayland-0", nullptr, 1, nullptr},
      {false, ":0", "wayland-0", nullptr, std::nullopt, "wayland;xcb"},
      {false, nullptr, "wayland-0", nullptr, std::nullopt, "wayland;xcb"},
      {false, ":0", "wayland-0", "xcb", std::nullopt, "xcb"},
      {false, ":0", nullptr, nullptr, std::nullopt, nullptr},
      {false, ":0", "", nullptr, std::nullopt, nullptr},
      {false, nullptr, nullptr, nullptr, 1, nullptr},
      {false, "", "", nullptr, 1, nullptr},
      {false, nullptr, nullptr, "offscreen", std::nullopt, "offscreen"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so the variables are put back before the next one begins.
    Environment environment;
    Environment::Set("DISPLAY", c.display);
    Environment::Set("WAYLAND_DISPLAY", c.wayland_display);
    Environment::Set("QT_QPA_PLATFORM", c.user_choice);
    const std::string label = std::string(c.hosted ? "hosted" : "saver") +
                              " DISPLAY=" + (c.display ? c.display : "-") +
                              " WAYLAND_DISPLAY=" + (c.wayland_display ? c.wayland_display : "-") +
                              " QT_QPA_PLATFORM=" + (c.user_choice ? c.user_choice : "-");
    // This call has to come first: the check after it reads the variable the call may have set.
    EXPECT_EQ(ChooseQtPlatform(c.hosted), c.status) << label;
    EXPECT_EQ(Environment::Get("QT_QPA_PLATFORM"),
              c.chosen ? std::optional<std::string>(c.chosen) : std::nullopt)
        << label;
  }
}

}  // namespace
}  // namespace jacassine::platform::qt
