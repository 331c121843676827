// SixthBoss: the final boss of stage 6, one object a form. Form 0 opens the
// fight with charge passes from the screen edges and quadrant pillars; form 1
// strikes hexagons of pillars that leave small copies of the boss; form 2
// cloaks itself and strikes crosses and lines of pillars; form 3, built after
// the second warp, transforms and throws lances, bursts bullets into
// feathers, summons black holes and rings of pillars. Form 10 is a small copy
// that a spawning pillar leaves behind: it moves and fires by its record only.
//
// The record drives movement, the phase chain and the emitters (the record of
// forms 0 to 3 is the template itself, so what the scripts write stays until
// the stage file is read again); Step adds each form's script. The boss flow
// ends the forms (boss_flow.cpp).
//
// The scripts live in sixth_boss.cpp, the attack operations in
// sixth_boss_attacks.cpp, the picture and the state its animation moves (the
// poses' hand-overs, the charge start, the cloak's fade) in sixth_boss_draw.cpp.
#pragma once

#include <cstdint>

#include "boss/boss_base.h"
#include "render/quad.h"

struct RenderResources;
namespace platform::gfx {
class Device;
}

constexpr int kSixthBossCopyForm = 10;
constexpr int kSixthBossPoses = 13;
constexpr int kSixthBossTrail = 20;

// What the draw shows, as the drawn-state step left it.
struct SixthBossPicture {
  bool drawn = false;          // a pose above 12 draws nothing
  int8_t pose = 0;             // the pose and picture index of this frame
  int8_t picture = 0;
  bool afterImages = false;
  bool cloaked = false;        // drawn by the cloak
  float cloakShift = 10.0f;    // the refraction offset the cloak draws with
  bool blinkLit = false;
  bool auraShown = false;
  int8_t auraPicture = 0;
  int32_t chargeLetter = 65;   // above 64 none
  int32_t counterLetter = 65;
};

class SixthBoss : public BossBase {
 public:
  LUME_POOLED_IN(SixthBossList)

  // On `record` (null builds a bare boss that runs nothing), form 0..3 or 10.
  explicit SixthBoss(Enemy* record = nullptr, int form = 0);
  // A small copy gives its pool record back.
  ~SixthBoss() override;

  // One frame of the form's script; always 1.
  int Step();

  // The record's emitters as the forms take them, origins from the boss.
  void FireFormEmitters();
  // One bullet of the slot's class; class 7 is a Lance.
  void MakeBullet(const BulletSlot& fired, const BulletSlot& changed, float emitterAngle, int fanIndex) override;
  // The named attack of forms 1 to 3, once: the cut-in, its sound and voice, the defences back.
  void BeginNamedAttack();

  // The attacks (sixth_boss_attacks.cpp).
  void RainDebris();
  void PillarsByQuadrant(int flag);
  void PillarHexagon();
  void PillarCross(int flag);
  void PillarRings();
  void ChooseLancePattern(int ringFlag);
  void FireLances();
  void ScatterFeathers();
  void SummonBlackHoles();

  // The animation and cloak state the draw moves (sixth_boss_draw.cpp), once
  // per update in which the gameplay frame ran.
  void StepDrawState();
  void DrawTrail(platform::gfx::Device* device, RenderResources* resources);

  void SetPose(int p) {
    pose = p;
    poseFrame = 0;
  }
  // Whether this is a form the flow, the life bar and the stage read (not a small copy).
  bool MainForm() const { return bossPhase != kSixthBossCopyForm; }

  int32_t poseFrame = 0;
  QuadStore trailQuads[kSixthBossTrail];  // entry 0 the newest draw quad
  int32_t pose = 0;
  int32_t debrisClock = 0;
  int32_t passesLeft = 0;
  float cloakShift = 10.0f;
  int32_t cloaking = 0;
  int32_t cloakDraw = 0;
  int32_t lineToggle = 0;
  int32_t warpArrived = 0;
  int32_t lancesAtOnce = 0;
  int32_t lanceDirection = 0;
  int32_t lancePattern = 0;
  int32_t lancesLeft = 0;
  float lanceRingAngle = 0;
  float savedLanceSpeeds[4] = {};
  float ringCount = 0;
  float savedStopDistance = 0;
  SixthBossPicture shown;

 private:
  void FormZero();
  void FormOne();
  void FormTwo();
  void FormThree();
  void Relocate();
  void StationSetUp();
  bool LeavingTestA() const;
  bool LeavingTestB() const;
  void CountTime();
  // Slot 8 of the current phase is due this frame.
  bool StrikeDue();
  // The spawn point of the next lance one step on by the pattern.
  void NextLanceSpawn();
  void DrawCloaked(platform::gfx::Device* device, RenderResources* resources);
};

// The drawn-state step of every SixthBoss.
void StepSixthBossDrawStates();

// Where a relocated charge of form 0 comes in: the screen edge nearest the
// heroine at (px, py), ties to the top or bottom edge.
enum class SixthBossEdge : uint8_t { kTop, kBottom, kLeft, kRight };
SixthBossEdge NearestEdge(float px, float py);

// Boss voice first + (EffectRandom mod the range) at `priority`; the number is
// drawn even when the request is not written. The half-the-time form draws one
// number first and asks only when it is odd.
void RequestSixthBossVoice(int first, int last, int priority);
void RequestSixthBossVoiceHalfTheTime(int first, int last, int priority);

// The first object of `list` that is not a small copy of the sixth boss;
// null for a missing or empty list.
Task* FirstBossForm(const TaskList* list);

