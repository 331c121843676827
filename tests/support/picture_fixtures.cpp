/*
 * Runs stages and whole games whose frames are drawn, to compare them with reference pictures or
 * with undrawn runs. DrawnPlay pairs a StageRunner with the headless device, DrawnBossFight plays
 * one fight twice, and GamePictures uses the complete game instead. In the paired runs a frame's
 * hash is taken before that frame is drawn, so a draw that disturbs the game can show from the
 * next hash on.
 */
#include "support/picture_fixtures.h"

#include "app/scene.h"
#include "assets/asset_sets.h"
#include "assets/font_install.h"
#include "assets/pack_access.h"
#include "assets/release.h"
#include "boss/boss_services.h"
#include "enemy/stage_enemy_file.h"
#include "overlay/overlay_state.h"
#include "render/frame_draw.h"
#include "render/text_catalogue.h"
#include "support/busy_stage.h"
#include "support/reference_pictures.h"

namespace gfx = platform::gfx;

void DrawnPlay::SetUp() {
  runner_ = std::make_unique<StageRunner>();
  LinkStagePictures();
  ASSERT_TRUE(LoadPackSettings());
  HeadlessDevice::SetUp();
}

void DrawnPlay::TearDown() {
  // Fonts, text and stage resources go while the device still exists; the runner, made before the
  // device, goes after it.
  if (fontInstalled_) {
    UninstallFont();
    ReleaseTextTextures();
  }
  ReleaseStageResources();
  HeadlessDevice::TearDown();
  runner_.reset();
}

void DrawnPlay::StartStage(const StageRunSpec& spec, const std::vector<Enemy>& table) {
  runner_->Start(spec, table);
  LoadStgTextures();
}

void DrawnPlay::StartStage(const StageRunSpec& spec) {
  runner_->Start(spec);
  LoadStgTextures();
}

int DrawnPlay::InstallGameFont() {
  const int installed = InstallFont(context_.device);
  // Set whatever InstallFont returned, so TearDown uninstalls in either case.
  fontInstalled_ = true;
  return installed;
}

void DrawnPlay::DrawFrame() { RenderFrame(&context_, &resources_); }

gfx::Image DrawnPlay::Draw() {
  DrawFrame();
  return reference_pictures::ReadFrame();
}

void DrawnPlay::CheckPicture(const gfx::Image& image, const std::string& name) {
  reference_pictures::Check(image, name, [this] { DrawFrame(); });
}

void DrawnPlay::HoldKeys(int frame, bool scripted, void (*script)(int frame, ScriptedKeys& keys)) {
  if (scripted) {
    script(frame, runner_->Keys());
  } else {
    // Without the script the keys are let go, so in a replay the input has to come from the
    // recording.
    runner_->Keys().ReleaseAll();
  }
}

std::vector<uint64_t> DrawnPlay::RunDrawn(const std::function<void()>& begin, const RunStep& step, int frames,
                                          const std::function<bool(int frame)>& drawnAt) {
  begin();
  std::vector<uint64_t> hashes;
  for (int frame = 0; frame < frames; ++frame) {
    hashes.push_back(step(frame, true));
    if (drawnAt(frame)) DrawFrame();
  }
  ReleaseStageResources();
  return hashes;
}

std::vector<uint64_t> DrawnPlay::RunReplayed(const std::function<void()>& begin, const RunStep& step, int frames,
                                             const Replay& recorded) {
  begin();
  // Put in place after begin(), so that starting the stage cannot overwrite the recording.
  GameReplay = recorded;
  GameReplay.ReplayPlaying = 1;
  std::vector<uint64_t> hashes;
  for (int frame = 0; frame < frames; ++frame) hashes.push_back(step(frame, false));
  GameReplay.ReplayPlaying = 0;
  return hashes;
}

std::vector<Enemy> DrawnBossFight::WeakerForms(std::vector<Enemy> table, int stage, std::initializer_list<int> forms,
                                               float weaker) {
  // The forms' templates are the table's last entries: with 50 entries and 6 templates, form 2 is
  // entry 44 + 2 = 46. A form listed twice is weakened twice.
  const size_t first = table.size() - static_cast<size_t>(StageTemplateCount(stage));
  for (int form : forms) table[first + static_cast<size_t>(form)].durability /= weaker;
  return table;
}

FightRuns DrawnBossFight::FightDrawnAndUndrawn(const std::function<void()>& begin,
                                               const std::function<uint64_t()>& play, size_t most,
                                               const std::function<void()>& observe) {
  FightRuns runs;
  begin();
  while (runs.undrawn.size() < most && SceneId != kSceneStageResult) runs.undrawn.push_back(play());
  runs.ended = SceneId == kSceneStageResult;
  // A fight that did not end within `most` frames comes back without a drawn run, and `ended`
  // tells the caller.
  if (!runs.ended) return runs;
  ReleaseStageResources();

  begin();
  // The second run is as long as the first. Unless every frame is drawn, only its last
  // kSanitizerFrames frames are.
  const size_t firstDrawn = kDrawEveryFrame ? 0 : runs.undrawn.size() - kSanitizerFrames;
  while (runs.drawn.size() < runs.undrawn.size()) {
    // Sampled before the frame is played, so a cut-in counts once, on the frame its timer leaves
    // zero.
    const bool cutIn = CutInTimer != 0;
    runs.drawn.push_back(play());
    if (runs.drawn.size() > firstDrawn) DrawFrame();
    runs.cutIns += !cutIn && CutInTimer != 0 ? 1 : 0;
    runs.defeatFrames += BossDefeated != 0 ? 1 : 0;
    if (observe) observe();
  }
  return runs;
}

void GamePictures::SetUp() {
  game_ = std::make_unique<HeadlessGame>(Options());
  ASSERT_TRUE(game_->Start()) << "exit code " << game_->ExitCode();
  if (RenderDevice == nullptr) GTEST_SKIP() << "no drawing device here";
}

void GamePictures::TearDown() {
  // Quit goes through the close message and fails the test if the loop does not end, which the
  // destructor alone would not report.
  if (game_ != nullptr && game_->Running()) game_->Quit();
  game_.reset();
}

void GamePictures::CheckPicture(const gfx::Image& image, const std::string& name) {
  reference_pictures::CheckGameFrame(image, name);
}
