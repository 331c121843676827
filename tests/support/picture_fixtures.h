// The fixtures of the tests that picture the game: stage play drawn by the
// game's frame draw on the headless render device (DrawnPlay, and
// DrawnBossFight for the bosses' fights), and the running game drawing its
// own frames (GamePictures). Each gives its frames to CheckPicture, which
// holds them to their reference pictures in docs/ and their texts to their
// contrast, or refreshes the pictures (support/reference_pictures.h), so a
// new screen's picture test is the scene set up, a frame drawn and one call.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "enemy/enemy_record.h"
#include "platform/gfx.h"
#include "records/replay.h"
#include "support/headless_device.h"
#include "support/headless_game.h"
#include "support/stage_runner.h"

// Under the sanitizers the software rasteriser takes about a third of a
// second a frame: there a run meant to be drawn every frame draws only some
// of them (a whole fight its last kSanitizerFrames).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kDrawEveryFrame = false;
#else
constexpr bool kDrawEveryFrame = true;
#endif
constexpr int kSanitizerFrames = 90;

// The first frame at which two runs differ (or the shorter one ends); -1 for the same run.
template <typename Frame>
int FirstDifference(const std::vector<Frame>& a, const std::vector<Frame>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (!(a[i] == b[i])) return static_cast<int>(i);
  }
  return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
}

// Stage play drawn through the game's real frame draw on the headless render
// device: a stage runner whose game folder holds the data set's pictures and
// tables (LinkStagePictures) with its pack settings loaded, and the frame
// drawn by RenderFrame as the game draws it.
class DrawnPlay : public HeadlessDevice {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new run of `spec` on `table` (without one, the data set's stage file),
  // the stage's pictures loaded.
  void StartStage(const StageRunSpec& spec, const std::vector<Enemy>& table);
  void StartStage(const StageRunSpec& spec);
  // The game's font installed on the device, and given back at the end; InstallFont's result.
  int InstallGameFont();

  // The frame as it stands, drawn.
  void DrawFrame();
  // The same, read back.
  platform::gfx::Image Draw();
  // `image`, drawn by Draw, held to docs/<name>.png (reference_pictures::Check; drawn again by DrawFrame).
  void CheckPicture(const platform::gfx::Image& image, const std::string& name);

  // One frame of a run: the state hash after it; `scripted` false when the
  // run is played back from its replay (no key held).
  using RunStep = std::function<uint64_t(int frame, bool scripted)>;
  // The keys of such a frame: those `script` holds, or none in the playback.
  void HoldKeys(int frame, bool scripted, void (*script)(int frame, ScriptedKeys& keys));
  // The run `begin` starts, `frames` frames scripted, drawn at the frames
  // `drawnAt` picks; each frame's state hash. The stage is released after it.
  std::vector<uint64_t> RunDrawn(const std::function<void()>& begin, const RunStep& step, int frames,
                                 const std::function<bool(int frame)>& drawnAt);
  // The run `begin` starts, played back from `recorded`, undrawn; each frame's state hash.
  std::vector<uint64_t> RunReplayed(const std::function<void()>& begin, const RunStep& step, int frames,
                                    const Replay& recorded);

  std::unique_ptr<StageRunner> runner_;

 private:
  bool fontInstalled_ = false;
};

// A whole boss fight played twice: undrawn, then drawn.
struct FightRuns {
  std::vector<uint64_t> undrawn;  // each frame's state hash
  std::vector<uint64_t> drawn;
  bool ended = false;    // the undrawn fight reached the stage result (else there is no drawn one)
  int cutIns = 0;        // named attacks' cut-ins begun in the drawn fight
  int defeatFrames = 0;  // its frames with the boss defeated
};

// Boss fights drawn, on the data set's stage files with some boss forms made
// weaker so a fight is short.
class DrawnBossFight : public DrawnPlay {
 protected:
  // `table`, a stage's whole table, with the durabilities of its templates
  // `forms` (0 the stage's first template) divided by `weaker`.
  static std::vector<Enemy> WeakerForms(std::vector<Enemy> table, int stage, std::initializer_list<int> forms,
                                        float weaker);
  // The fight `begin` starts and `play` plays a frame of, undrawn to the
  // stage result (at most `most` frames); if it ends, begun again and played
  // as long drawn every frame (kDrawEveryFrame; else its last
  // kSanitizerFrames), `observe` called after each frame of the drawn fight.
  FightRuns FightDrawnAndUndrawn(const std::function<void()>& begin, const std::function<uint64_t()>& play,
                                 size_t most, const std::function<void()>& observe = {});
};

// The real game headless (HeadlessGame), started in SetUp with Options() and
// skipped where there is no drawing device; its frames drawn as its loop
// draws them.
class GamePictures : public ::testing::Test {
 protected:
  virtual HeadlessOptions Options() const { return {}; }
  void SetUp() override;
  void TearDown() override;

  // `image`, the frame the game drew, held to docs/<name>.png
  // (reference_pictures::CheckGameFrame).
  static void CheckPicture(const platform::gfx::Image& image, const std::string& name);

  std::unique_ptr<HeadlessGame> game_;
};
