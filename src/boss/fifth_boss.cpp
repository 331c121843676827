// The FifthBoss's construction, its frame step and the four form scripts.
// Every script times its actions from its enemy phase's frame (PF) and the
// phase's length E (its change value): at PF = 1, every frame, 110 frames
// before the end and at the end. The record's own motion and phase changes
// run in the generic update that follows the step in the same frame.
#include "boss/fifth_boss.h"

#include <algorithm>

#include "boss/boss_flow.h"
#include "boss/boss_sounds.h"
#include "boss/named_attack.h"
#include "editor/edit_state.h"
#include "enemy/bit.h"
#include "enemy/knight.h"
#include "math/random.h"
#include "math/truncate.h"
#include "stage/record_digests.h"
#include "stage/stage_state.h"

namespace {
constexpr float kSpriteHalf = 64.0f;
constexpr float kHitHalfX = 20.0f;
constexpr float kHitHalfY = 45.0f;
constexpr int kBossType = 8;
constexpr float kMiddleX = 340.0f;
constexpr float kEclipseFull = 15.0f;
constexpr int kEclipseLead = 110;  // frames before a phase's end
constexpr float kCornerReachSquared = 22500.0f;
constexpr int kVolleyPhase = 3;
constexpr int kBitFormation = 5;  // one bit a spawn
constexpr int kShoutPriority = 2;
constexpr int kLaserShoutPriority = 1;
constexpr int kHalfTurn = 1800;  // tenths of a degree
constexpr int kMissileSlot = 8;
constexpr int kBorderPhase = 6;
// Named-attack voices by form.
constexpr int kNamedVoices[4] = {-1, 1, 2, 3};

bool Odd(uint32_t r) { return (r & 1u) != 0; }

// The first free record of the pool from `from` on; kEnemyRecordPoolSize when none.
int FreeRecordFrom(int from) {
  // A missing pool reads as a full one, so callers need only compare the result with
  // kEnemyRecordPoolSize before they index.
  if (EnemyRecordPool == nullptr) return kEnemyRecordPoolSize;
  int i = std::max(from, 0);
  while (i < kEnemyRecordPoolSize && EnemyRecordPool[i].inUse != 0) ++i;
  return i;
}

void Shout(int first, int priority) { RequestBossShout(first, priority); }
}  // namespace

// Step counts a form's timer only while clockArmed and attackStarted are both set. Form 0 starts
// with the attack flag set and gets its clock from phase 3 of FormZero; later forms arm the clock
// here and get the attack flag from BeginNamedAttack.
FifthBoss::FifthBoss(Enemy* taskRecord, int form) : BossBase(FifthBossList, taskRecord, form) {
  bitSide = 1;
  drawHalfWidth = drawHalfHeight = kSpriteHalf;
  hitHalfWidth = kHitHalfX;
  hitHalfHeight = kHitHalfY;
  classMode = 0;
  if (record != nullptr) record->type = kBossType;
  eclipseForm = 0;
  if (form == 0) {
    clockArmed = 0;
    attackStarted = 1;
    if (record != nullptr) {
      const BulletSlot* volley = record->slots[kVolleyPhase];
      // Slots 1 and 2 trade places in the saved order. The second set of four is the first turned
      // back by 180 degrees, so 30 becomes -150; FormZero picks one set by the boss's side.
      const float saved[4] = {volley[0].targetX, volley[2].targetX, volley[1].targetX, volley[3].targetX};
      for (int i = 0; i < 4; ++i) {
        volleyAngles[i] = saved[i];
        volleyAngles[4 + i] = saved[i] - 180.0f;
      }
    }
  } else {
    phase = 0;
    clockArmed = 1;
    RaiseDefences();
    if (form == 1) atRight = 1;
    if (form == 2 && record != nullptr) {
      EnemyPhase& entry = record->phases[0];
      // atRight has to agree with the target's side, because FormTwo takes the starting angle of
      // its swing from it.
      if (Odd(GameRandom.Next())) {
        entry.targetX = 580.0f;
        atRight = 1;
      } else {
        entry.targetX = 60.0f;
        atRight = 0;
      }
      entry.targetY = 240.0f;
      Aim();
      entry.nextPhase = Odd(GameRandom.Next()) ? 1 : 3;
    }
  }
  dying = 0;
  defeatCountdown = 0;
  timedOut = 0;
  animFrame = 0;
  SpawnCursor = 0;
  // Every trail entry starts as the current quad, so the trail is filled before Step has shifted
  // in enough quads of its own.
  for (QuadStore& q : trailQuads) q = drawQuad;
}

