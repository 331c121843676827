// The objects of the heroines' Ars Magna attacks, made by the launch (the
// black sphere, the dark spiral) and by the running Ars Magna's sequence (the
// meteors, the spirits):
//
// - ArsMagnaMeteor and CircleEffect: Lapis's correct rain of 20 meteors, each
//   leaving rings as it falls and counting one blast when it lands
//   (ars_magna_meteor.cpp).
// - ArsMagnaBlack and ArsMagnaMiniBlack: Veskara's correct black sphere, whose
//   wave hits what it reaches in its first 30 frames and which throws up to
//   about sixteen small spheres that fly out, hover and burst
//   (ars_magna_black.cpp).
// - ArsMagnaDSpiral: Thorez's dark spiral around the ship, grinding what it
//   reaches every 5 frames for 80 frames (ars_magna_spiral.cpp).
// - ArsMagnaSpilit: Lapis's reverse spirits, up to four, each strengthening
//   one parameter while it lives; every use makes them burst around the
//   heroine, and a use with all four sends them to an attack orbit from which
//   they fire spirit shots (SpilitBullet, player_shot.h) until they are
//   released (ars_magna_spirit.cpp).
//
// A burst of a meteor or a small sphere counts in ArsMagnaBlastCount: the
// frame's damage passes then hit every enemy of the stage once. The hit
// helpers of the sphere, the spiral and the spirits are called by those
// passes (stage/ars_magna_state.h) on every list of the stage. Everything
// that changes, changes in Update or in the spirits' colour step; the draws
// only draw.
#pragma once

#include <cstdint>

#include "render/quad.h"
#include "stage/task_lists.h"

class EnemyTask;
class PlayerDate;

class ArsMagnaMeteor : public Move {
 public:
  LUME_POOLED_IN(ArsMagnaMeteorList)
  // From (x0, y0) towards (x1, y1) in `flight` frames.
  ArsMagnaMeteor(float x0 = 0, float y0 = 0, float x1 = 0, float y1 = 0, int flight = 20);
  // Flight (flightFrames + 1 moves), the landing's blast count and sound, 69
  // blast frames; 0 in the update after them.
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int32_t frameCount = 0;
  int32_t imageFrame = 0;  // 0..14 in flight, 0..69 in the blast
  int32_t imageStep = 1;
  int32_t flightFrames = 20;
  QuadStore quad;  // 256 x 256 around the centre
  float targetX = 0;
  float targetY = 0;
  float stepX = 0;
  float stepY = 0;
};

// The expanding ring a falling meteor leaves every 5 frames.
class CircleEffect : public Move {
 public:
  LUME_POOLED_IN(CircleEffectList)
  CircleEffect(float x = 0, float y = 0, float kind = 1, float size = 25.6f);
  // Grows by 5 and fades; 0 after 20 updates.
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  QuadStore quad;
  float kind;  // kept, not read (meteors pass 1)
  float radius;
  float fadeStep = 0.05f;
  float growth = 5.0f;
  int32_t frameCount = 0;
  float glowColour[4] = {1, 1, 1, 1};
  float baseColour[4] = {0.5f, 0.5f, 0.5f, 0.5f};
};

class ArsMagnaBlack : public Move {
 public:
  LUME_POOLED_IN(ArsMagnaBlackList)
  // At (x, y); the four quarters' first spawn intervals from GameRandom.
  ArsMagnaBlack(float x = 319.5f, float y = 239.5f, float power = 0);
  // Phases 1 wave (30 frames), 2 spreading (56), 3 fading (120), 4 waiting
  // for the small spheres; 0 once none is left (the Ars Magna then ends).
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  // The wave's hits (phase 1 only): each enemy in reach off cooldown, cooldown 60.
  static void HitEnemyList(ArsMagnaBlack* sphere, TaskList* list);
  static void HitBossList(ArsMagnaBlack* sphere, TaskList* list);
  // Every bullet the wave reaches becomes a point item.
  static void EraseBullets(ArsMagnaBlack* sphere, TaskList* list);
  // 0 when the enemy is in the wave's reach (phase 1 only), else 1.
  static int IsOutOfReach(const EnemyTask& enemy, const ArsMagnaBlack& sphere);

