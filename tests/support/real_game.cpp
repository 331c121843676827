/*
 * Sets up a temporary game folder with a link to the built executable and test settings, runs that
 * executable as a child process in a controlled environment, and judges pictures taken of its
 * window. The folder object comes first, because the process takes both its executable path and
 * its stderr path from it. The picture checks share one colour distance and report through `why`
 * the figures they decided on, so a failing test can print them.
 */
#include "support/real_game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "save/environment_file.h"

namespace fs = std::filesystem;

RealGameFolder::RealGameFolder(bool showSettings) {
  const fs::path built = fs::path(BuiltGameFolder()) / "orvantis-lume";
  executable_ = folder_.File("orvantis-lume");
  std::error_code ec;
  // A link costs no copying but cannot cross file systems, so a copy is the second try. The copy
  // overwrites `ec`, so a failure is recorded only when both ways failed.
  fs::create_hard_link(built, executable_, ec);
  if (ec) fs::copy_file(built, executable_, ec);
  if (ec) ADD_FAILURE() << "cannot put the game executable into " << folder_.Path() << ": " << ec.message();
  // Windowed, as the test's pictures are read at 640x480; no vertical sync
  // to wait for on a server without a screen.
  WriteEnvironmentFile(/*colourDepth=*/32, /*effectLevel=*/0, 0, 0, 0, /*windowed=*/1, showSettings ? 1 : 0, 0, 0, 0,
                       /*vsync=*/0);
}

RealGame::RealGame(const RealGameFolder& folder, const RealGameOptions& options)
    : errorPath_(folder.File(options.errorFile)) {
  // A null value stands for a variable the child runs without. The strings are borrowed from
  // `options`, which outlives their use in this constructor.
  std::vector<std::pair<std::string, const char*>> changes = {
      {"DISPLAY", options.display.empty() ? nullptr : options.display.c_str()},
      {"WAYLAND_DISPLAY", nullptr},
      {"SDL_VIDEODRIVER", nullptr},
      {"SDL_AUDIODRIVER", options.sound == Sound::Dummy ? "dummy" : nullptr},
      // The sanitizer build's game checks as its tests do.
      {"ASAN_OPTIONS", "fast_unwind_on_malloc=0:detect_leaks=1"},
      {"LSAN_OPTIONS", "suppressions=" LUME_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0"},
  };
  if (options.withoutRuntimeFolder) changes.emplace_back("XDG_RUNTIME_DIR", nullptr);
  if (options.sound == Sound::NoDevice) {
    // Every sound server and ALSA device out of reach, as where there is none.
    changes.emplace_back("PULSE_SERVER", "unix:/nonexistent/lume-no-sound");
    changes.emplace_back("PIPEWIRE_RUNTIME_DIR", "/nonexistent/lume-no-sound");
    changes.emplace_back("ALSA_CARD", "LumeNoSuchCard");
  }
  ChildOptions child;
  child.arguments = {folder.Executable()};
  child.environment = EnvironmentWith(changes);
  child.errorFile = errorPath_;
  process_ = std::make_unique<ChildProcess>(child);
  // This records a failure without leaving the constructor, so the test goes on with a `process_`
  // that is set but not running.
  if (!process_->Started()) ADD_FAILURE() << "the game did not start: " << process_->Failure();
}

std::string RealGame::Stderr() const { return ReadTextFile(errorPath_); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

namespace {
// The sum of the three channels' differences, from 0 to 765: white against 0xF0F0F0 gives 3 * 15 =
// 45. The casts to int come before the subtraction, as an unsigned difference would wrap below
// zero.
int Distance(uint32_t rgb, uint32_t other) {
  int sum = 0;
  for (int shift : {0, 8, 16})
    sum += std::abs(static_cast<int>((rgb >> shift) & 0xFFu) - static_cast<int>((other >> shift) & 0xFFu));
  return sum;
}

// The windowed game's client area.
bool GameSized(const XSession::Picture& picture, std::string& why) {
  if (picture.width == 640 && picture.height == 480) return true;
  why = "a picture of " + std::to_string(picture.width) + "x" + std::to_string(picture.height);
  return false;
}
}  // namespace

bool ShowsAGameFrame(const XSession::Picture& picture, std::string& why) {
  if (!GameSized(picture, why)) return false;
  std::ostringstream out;
  const uint32_t corner = picture.At(0, 0);
  size_t same = 0;
  for (uint32_t rgb : picture.rgb) same += Distance(rgb, corner) <= 24 ? 1 : 0;
  out << same << " of " << picture.rgb.size() << " pixels are the corner's colour " << std::hex << corner;
  why = out.str();
  // Kept in whole numbers: of 307200 pixels at least 3073 must differ from the corner's colour.
  // `why` is filled in on success too.
  return same * 100 < picture.rgb.size() * 99;
}

bool ShowsLogoSplash(const XSession::Picture& picture, std::string& why) {
  if (!GameSized(picture, why)) return false;
  std::ostringstream out;
  constexpr uint32_t kWhite = 0xFFFFFF;
  // The splash's background: the margins round the logo.
  int offWhiteMargin = 0, margin = 0;
  for (int y = 0; y < 480; y += 4) {
    for (int x = 0; x < 640; x += 4) {
      // This box is 10 pixels wider on each side than the area sampled for the logo below, so the
      // logo's soft edges count neither as margin nor as logo.
      const bool inLogo = x >= 160 && x < 480 && y >= 110 && y < 370;
      if (inLogo) continue;
      ++margin;
      if (Distance(picture.At(x, y), kWhite) > 24) ++offWhiteMargin;
    }
  }
  // The logo: far from white over a good part of its square.
  int drawn = 0, inside = 0;
  for (int y = 120; y < 360; y += 2) {
    for (int x = 170; x < 470; x += 2) {
      ++inside;
      if (Distance(picture.At(x, y), kWhite) > 96) ++drawn;
    }
  }
  out << offWhiteMargin << " of " << margin << " margin samples are not white, " << drawn << " of " << inside
      << " logo samples are drawn";
  why = out.str();
  // The grids give 14000 margin samples, of which at most 140 may be off white, and 18000 logo
  // samples, of which at least 1800 must be drawn. A blank white window fails the second test and
  // a black one the first.
  return offWhiteMargin * 100 <= margin && drawn * 10 >= inside;
}