void FifthBoss::BeginNamedAttack() {
  // The scripts call this every frame of a phase; the flag lets the announcement through once.
  // Setting it also lets Step count the form's timer.
  if (attackStarted != 0) return;
  attackStarted = 1;
  AnnounceNamedAttack(*this, kNamedVoices[std::clamp(static_cast<int>(bossPhase), 0, 3)]);
}

void FifthBoss::FireFourEmitters() { Knight::FireEmitters(*this, true); }

// eclipseClosing stays 1 after the opening until a script clears it: FormOne by the distance to
// its corner, FormTwo and FormThree 110 frames before a phase's end.
void FifthBoss::OpenEclipse() {
  eclipseSize = kEclipseFull;
  eclipseClosing = 1;
  eclipseForm = 1;
}

// Slots work in pairs, and the even slot's fire frame and class decide for both. On that frame
// class 0 becomes 4 and 4 becomes 0; other classes stay. It is called before FireFourEmitters so
// that the new class is in place for that frame's call.
void FifthBoss::ToggleClasses(int p, int pf) {
  for (int s = 0; s < kBulletSlots; s += 2) {
    BulletSlot& a = record->slots[p][s];
    BulletSlot& b = record->slots[p][s + 1];
    if (a.fireFrame != pf) continue;
    if (a.bulletClass == 0) {
      a.bulletClass = b.bulletClass = 4;
    } else if (a.bulletClass == 4) {
      a.bulletClass = b.bulletClass = 0;
    }
  }
}

// Changes the record's phase itself, so the zero speed lasts beyond this frame. The generic update
// that follows the step then moves the boss from its present position.
void FifthBoss::Halt(int p) {
  EnemyPhase& ph = record->phases[p];
  ph.speed = 0.0f;
  ph.acceleration = 0.0f;
  record->startX = x;
  record->startY = y;
}

int FifthBoss::Step() {
  if (record == nullptr) return 1;
  // Shifts from the oldest entry down; going upward would copy the newest quad over the whole
  // trail.
  for (int i = kFifthBossTrail - 1; i > 0; --i) trailQuads[i] = trailQuads[i - 1];
  trailQuads[0] = drawQuad;
  const int p = PhaseIndex();
  const int pf = phaseFrame;
  const int e = TruncateToInt(record->phases[p].changeValue);
  switch (bossPhase) {
    case 0: FormZero(p, pf, e); break;
    case 1: FormOne(p, pf, e); break;
    case 2: FormTwo(p, pf, e); break;
    case 3: FormThree(p, pf, e); break;
    default: break;
  }
  int& timer = BossPhaseTimers[std::clamp(static_cast<int>(bossPhase), 0, 3)];
  // The test comes before the count, so a timer at 1 with a ClockStep of 1 drops to 0 in this
  // frame and timedOut is set in the next.
  if (timer == 0) {
    timedOut = 1;
  } else if (attackStarted != 0 && clockArmed != 0) {
    timer -= ClockStep;
  }
  return 1;
}

