// The heroine's game object, the one PlayerTask of PlayerTaskList, made by
// stage set-up. Its Update is the control step of the ship (entry drift,
// buttons, turning, firing, the cross attack, the Ars Magna trigger, the
// gauges, movement, clamping and the hit geometry); its Collide runs the hit
// tests, the wall push-out, the cross attack's frame and the item pickup; its
// Draw draws the ship. UpdatePlayerLifeState turns what the hit tests leave
// into stun, spirit guard, invincibility and death.
//
// Everything the ship's draw once advanced as it drew (animation counters,
// the fall of the downed ship, the sword's turn, the aura's pulse, the spirit
// guard's count) is stepped by StepDrawState, once per play update where the
// draw follows (stage/drawn_state_steps.h); Draw itself only reads.
#pragma once

#include <cstdint>

#include "render/quad.h"
#include "stage/task_lists.h"

class PlayerDate;

namespace platform::gfx {
class Texture;
}

// What the next draw of the ship shows, left by PlayerTask::StepDrawState.
struct PlayerLook {
  int stepped = 0;            // a state step has run since the task was made
  int downPicture = -1;       // the heroine is down: this HeroineDownTextures picture, not the body
  uint32_t bodyColour = 0xFFFFFFFFu;  // the tint of this frame as ARGB
  int aura = 0;               // an aura is drawn around the body
  float auraMargin = 0.0f;    // how far the aura quad reaches past the sprite quad
  uint32_t auraColour = 0;    // its first pass
  uint32_t auraGroupColour = 0;  // its additive passes
  int auraGroupPasses = 0;
  int swordFrame = -1;        // the sword's frame in this draw, -1 when none shows
  int guardPicture = -1;      // Lapis's spirit-guard flash: ArsMagnaTexturesE picture, -1 when none
};

class PlayerTask : public Move {
 public:
  LUME_POOLED_IN(PlayerTaskList)
  // `playerDate` null means ThePlayer.
  PlayerTask(float x = 0.0f, float y = 0.0f, PlayerDate* playerDate = nullptr);

  // One control step of the ship; always 1.
  int Update() override;
  // The hit tests, walls, the cross attack's frame and the pickup; always 1.
  int Collide() override;
  // The ship as StepDrawState left it; a heroine outside 1..3 draws nothing.
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  // One volley of main shots, the muzzle spark, the cooldown and the shot sound.
  void Fire();
  // The state the draw of this frame advances (see the file comment).
  void StepDrawState();

  PlayerDate* playerDate;
  int32_t shotCooldown = 0;  // a volley needs 0
  int32_t turnCooldown = 0;  // 15 after a turn; a turn needs 0
  int32_t crossLock = 0;     // 30 after a cross attack starts; firing needs 0
  int32_t shotHoldStep = 1;  // the way shotHoldFrames moves while a shot button is held
  platform::gfx::Texture* bodyTexture = nullptr;  // the body picture of this frame
  PlayerLook look;

 private:
  // Control-step pieces, in the order Update runs them.
  void ShiftTrail();
  void DriftIn();
  void StepShotHold(bool shotHeld);
  void DriveSubShots();
  void Turn();
  void StepTurning();
  void StepFiring();
  void StepCrossAttack();
  void StepArsMagnaTrigger();
  void MoveByDirections();
  void ClampToField();
  // State-step pieces: the sword at a cross start, the picture with the blink
  // and hit flash, the idle, turn and cross animations, the aura.
  void StartSword();
  void StepPicture(int step);
  void StepAnimation(int step);
  void StepAura();
};

// The life-state step of the gameplay frame (while PlayerActive is 1).
void UpdatePlayerLifeState();

// Builds the sprite quad (position +- 64), hit centre and hit box from the
// ship's position.
void RebuildShipGeometry(PlayerDate& player);
// The cross area of the running attack: Lapis's square of crossReach around
// the ship, else a wedge in front of it.
void BuildCrossArea(PlayerDate& player);

// Clears the once-per-attack cross marks of the current stage's enemies.
void ResetCrossHitFlags();
