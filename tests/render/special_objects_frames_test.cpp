// The special enemies and bullets that the bosses make, in play on their
// stages (stage 2 jewels and butterflies, stage 3 anchors and chain bullets
// with a boss on the field, stage 5 bits, stage 6 a black hole, feathers and
// lances), made directly at fixed frames of a run: a run drawn every frame
// ends with the same state hash in every frame as the same run never drawn,
// and each object did what it does in the run (a lance came wholly out, the
// anchors re-entered and released, a bit charged, a jewel fired its laser, a
// butterfly burst, the black hole swallowed a feather).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/release.h"
#include "boss/bosses.h"
#include "boss/laser_type_a.h"
#include "enemy/pattern_bullets.h"
#include "enemy/special_bullets.h"
#include "enemy/special_enemies.h"
#include "enemy/stage_enemy_file.h"
#include "input/key_maps.h"
#include "player/player_record.h"
#include "stage/spawner.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/picture_fixtures.h"

namespace {
// Plays each stage twice from the same seed and with the same key rules, first undrawn and then
// drawn, and compares the state hashes frame by frame. Run starts the stage, calls that stage's
// maker at a fixed frame to put the special objects on the field, and collects one hash per frame.
// After each frame Look searches the global task lists and notes in Seen what the objects have
// done, so the test can tell that the compared runs really exercised them. Run releases the stage
// at its end, which lets the second run start afresh.
constexpr int kMadeAt = 80;  // after the heroine's entry, which clears the field
// Objects made at frame 80 get 300 frames of play, which has to cover the slowest event the test
// expects of them.
constexpr int kFrames = 380;
#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer only frames 320 to 379 are drawn; the hashes of all 380 frames are still
// compared.
constexpr int kFirstDrawn = kFrames - 60;
#else
constexpr int kFirstDrawn = 0;
#endif

// What the run showed.
struct Seen {
  // Look only ever turns these flags on, so a state that lasts a single frame still counts at the
  // end of the run.
  bool lanceWhole = false;
  bool lanceFlying = false;
  bool featherSwallowed = false;
  bool holeFaded = false;
  bool anchorsReentered = false;
  bool released = false;
  bool chainRecycled = false;
  bool bitCharged = false;
  bool bitStraight = false;
  bool jewelLaser = false;
  bool butterflyBurst = false;
};

// Gives an object its own pool record, filled from a local template, or null when no record is
// free. The record is marked in use after Assign, so the mark holds whatever the copy did to that
// field.
Enemy* PoolCopy(const Enemy& e) {
  Enemy* record = FreePoolRecord();
  if (record == nullptr) return nullptr;
  Enemy::Assign(record, &e);
  record->inUse = 1;
  return record;
}

// The common starting record: the makers change only the phases and slots that matter to their
// object. Along and Elapse overwrite parts of these defaults, so they have to come after this
// call.
Enemy Plain(int type, float x, float y) {
  Enemy e = MakeEnemyRecord(type, 0, x, y);
  e.durability = 60000.0f;
  e.colour = static_cast<int32_t>(0xFFFFFFFFu);
  for (EnemyPhase& phase : e.phases) {
    phase.moveKind[0] = 2;
    phase.moveKind[1] = 2;
    phase.targetMode = 1;
  }
  for (auto& slots : e.slots) {
    for (BulletSlot& slot : slots) {
      slot.bulletSize = 1.0f;
      slot.colour = static_cast<int32_t>(0xFFFFFFFFu);
    }
  }
  return e;
}

// targetX carries a heading in degrees here, not a position. moveKind[1] is left as Plain set it.
void Along(EnemyPhase& phase, float speed, int mode, float heading) {
  phase.enabled = 1;
  phase.moveKind[0] = 1;
  phase.speed = speed;
  phase.targetMode = static_cast<int8_t>(mode);
  phase.targetX = heading;
}

// Sets only the way out of a phase, after `frames` frames. It does not enable phase `next`; the
// maker does that itself.
void Elapse(EnemyPhase& phase, int next, float frames) {
  phase.nextPhase = static_cast<int8_t>(next);
  phase.changeCondition = 1;
  phase.changeValue = frames;
}

// A slot starts out empty and gets one straight flight. Heading 180 flies left. Callers add the
// class, the number of changes and the fire frame where they need them.
BulletSlot Shot(float x, float y, float speed, float heading) {
  BulletSlot slot{};
  slot.originX = x;
  slot.originY = y;
  slot.speed = speed;
  slot.targetMode = 1;
  slot.targetX = heading;
  slot.moveKind[0] = 1;
  slot.moveKind[1] = 2;
  slot.bulletSize = 1.0f;
  slot.attack = 40;
  slot.colour = static_cast<int32_t>(0xFFFFFFFFu);
  return slot;
}

// The makers keep no pointer to what they create; the objects are reached later through the global
// task lists, as Look does.
void MakeStageTwo() {
  // A ring of four jewels that fly out, circle and fire their lasers.
  Enemy ring = Plain(6, 320.0f, 150.0f);
  Along(ring.phases[0], 1.5f, 1, 0.0f);
  // Phase 1 starts about run frame 80 + 40 = 120, which leaves some 260 frames for circling and
  // firing.
  Elapse(ring.phases[0], 1, 40);
  ring.phases[1].enabled = 1;
  ring.phases[1].moveKind[1] = 0;
  ring.phases[1].moveA[1] = 40.0f;
  ring.phases[1].moveB[1] = 40.0f;
  ring.phases[1].speed = 10.0f;
  // The beam sits in slot row 1 to go with phase 1, which the ring enters after flying out.
  BulletSlot& beam = ring.slots[1][0];
  beam.fireFrame = 20;
  beam.roundTrip = 40;
  beam.speed = 0.3f;
  beam.acceleration = 0.3f;
  beam.attack = 50;
  beam.gravity = 0.1f;
  for (int type = 0; type < 4; ++type) new Jewel(PoolCopy(ring), type, 2);
  // A pair that spawns children.
  Enemy pair = Plain(6, 200.0f, 120.0f);
  pair.phases[1].enabled = 1;
  Elapse(pair.phases[0], 1, 30);
  pair.phases[1].childDelay = 60;
  pair.phases[1].childCount = 3;
  // An index into the stage's templates, which Run fills with plain records so that a child has
  // something to be made from.
  pair.phases[1].childTemplate = 1;
  pair.phases[1].childFormation = 5;
  for (int type = 0; type < 2; ++type) new Jewel(PoolCopy(pair), type, 0);
  // Butterflies that burst into rings at age 90.
  for (int i = 0; i < 3; ++i) {
    BulletSlot fired = Shot(120.0f + 140.0f * static_cast<float>(i), 60.0f, 1.2f, 90.0f);
    fired.changes = 1;
    BulletSlot changed = Shot(0.0f, 0.0f, 2.0f, 0.0f);
    // The second slot describes the bullets after the change. Age 90 falls at about run frame 170,
    // well before the run ends.
    changed.fireFrame = 90;
    new ButterflyBullet(fired, changed, 0.0f, i);
  }
}

void MakeStageThree() {
  // Made first, so the anchors and chain bullets start with a boss already on the field.
  new ThirdBoss(PoolCopy(Plain(0, 320.0f, 60.0f)), 0);
  // Two kind-1 anchors beyond the left edge (they come straight back in), one kind-0 that releases.
  for (int fan = 0; fan < 2; ++fan) {
    Enemy one = Plain(8, -60.0f, 120.0f + 80.0f * static_cast<float>(fan));
    Along(one.phases[0], 3.0f, 2, 0.0f);
    Along(one.phases[2], 3.5f, 2, 0.0f);
    new Anchor(1, PoolCopy(one), 0.0f, fan);
  }
  Enemy zero = Plain(7, 420.0f, 80.0f);
  Along(zero.phases[0], 1.5f, 1, 90.0f);
  Elapse(zero.phases[0], 1, 60);
  zero.phases[1].enabled = 1;
  // The kind-0 anchor spends 60 frames in phase 0 and 80 in phase 1, so it reaches phase 2 at
  // about run frame 80 + 60 + 80 = 220.
  Elapse(zero.phases[1], 2, 80);
  zero.phases[2].enabled = 1;
  new Anchor(0, PoolCopy(zero), 0.0f, 0);
  // Chain bullets of both fans flying off to the left, with a second stage for the release.
  for (int fan = 0; fan < 2; ++fan) {
    BulletSlot fired = Shot(300.0f, 200.0f + 40.0f * static_cast<float>(fan), 4.0f, 180.0f);
    fired.bulletClass = 4;
    fired.changes = 1;
    BulletSlot changed = Shot(0.0f, 0.0f, 3.0f, 90.0f);
    changed.bulletClass = 4;
    // Far beyond the 380 frames of a run, so the second stage cannot begin by time and is left to
    // the release.
    changed.fireFrame = 99999;
    new EBulletTypeE(fired, changed, 0.0f, 0, fan);
  }
}

void MakeStageFive() {
  Enemy bit = Plain(0, 320.0f, 60.0f);
  bit.phases[0].acceleration = 0.08f;
  bit.phases[0].speed = 3.0f;
  BulletSlot& gun = bit.slots[0][0];
  gun.fireFrame = 10;
  gun.shotsLeft = 20;
  // Twenty shots 15 frames apart, starting at 10, would last until 10 + 19 * 15 = 295, close to
  // the 300 frames that remain.
  gun.volleyInterval = 15;
  gun.speed = 2.0f;
  gun.targetMode = 2;
  gun.spreadKind = 5;
  gun.spreadCount = 1;
  // Both bits hold this one record, unlike the jewels, which get a copy each; a change to it
  // reaches both.
  Enemy* shared = PoolCopy(bit);
  new Bit(shared, 1, 0.0f, 1);
  new Bit(shared, 0, 0.0f, 3);
}

void MakeStageSix() {
  new BlackHole(440.0f, 160.0f, 1.0f, 140);
  // Six feathers from x = 380 to 505, a little above the black hole at (440, 160), so that some
  // are near enough to be swallowed.
  for (int i = 0; i < 6; ++i) new Feather(380.0f + 25.0f * static_cast<float>(i), 90.0f, 3.0f, 0.2f);
  new Lance(Shot(160.0f, 330.0f, 3.0f, 0.0f), Shot(0, 0, 0, 0), 0.0f);
  new Lance(Shot(520.0f, 40.0f, 2.0f, 120.0f), Shot(0, 0, 0, 0), 0.0f);
}

// Must run once after every frame, because `feathers` carries the live count over from the call
// before.
void Look(Seen& seen, int& feathers) {
  for (Task* t = LanceList->First(); t != nullptr; t = LanceList->After(t)) {
    const auto* lance = static_cast<const Lance*>(t);
    seen.lanceWhole = seen.lanceWhole || lance->bodyPhase == 2;
    seen.lanceFlying = seen.lanceFlying || lance->bodyPhase == 3;
  }
  const int now = FeatherList->LiveCount();
  // A swallowed feather is inferred from the count: a drop, say from 6 to 5, while a black hole is
  // listed. The old count is replaced only after this test.
  seen.featherSwallowed = seen.featherSwallowed || (now < feathers && !BlackHoleList->Empty());
  feathers = now;
  for (Task* t = BlackHoleList->First(); t != nullptr; t = BlackHoleList->After(t)) {
    seen.holeFaded = seen.holeFaded || static_cast<const BlackHole*>(t)->state == 2;
  }
  for (Task* t = AnchorList->First(); t != nullptr; t = AnchorList->After(t)) {
    const auto* anchor = static_cast<const Anchor*>(t);
    for (const QuadPoint& p : anchor->reentryPoints) {
      // A point still at (0, 0) counts as not yet filled in; one filled point on a kind-1 anchor
      // is enough.
      seen.anchorsReentered = seen.anchorsReentered || (anchor->kind == 1 && (p.x != 0.0f || p.y != 0.0f));
    }
    seen.released = seen.released || anchor->released != 0;
  }
  for (Task* t = EBulletTypeEList->First(); t != nullptr; t = EBulletTypeEList->After(t)) {
    seen.chainRecycled = seen.chainRecycled || static_cast<const EBulletTypeE*>(t)->emitterAngle == 20.0f;
  }
  for (Task* t = BitList->First(); t != nullptr; t = BitList->After(t)) {
    const auto* bit = static_cast<const Bit*>(t);
    seen.bitCharged = seen.bitCharged || bit->curveStep > 0.009f;
    seen.bitStraight = seen.bitStraight || bit->flightState == 2;
  }
  for (Task* t = LaserTypeAList->First(); t != nullptr; t = LaserTypeAList->After(t)) {
    seen.jewelLaser = seen.jewelLaser || static_cast<const LaserTypeA*>(t)->laserKind == 2;
  }
  // The burst is read from the number of plain bullets alive, at least 8, and the stage check
  // keeps such a count from setting the flag in other runs.
  seen.butterflyBurst = seen.butterflyBurst || (EBulletTypeAList->LiveCount() >= 8 && StageNumber == 2);
}

class SpecialObjectRuns : public DrawnPlay, public ::testing::WithParamInterface<int> {
 protected:
  std::vector<uint64_t> Run(bool drawn, Seen& seen) {
    const int stage = GetParam();
    StageRunSpec spec;
    spec.stage = stage;
    spec.heroine = kThorez;
    // The seed depends on the stage alone, 2802 for stage 2, so the drawn and undrawn runs get the
    // same one.
    spec.gameSeed = 2800u + static_cast<uint32_t>(stage);
    std::vector<Enemy> templates(static_cast<size_t>(StageTemplateCount(stage)),
                                 MakeEnemyRecord(0, 1000000, 320.0f, 240.0f));
    StartStage(spec, MakeStageTable(stage, {}, templates));
    // Indexed by stage number. The null entries become empty functions, which throw when called,
    // so a stage added to the suite needs a maker here.
    const std::function<void()> make[7] = {nullptr, nullptr, MakeStageTwo, MakeStageThree,
                                           nullptr, MakeStageFive, MakeStageSix};
    std::vector<uint64_t> hashes;
    int feathers = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      // Made before the frame is played, so the hash of frame 80 already includes the objects.
      if (frame == kMadeAt) make[stage]();
      ScriptedKeys& keys = runner_->Keys();
      // Keys are chosen anew each frame from the heroine's position; without the release, a key
      // held earlier would stay down.
      keys.ReleaseAll();
      // The heroine keeps to the lower left, out of most of the objects' way.
      if (ThePlayer.position->x > 120.0f) keys.Hold(dik::kLeft);
      if (ThePlayer.position->y < 400.0f) keys.Hold(dik::kDown);
      // Refilled every frame so that hits cannot end the run early.
      ThePlayer.hp = 1e9f;
      hashes.push_back(runner_->Frame());
      Look(seen, feathers);
      // Drawn after the hash is taken, so any change that drawing makes to the state shows up from
      // the next frame's hash on.
      if (drawn && frame >= kFirstDrawn) DrawFrame();
    }
    ReleaseStageResources();
    return hashes;
  }
};