void FifthBoss::FormZero(int p, int pf, int e) {
  switch (p) {
    case 1:
      FireFourEmitters();
      if (pf == e) {
        // The volley phase's angles turn to face the side the boss is not on.
        BulletSlot* volley = record->slots[kVolleyPhase];
        // At x = 600 the saved angles are used, at x = 40 the turned set; exactly 340 counts as
        // left.
        const float* angles = x > kMiddleX ? volleyAngles : volleyAngles + 4;
        for (int s = 0; s < 4; ++s) volley[s].targetX = angles[s];
        // Whole slots are copied, so this must follow the angle writes for slots 4 to 7 to share
        // them.
        for (int s = 0; s < 4; ++s) volley[4 + s] = volley[s];
      }
      break;
    case 2: FireFourEmitters(); break;
    case 3:
      // The phase's first frame arms the clock; background scrolling is switched on from the next
      // frame.
      if (clockArmed == 0) {
        clockArmed = 1;
      } else if (BackgroundScrolling == 0) {
        BackgroundScrolling = 1;
      }
      ToggleClasses(p, pf);
      FireFourEmitters();
      SpawnBits();
      // Sends the next crossing to the other side: from x = 600 the target is 40.
      if (pf == e) record->phases[2].targetX = x > kMiddleX ? 40.0f : 600.0f;
      break;
    default: break;
  }
}

void FifthBoss::SpawnBits() {
  const EnemyPhase& volley = record->phases[kVolleyPhase];
  bool spawned = false;
  if (childCountdown != 0) {
    childCountdown -= ClockStep;
  } else {
    spawned = true;
    // With 120 stage enemies, child template 3 is record 120 - 20 + 3 = 103; in edit mode it is
    // 503.
    const int base = EditMode != 0 ? 500 : StageEnemyCount - 20;
    const int t = volley.childTemplate + base;
    const Enemy* source = t >= 0 && t < StageEnemyTableCapacity && StageEnemyTable != nullptr ? &StageEnemyTable[t]
                                                                                               : nullptr;
    NoteRecordReached(source);
    // One record a bit, or one record for a pair that shares its durability.
    const auto fill = [&](int i) {
      Enemy* r = &EnemyRecordPool[i];
      Enemy::Assign(r, source);
      r->inUse = 1;
      r->startX = x;
      r->startY = y;
      return r;
    };
    // A record that no bit took goes back to the pool.
    const auto release = [](Enemy* r, int made) {
      if (made == 0) r->inUse = 0;
    };
    int i = source != nullptr ? FreeRecordFrom(0) : kEnemyRecordPoolSize;
    if (i < kEnemyRecordPoolSize) {
      Enemy* r = fill(i);
      release(r, new Bit(r, bitSide, 0.0f, 1) != nullptr ? 1 : 0);
      // Flipped once a spawn, so a pair gets both sides and the next spawn starts on the other: 1
      // then 0, later 0 then 1. Single bits alternate.
      bitSide = bitSide != 0 ? 0 : 1;
      if (volley.childFormation != kBitFormation) {
        // The search may start at the record just used: it is skipped while in use and taken again
        // if it was released.
        i = FreeRecordFrom(i);
        if (i < kEnemyRecordPoolSize) {
          Enemy* second = fill(i);
          release(second, new Bit(second, bitSide, 0.0f, 1) != nullptr ? 1 : 0);
        }
      }
      // The bound on i skips the extra pair when the search for the second bit found the pool
      // full.
      if ((Difficulty == 3 || Difficulty == 4) && i < kEnemyRecordPoolSize) {
        i = FreeRecordFrom(i);
        if (i < kEnemyRecordPoolSize) {
          Enemy* shared = fill(i);
          int made = new Bit(shared, bitSide, 0.0f, 2) != nullptr ? 1 : 0;
          made += new Bit(shared, bitSide, 0.0f, 3) != nullptr ? 1 : 0;
          release(shared, made);
        }
      }
    }
  }
  // The delay is reloaded even when no template or free record was found, so a failed spawn waits
  // its full turn instead of trying again next frame.
  if (spawned) childCountdown = volley.childDelay;
  if (childRearm != 0) {
    childCountdown = volley.childDelay;
    childRearm = 0;
  }
}

