// Long runs through the fake platform: a million ticks keep memory flat, and thousands of saver
// starts leave the cursor shown and nothing allocated behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/application.hpp"
#include "base/random.hpp"
#include "display/label.hpp"
#include "live_allocations.hpp"
#include "platform/input.hpp"
#include "saver/saver_screen.hpp"
#include "settings/settings.hpp"
#include "startup/startup.hpp"
#include "support/fake_platform.hpp"
#include "support/peak_memory.hpp"
#include "support/temp_dir.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define JACASSINE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JACASSINE_ASAN 1
#endif
#endif

namespace jacassine::testing {
namespace {

// A fake saver installed with the sample grammar beside it.
struct Installed {
  Installed() {
    platform.executable_path = (dir.path() / "jacassine.scr").string();
    dir.Write("jacassine.gra", TempDir::Read(JACASSINE_SOURCE_DIR "/data/jacassine.gra"));
    platform.log.enabled = false;
  }
  TempDir dir;
  FakePlatform platform;
};

TEST(Soak, AMillionTicksKeepPeakMemoryFlat) {
  Installed saver;
  app::Application application(saver.platform);
  base::Prng random;
  saver::SaverScreen screen(application, settings::Settings{},
                            (saver.dir.path() / "jacassine.gra").string(), random);
  screen.WindowShown();
  screen.WindowActivated();
  ASSERT_NE(screen.Grammar(), nullptr);

  auto ticks = [&](int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(saver.platform.saver->Tick());
  };
  ticks(10'000);
  const std::size_t after_10k = ProcStatusKb("VmHWM");
  ticks(990'000);
  const std::size_t after_1m = ProcStatusKb("VmHWM");
  std::printf("peak resident memory: %zu kB after 10,000 ticks, %zu kB after 1,000,000 ticks\n",
              after_10k, after_1m);
  EXPECT_EQ(saver.platform.error_boxes, 0);
  EXPECT_NE(screen.SentenceLabel().Caption, display::kLabelDesignCaption);
#ifdef JACASSINE_ASAN
  // The sanitizer keeps freed blocks in quarantine, so resident memory grows by design there.
  GTEST_SKIP() << "peak memory is not compared under AddressSanitizer";
#else
  if (after_10k == 0) GTEST_SKIP() << "no /proc/self/status to read peak memory from";
  // Within 2 %, and never less than 256 kB: a run also touches code pages it had not used yet
  // (tens of kB under Wine), while a leak of one small block every ten ticks passes 3 MB.
  EXPECT_LE(after_1m, after_10k + std::max<std::size_t>(after_10k / 50, 256));
#endif
}

TEST(Soak, TenThousandShowAndHideCyclesLeaveNothingBehind) {
  Installed saver;
  FakePlatform& platform = saver.platform;
  int hidden = 0;
  int shown_again = 0;
  int ticks = 0;
  platform.loop_body = [&](FakePlatform& p, platform::InputSink& sink) {
    ticks += p.saver->Tick();
    hidden -= p.saver->cursor_counter;  // the show step hid it
    sink.HandleInput({platform::InputKind::kKey, true, {}});
  };
  // The hide step runs as the window is destroyed: read the counter on its way out.
  platform.log.enabled = true;
  auto cycle = [&] {
    base::Prng random;
    EXPECT_EQ(startup::RunStartup(platform, {"/S"}, random), 0);
    shown_again += platform.log.Count("ShowCursor(true)");
    platform.log.entries.clear();
  };

  cycle();  // the first start makes what lives for the whole process
  const std::size_t live_before = LiveAllocations();
  for (int i = 1; i < 10'000; ++i) cycle();
  const std::size_t live_after = LiveAllocations();

  EXPECT_EQ(ticks, 10'000);
  EXPECT_EQ(hidden, 10'000);
  EXPECT_EQ(shown_again, 10'000);  // every hide shows the cursor once: the count is balanced
  EXPECT_EQ(platform.saver, nullptr);
  EXPECT_EQ(platform.error_boxes, 0);
  EXPECT_EQ(live_after, live_before) << "blocks still allocated after the cycles";
}

}  // namespace
}  // namespace jacassine::testing