TEST_P(SpecialObjectRuns, ARunDrawnEveryFrameEndsAsTheSameRunNeverDrawn) {
  // Filled because Run needs it, but not checked: the expectations below look at the drawn run.
  Seen undrawnSeen;
  const std::vector<uint64_t> undrawn = Run(false, undrawnSeen);
  Seen seen;
  const std::vector<uint64_t> drawn = Run(true, seen);
  switch (GetParam()) {
    case 2:
      EXPECT_TRUE(seen.jewelLaser) << "a ring jewel fired its laser";
      EXPECT_TRUE(seen.butterflyBurst) << "the butterflies burst into rings";
      break;
    case 3:
      EXPECT_TRUE(seen.anchorsReentered) << "the kind-1 anchors came back in";
      EXPECT_TRUE(seen.released) << "the kind-0 anchor ran the release";
      EXPECT_TRUE(seen.chainRecycled) << "chain bullets came back on a fan-1 anchor's points";
      break;
    case 5:
      EXPECT_TRUE(seen.bitCharged) << "a bit sped up into its charge";
      EXPECT_TRUE(seen.bitStraight) << "and flew straight on";
      break;
    // Stage 6, the one remaining parameter.
    default:
      EXPECT_TRUE(seen.lanceWhole) << "a lance came wholly out of its portal";
      EXPECT_TRUE(seen.lanceFlying);
      EXPECT_TRUE(seen.featherSwallowed) << "the black hole swallowed a feather";
      EXPECT_TRUE(seen.holeFaded);
      break;
  }
  // FirstDifference gives -1 when no frame differs, otherwise the frame to start looking from.
  EXPECT_EQ(FirstDifference(drawn, undrawn), -1) << "drawing changes no play";
  EXPECT_EQ(drawn.size(), undrawn.size());
}

INSTANTIATE_TEST_SUITE_P(Stages, SpecialObjectRuns, ::testing::Values(2, 3, 5, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });
}  // namespace