void FifthBoss::FormOne(int p, int pf, int e) {
  EnemyPhase* phases = record->phases;
  switch (p) {
    case 1:
      BeginNamedAttack();
      ToggleClasses(p, pf);
      FireFourEmitters();
      // With E = 400 the eclipse opens at frame 290.
      if (pf == e - kEclipseLead) {
        OpenEclipse();
        Shout(boss_sound::kChargeShout, kShoutPriority);
        RequestBossEffect(boss_sound::kStageAttack);
      }
      if (pf == e) {
        // The next station, mirrored through the middle on an odd draw.
        const float s = Odd(GameRandom.Next()) ? -1.0f : 1.0f;
        // One sign serves both offsets: draws of 100 and 30 give (420, 270) or, mirrored, (220,
        // 210).
        phases[2].targetX = static_cast<float>(GameRandom.Next() % 150u) * s + 320.0f;
        phases[2].targetY = static_cast<float>(GameRandom.Next() % 150u) * s + 240.0f;
      }
      break;
    case 2: FireFourEmitters(); break;
    case 3:
      FireFourEmitters();
      if (pf == e) {
        // atRight changes when the corner is chosen, before the boss gets there.
        if (atRight != 0) {
          phases[4].targetX = 40.0f;
          atRight = 0;
        } else {
          phases[4].targetX = 600.0f;
          atRight = 1;
        }
        phases[4].targetY = Odd(GameRandom.Next()) ? 60.0f : 420.0f;
      }
      break;
    case 4: {
      if (pf == 1) {
        // Phase 1's emitters aimed from the corner the boss is going to.
        BulletSlot* aimed = record->slots[1];
        // For the corner (600, 420), slots 1, 3, 4 and 6 get 180, slots 0, 2, 5 and 7 get 270, and
        // the origins of 4 and 6 move to 40.
        const float across = phases[4].targetX > 320.0f ? 180.0f : 0.0f;
        for (int s : {1, 3, 4, 6}) aimed[s].targetX = across;
        const bool low = phases[4].targetY > 240.0f;
        for (int s : {0, 2, 5, 7}) aimed[s].targetX = low ? 270.0f : 90.0f;
        aimed[4].originY = aimed[6].originY = low ? 40.0f : -40.0f;
      }
      FireFourEmitters();
      if (eclipseClosing != 0) {
        const float dx = x - phases[4].targetX;
        const float dy = y - phases[4].targetY;
        // The limit is 150 squared. An offset of (120, 90) is exactly 150 away and leaves the flag
        // set; anything farther clears it.
        if (dx * dx + dy * dy > kCornerReachSquared) eclipseClosing = 0;
      }
      break;
    }
    case 6:
      if (pf == e) {
        phases[4].targetX = atRight != 0 ? 40.0f : 600.0f;
        phases[4].targetY = Odd(GameRandom.Next()) ? 40.0f : 440.0f;
      }
      break;
    default: break;
  }
}

// Puts the target volley 30 frames ahead of the missile slot's, so fire frame 120 gives 90, and
// copies the shot count. FormTwo runs it on frame 1, before it calls PlaceMissileTargets.
void FifthBoss::StartBarrage(int p) {
  const BulletSlot& missiles = record->slots[p][kMissileSlot];
  targetVolleyFrame = missiles.fireFrame - 30;
  targetVolleyShots = missiles.shotsLeft;
}