  QuadStore coreQuad;
  QuadStore ringQuad;
  QuadStore reachQuad;
  float coreRadius = 0;
  float ringRadius = 0;
  float power;
  int32_t phase = 1;
  int32_t frameCount = 0;
  int32_t spawnInterval[4] = {};
  int32_t spawnCounter[4] = {};
  int32_t spawned = 0;
  int32_t imageFrame = 0;
  float coreGlow[4] = {1, 1, 1, 0.5f};
  float coreBase[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  float ringGlow[4] = {1, 1, 1, 0.5f};
  float ringBase[4] = {0.5f, 0.5f, 0.5f, 0.5f};

 private:
  void SpawnSmallSpheres();
};

class ArsMagnaMiniBlack : public Move {
 public:
  LUME_POOLED_IN(ArsMagnaMiniBlackList)
  // From (x, y) towards (tx, ty) at a speed drawn from GameRandom.
  ArsMagnaMiniBlack(float x = 0, float y = 0, float tx = 0, float ty = 0);
  // Flight until the target is passed on both axes, 30 frames of hover, the
  // burst (one blast counted), 41 frames of blast; 0 after them.
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  QuadStore quad;
  float size = 0;  // half diagonal of the turned square
  float targetX;
  float targetY;
  float speedX = 0;
  float speedY = 0;
  float turnStep = 100;
  float turnAngle = 0;
  int32_t pulse = 0;
  int32_t pulseStep = 1;
  int32_t phase = 1;  // 1 flight, 2 hover, 3 blast
  int32_t frameCount = 0;
  float glowColour[4] = {1, 1, 1, 0.5f};
  float baseColour[4] = {0.5f, 0.5f, 0.5f, 0.5f};
};

class ArsMagnaDSpiral : public Move {
 public:
  LUME_POOLED_IN(ArsMagnaDSpiralList)
  // Around the ship.
  explicit ArsMagnaDSpiral(float power = 0);
  // Follows the ship: 33 frames growing, 80 grinding, 20 fading; 0 after them.
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  // The grinding's hits (phase 2 only), cooldown 5.
  static void HitEnemyList(ArsMagnaDSpiral* spiral, TaskList* list);
  static void HitBossList(ArsMagnaDSpiral* spiral, TaskList* list);
  static void EraseBullets(ArsMagnaDSpiral* spiral, TaskList* list);
  // The fourth boss's formation: the first caught bullet while the boss
  // steers one (its phase 2 or 3) ends the formation and clears the list.
  static void EraseFourthBossBullets(ArsMagnaDSpiral* spiral, TaskList* list);
  // 0 in reach, 1 otherwise; no phase test.
  static int IsOutOfReach(const EnemyTask& enemy, const ArsMagnaDSpiral& spiral);

  QuadStore spiralQuad;
  QuadStore reachQuad;
  float turnStep = 200;
  float radius = 0;
  float reach = 0;
  float turnAngle = 0;
  float power;
  int32_t phase = 1;  // 1 growing, 2 grinding, 3 fading
  int32_t frameCount = 0;
  float colour[4] = {1, 1, 1, 0};
};

// The states of a spirit.
enum SpiritState : int32_t {
  kSpiritBurst = 1,     // the summoning burst around the heroine (hits)
  kSpiritOrbit = 2,     // circling her at 64 px
  kSpiritSettle = 3,    // settling to its station after a burst
  kSpiritRunOut = 4,    // running out from its station for a new burst
  kSpiritReleased = 5,  // leaving: deleted after 20 frames
  kSpiritMoveOut = 6,   // moving out to the attack orbit (marked)
  kSpiritAttack = 7,    // circling at 128 px, firing with the main shot
};

class ArsMagnaSpilit : public Move {
 public:
  LUME_POOLED_IN(ArsMagnaSpilitList)
  static constexpr int kTrailLength = 20;
  // The kind's buff applied, its colours, then a burst at the ship.
  ArsMagnaSpilit(int kind = 1, float power = 0);
  // Takes the kind's buff back.
  ~ArsMagnaSpilit() override;
  // The state machine; 0 when a released spirit has left.
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;
  // A new summoning burst from the kind's start angle.
  void Reset();
  // The colour changes of one frame of the spirit's picture (the state step).
  void StepColours();

  // The burst's hits (state 1 only), cooldown 5.
  static void HitEnemyList(ArsMagnaSpilit* spirit, TaskList* list);
  static void HitBossList(ArsMagnaSpilit* spirit, TaskList* list);
  static void EraseBullets(ArsMagnaSpilit* spirit, TaskList* list);
  static void EraseFourthBossBullets(ArsMagnaSpilit* spirit, TaskList* list);
  // 0 in reach, 1 otherwise.
  static int IsOutOfReach(const EnemyTask& enemy, const ArsMagnaSpilit& spirit);

  QuadStore spriteQuad;
  QuadStore burstQuad;
  QuadStore trail[kTrailLength];  // the sprite squares of the last frames, newest first
  float orbitAngle = 0;
  float orbitRadius = 96;
  float spinAngle = 0;
  float power;
  int32_t state = kSpiritBurst;
  int32_t stateFrame = 0;
  int32_t kind;
  float glowColour[4] = {};
  float baseColour[4] = {};
  float guardColour[4] = {};
  int32_t releaseMark = 0;  // the spirit goes when the running Ars Magna ends

 private:
  void Orbit(float step);
  void Station(float distance);
  void Square(float halfDiagonal);
};

// The spirit kinds' colours (r, g, b of the glow; the base under it), kind 1..4.
const float* SpiritGlowColour(int kind);
const float* SpiritBaseColour(int kind);

// Lapis's reverse Ars Magna each running frame: in its first frame a new
// spirit (four present: all marked instead); on its last the marked spirits released.
void StepSpirits();
// Every spirit's colour step, once per play update where the draw follows.
void StepSpiritColours();
// Every spirit of ArsMagnaSpilitList into its released state, the count to 0.
void ReleaseAllSpirits();
// True when ArsMagnaSpilitList holds spirits and every one is released:
// none is left to run out for a new burst.
bool OnlyReleasedSpirits();
// The speed buffs of the living spirits on speeds just rebuilt from the
// heroine's move speeds (a new stage's restart), so a spirit that lives on
// into the stage takes back only what it gave.
void ApplySpiritSpeedBuffs(PlayerDate& player);

// Lapis's correct Ars Magna each running frame: the four meteor spawners.
void RunMeteorSpawners();
// One meteor when any are left: six GameRandom draws (also with a full
// list), one meteor fewer left and the spawner's timer set; true when one was counted.
bool SpawnArsMagnaMeteor(float x0, float y0, float x1, float y1, int32_t* timer);
