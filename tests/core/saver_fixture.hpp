// A saver window over the fake platform, with its executable in a fresh folder (so the grammar and
// settings files beside it are the test's) and a scripted random source.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/application.hpp"
#include "platform/input.hpp"
#include "saver/saver_screen.hpp"
#include "settings/settings.hpp"
#include "support/fake_platform.hpp"
#include "support/scripted_random.hpp"
#include "support/temp_dir.hpp"

namespace jacassine::testing {

// Two sentences, drawn over 2: "Un chat dort." and "Le chien court vite.". The last line, a
// comment, closes the rule.
inline constexpr std::string_view kTwoSentences =
    "[Phrase]\n \"un chat dort.\"\n \"le chien court vite.\"\n;\n";

class SaverTest : public ::testing::Test {
 protected:
  SaverTest() {
    platform.executable_path = (dir.path() / "jacassine.scr").string();
    grammar_path = (dir.path() / "jacassine.gra").string();
  }

  void WriteGrammar(std::string_view text) { dir.Write("jacassine.gra", text); }

  // The saver screen, created on first use (so a test can set the platform up before).
  saver::SaverScreen& Screen() {
    if (!screen) {
      app.emplace(platform);
      screen = std::make_unique<saver::SaverScreen>(*app, settings, grammar_path, random);
    }
    return *screen;
  }
  FakeSaverWindow& Window() {
    Screen();
    return *platform.saver;
  }

  // What the loop does first with the main window.
  void ShowAndActivate() {
    Screen().WindowShown();
    Screen().WindowActivated();
  }

  void Send(const platform::InputEvent& input) { app->HandleInput(input); }
  // A move to (x, y) on the screen.
  void MoveMouse(int x, int y) { Send({platform::InputKind::kMove, false, {x, y}}); }

  TempDir dir;
  std::string grammar_path;
  FakePlatform platform;
  settings::Settings settings;  // copied by the screen as it is created
  ScriptedRandom random;
  std::optional<app::Application> app;
  std::unique_ptr<saver::SaverScreen> screen;
};

}  // namespace jacassine::testing
