// FifthBoss: the stage-5 boss, one object a form. Form 0 opens the fight and
// launches bits; forms 1 to 3 are its named attacks, each played partly in the
// eclipse form (the body a silhouette of the shifted background, a cross hit
// then counters it): form 1 rushes from corner to corner, form 2 swings
// across the field between missile barrages with lock-on markers, form 3 runs
// laser patterns from random stations. The record drives the motion and the
// four ordinary emitters; the form scripts rewrite its phases and fire
// emitter 4 (slots 8 and 9) as missiles or lasers.
//
// The script lives in fifth_boss.cpp, the missile and laser attacks in
// fifth_boss_attacks.cpp, the picture and the state its animation moves (the
// eclipse's size and fade, which end the eclipse form) in fifth_boss_draw.cpp.
#pragma once

#include <cstdint>
#include <optional>

#include "boss/boss_base.h"
#include "render/quad.h"

namespace platform::gfx {
class Device;
class Texture;
}  // namespace platform::gfx
struct RenderResources;

constexpr int kFifthBossTrail = 20;

// The station table of the laser patterns: by GameRandom mod 9.
struct Station {
  float x;
  float y;
};
constexpr Station kFifthBossStations[9] = {{580, 60},  {320, 60},  {60, 60},  {580, 240}, {320, 240},
                                           {60, 240},  {580, 420}, {320, 420}, {60, 420}};

// What the boss's draw shows, as the drawn-state step left it.
struct FifthBossPicture {
  int8_t bodyFrame = 0;      // index into BossBodyTextures
  bool blinkLit = false;     // the red blink of the stun shows
  bool auraShown = false;
  int8_t auraPicture = 0;
  bool chargePhase = false;  // the phase is a charge phase (the CHARGE letter may show)
  int32_t chargeLetter = 65;
  int32_t counterLetter = 65;
};

class FifthBoss : public BossBase {
 public:
  LUME_POOLED_IN(FifthBossList)

  // On the form's template record `record` (worked on in place; null builds a
  // bare boss that runs nothing), form `form` 0..3. Forms 1 to 3 start in
  // enemy phase 0 with their defences raised until the named attack.
  explicit FifthBoss(Enemy* record = nullptr, int form = 0);

  // One frame: the trail, the form script of the enemy phase, the clock.
  // Always 1.
  int Step();
  // Once a form: the cut-in, its sound, voice 1, 2 or 3 by form, the clock
  // started and the defences back.
  void BeginNamedAttack();
  // Emitters 0 to 3 of the current phase, as the knight fires them.
  void FireFourEmitters();

  // ---- The attacks of emitter 4 (fifth_boss_attacks.cpp) ----
  void PlaceMissileTargets();
  void LaunchMissiles();
  void SetUpLaserWalls();
  void SetUpLaserDiagonals();
  void SetUpLaserFans();
  void SetUpAimedRows();
  void SetUpBorderRun();
  void FireLaserRows();
  void FireLaserFans();
  void FireBorderRun();
  void ChooseNextPattern();

  // ---- The picture (fifth_boss_draw.cpp) ----
  // The state the picture moves on: the animation, blink, aura, letters with
  // the charge sound, the eclipse's size and fade and its end. Once per
  // update in which the gameplay frame ran.
  void StepDrawState();
  // The boss: trail, body and overlays, or in the eclipse form the silhouette
  // through the small render target and the fading body.
  void DrawTrail(platform::gfx::Device* device, RenderResources* resources);
  void DrawEclipse(platform::gfx::Device* device, RenderResources* resources, platform::gfx::Texture* body);

  // The eclipse opens: size 15, closing, the eclipse form.
  void OpenEclipse();

  int32_t animFrame = 0;
  int32_t eclipseForm = 0;  // 1 in the eclipse form, where a cross hit counters the boss
  int32_t bitSide = 1;
  float volleyAngles[8] = {};
  QuadStore trailQuads[kFifthBossTrail];  // entry 0 the newest
  int32_t atRight = 0;
  int32_t targetVolleyFrame = 0;
  int32_t targetVolleyShots = 0;
  int32_t patternOrient = 0;
  int32_t patternReverse = 0;
  int32_t patternAllAtOnce = 0;
  int32_t patternCount = 0;
  float stepA[2] = {};
  float stepB[2] = {};
  float eclipseSize = 15.0f;
  int32_t eclipseClosing = 0;
  FifthBossPicture shown;

 private:
  // Sources A and B of a two-row pattern with their laser counts.
  struct LaserSources {
    BulletSlot& a;
    BulletSlot& b;
    int nA;
    int nB;
  };
  // The sources of the pattern being set up; none without a record, and none
  // (the pattern stopped) when either source has no lasers.
  std::optional<LaserSources> TwoLaserSources();
  void FormZero(int p, int pf, int e);
  void FormOne(int p, int pf, int e);
  void FormTwo(int p, int pf, int e);
  void FormThree(int p, int pf, int e);
  void SpawnBits();
  // Slots s and s + 1 of the emitters due this frame swap classes 0 and 4.
  void ToggleClasses(int p, int pf);
  // Speed and acceleration 0, the motion's start here.
  void Halt(int p);
  // A laser from slot `slot` of the current phase at its origin plus (dx, dy).
  void FireLaser(int slot, float dx, float dy, float heading, bool useHeading);
  // The missile barrage's first frame of a phase.
  void StartBarrage(int p);
};

// The drawn-state step of every boss of FifthBossList.
void StepFifthBossDrawStates();

// The border chain round the corner: the run (orientation, reverse) that follows the one that ended.
struct BorderTurn {
  int8_t orient;
  int8_t reverse;
};
BorderTurn NextBorderRun(int orient, int reverse);
