// A world for the stage-4 boss tests: the boss world on stage 4 with the
// data set's templates of the boss (5 to 12) and its crystal, helpers that
// build a body of a form on its template and bullets of a given owner and
// colour, and a frame of the boss run as the gameplay frame runs it (the
// generic update of every object, then every object's step).
#pragma once

#include <vector>

#include "boss/boss_fixture.h"
#include "enemy/enemy_angles.h"
#include "enemy/pattern_bullets.h"
#include "lume-data/fourth_boss_data.h"
#include "stage/gameplay_frame.h"

namespace fourth_boss_test {

constexpr int32_t kWhite = static_cast<int32_t>(0xFFFFFFFFu);
constexpr int32_t kRed = static_cast<int32_t>(0xFFFF0000u);

class FourthBossWorld : public boss_test::BossWorld {
 protected:
  void SetUp() override {
    BossWorld::SetUp();
    StageNumber = 4;
    SceneId = kSceneBossBattle;
    UseStageFourTemplates(4);
  }

  // The globals the boss's tests move, back as the other worlds expect them.
  void TearDown() override {
    BossWorld::TearDown();
    StageNumber = 1;
    SceneId = kSceneStagePlay;
    CutInTimer = 0;
    FourthBossFormation = 1;
    FourthBossGrowth = 0.0f;
  }

  void UseStageFourTemplates(int difficulty) {
    std::vector<Enemy> templates(20, boss_test::StillRecord());
    for (int t = 5; t <= 12; ++t) templates[static_cast<size_t>(t)] = FourthBossTemplate(t, difficulty, 12900);
    templates[kFourthBossCrystalTemplate] = FourthBossCrystal(difficulty);
    SetTemplates(templates);
  }

  // The template of form `form`'s body in role `kind` (form 3's clone for a type 9).
  static int TemplateOf(int form, int kind) {
    if (form >= 3) return kind == kFourthBossMain ? 11 : 12;
    return 5 + 2 * form + (kind == kFourthBossTwin ? 1 : 0);
  }

  // A body of form `form` in role `kind` on its template, standing at (x, y).
  static FourthBoss* MakeBody(int form, int kind, float x, float y) {
    Enemy* record = Template(TemplateOf(form, kind));
    record->startX = x;
    record->startY = y;
    return new FourthBoss(record, form, kind, 0);
  }

  // The main body of form `form` at (200, 150) and, below form 3, its twin at (440, 300).
  struct Bodies {
    FourthBoss* main;
    FourthBoss* twin;
  };
  static Bodies MakeForm(int form) {
    FourthBoss* main = MakeBody(form, kFourthBossMain, 200.0f, 150.0f);
    FourthBoss* twin = form < 3 ? MakeBody(form, kFourthBossTwin, 440.0f, 300.0f) : nullptr;
    return {main, twin};
  }

  // A standing bullet of class `cls` (0 A, 1 B, 4 E) at (x, y), its stage 0
  // owned by `owner` in `colour`, with a stage 1 at age `changeFrame` when
  // `changes` (class `cls`, 2 px a frame toward its target).
  static EnemyBullet* MakeBullet(int cls, float x, float y, int32_t owner, int32_t colour, bool changes = true,
                                 int32_t changeFrame = 30000) {
    BulletSlot fired{};
    fired.originX = x;
    fired.originY = y;
    fired.bulletClass = static_cast<int8_t>(cls);
    fired.bulletSize = 1.0f;
    fired.colour = colour;
    fired.moveKind[0] = 1;
    fired.moveKind[1] = 2;
    fired.targetMode = 1;
    fired.changes = changes ? 1 : 0;
    BulletSlot changed = fired;
    changed.fireFrame = changeFrame;
    changed.speed = 2.0f;
    changed.changes = 0;
    switch (cls) {
      case 1: return new EBulletTypeB(fired, changed, 0.0f, owner);
      case 4: return new EBulletTypeE(fired, changed, 0.0f, owner, 0);
      default: return new EBulletTypeA(fired, changed, 0.0f, owner);
    }
  }

  // One frame of the boss as the gameplay frame's first half runs it.
  static void BossFrame() {
    UpdateTaskList(FourthBossList);
    StepTaskList<FourthBoss, &FourthBoss::Step>(FourthBossList);
  }

  // Puts `boss` in enemy phase `p` as a phase change would, its clock at `frame`.
  static void Enter(FourthBoss* boss, int p, int frame = 0) {
    EnemyPhase& left = boss->CurrentPhase();
    const int8_t next = left.nextPhase;
    left.nextPhase = static_cast<int8_t>(p);
    boss->ChangePhase(false);
    left.nextPhase = next;
    boss->phaseFrame = frame;
    boss->phaseTime = static_cast<float>(frame);
  }

  static std::vector<FourthBoss*> Bodies() { return boss_test::Objects<FourthBoss>(FourthBossList); }
};

}  // namespace fourth_boss_test