void FifthBoss::FormTwo(int p, int pf, int e) {
  EnemyPhase* phases = record->phases;
  switch (p) {
    case 1:
    case 3:
      if (pf == 1) {
        StartBarrage(p);
        Shout(boss_sound::kStandShout, kShoutPriority);
      }
      BeginNamedAttack();
      PlaceMissileTargets();
      LaunchMissiles();
      FireFourEmitters();
      if (pf == e - kEclipseLead) {
        OpenEclipse();
        if (p == 1) Shout(boss_sound::kChargeShout, kShoutPriority);
        RequestBossEffect(boss_sound::kStageAttack);
      }
      if (pf == e) {
        // The swing across the field starts from the side the boss is on.
        phases[2].moveP[0] = atRight != 0 ? 0.0f : static_cast<float>(kHalfTurn);
        phases[2].counterClockwise[0] = static_cast<int32_t>(GameRandom.Next() % 2u);
      }
      break;
    case 2: {
      FireFourEmitters();
      // Half a turn of the curve, then it stands. A speed of 0 or less never
      // turns that far (and would divide by 0): no halt then.
      const float speed = phases[2].speed;
      // At a speed of 15 the half turn takes 1800 / 15 = 120 frames, so the boss halts at frame
      // 120.
      if (speed > 0.0f && pf == TruncateToInt(static_cast<float>(kHalfTurn) / speed)) Halt(p);
      if (pf == e - kEclipseLead) eclipseClosing = 0;
      if (pf == e) {
        phases[2].nextPhase = Odd(GameRandom.Next()) ? 1 : 3;
        // Half a turn ends on the opposite side, so the flag flips to give the next swing its
        // right start.
        atRight = atRight != 0 ? 0 : 1;
      }
      break;
    }
    case 4: FireFourEmitters(); break;
    case 6:
      if (pf == e) {
        // The same choice of side and next phase as the constructor makes for this form's entry,
        // here written to phase 4.
        if (Odd(GameRandom.Next())) {
          phases[4].targetX = 580.0f;
          atRight = 1;
        } else {
          phases[4].targetX = 60.0f;
          atRight = 0;
        }
        phases[4].targetY = 240.0f;
        phases[4].nextPhase = Odd(GameRandom.Next()) ? 1 : 3;
      }
      break;
    default: break;
  }
}

void FifthBoss::FormThree(int p, int pf, int e) {
  switch (p) {
    case 0:
      if (pf == e) {
        BeginNamedAttack();
        ChooseNextPattern();
      }
      break;
    case 1:
    case 2:
    case 3:
    case 4:
      // The pattern is set up on frame 1, ahead of the firing calls below that run in the same
      // frame.
      if (pf == 1) {
        switch (p) {
          case 1: SetUpLaserWalls(); break;
          case 2: SetUpLaserDiagonals(); break;
          case 3: SetUpLaserFans(); break;
          default: SetUpAimedRows(); break;
        }
        OpenEclipse();
        RequestBossEffect(boss_sound::kStageAttack);
        // Priority 1 is below the other forms' shouts, so this one cannot replace a voice held at
        // 2.
        Shout(boss_sound::kStrikeShout, kLaserShoutPriority);
      }
      if (p == 3) {
        FireLaserFans();
      } else {
        FireLaserRows();
      }
      FireFourEmitters();
      if (pf == e - kEclipseLead) {
        eclipseClosing = 0;
        Halt(p);
      }
      if (pf == e) ChooseNextPattern();
      break;
    case kBorderPhase:
      if (pf == 1) {
        BulletSlot& chain = record->slots[kBorderPhase][kMissileSlot];
        // Four shots for each wrap plus four: a wrapCount of 2 gives 12. The count is written
        // before the border run is set up and fired.
        chain.shotsLeft = static_cast<int16_t>(4 * (chain.wrapCount + 1));
        SetUpBorderRun();
        RequestBossEffect(boss_sound::kStageAttack);
        Shout(boss_sound::kStrikeShout, kLaserShoutPriority);
      }
      FireBorderRun();
      FireFourEmitters();
      // The choice is made on the phase's last frame, before the generic update changes phase.
      if (pf == e) ChooseNextPattern();
      break;
    default: break;
  }
}
