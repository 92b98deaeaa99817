// The Win32 test processes' main: each process's saver windows get a class of its own before any
// window is made, so that test processes side by side under one wineserver never find, recall or
// count each other's saver window.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/window_names.hpp"

int main(int argc, char** argv) {
  jacassine::app::SetSaverClassName("ma jacassine " + std::to_string(GetCurrentProcessId()));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
