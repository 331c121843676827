// The feathers of the last boss's fight: each sinks while it swings like a
// pendulum on an arc of a circle, turning slowly, drawn additively. The boss
// scatters them and a lance the cross breaks leaves them along its outline;
// the cross blows them away from the heroine, a black hole drags them in,
// and one that touches the heroine hurts her and is gone.
//
// Every random number here comes from GameRandom in a fixed order (one for the
// size, seven for each new swing, one at each turn): replays rely on it.
#pragma once

#include <cstdint>

#include "enemy/enemy_bullet.h"

class Feather : public EnemyBullet {
 public:
  LUME_POOLED_IN(FeatherList)
  // At (x, y), swinging at `swingSpeed` tenths of a degree a frame and
  // sinking `fallSpeed` px a frame; the makers pass 3 and 0.2.
  Feather(float x, float y, float swingSpeed, float fallSpeed);

  // One frame of the swing or the blow; 0 once it left x -50..689 or fell below y 529.
  int Update() override;
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  // A new swing from where the feather is: side, limits, radius and spin drawn anew.
  void StartSway();
  // Sends the feather away from the heroine, faster and longer the nearer she is.
  void BlowAway();

  int8_t blown = 0;
  int32_t blowFrames = 0;
  float blowDirX = 0.0f;  // from the heroine to the feather at the blow; 0 when they coincide
  float blowDirY = 0.0f;
  float blowSpeed = 0.0f;
  int32_t halfDiagonal = 0;  // corner distance of the turned sprite square
  int32_t mirrored = 0;
  float swingLimit = 0.0f;  // tenths: where the current swing turns back
  float swingSpeed = 0.0f;  // tenths a frame, signed
  float fallSpeed = 0.0f;
  float baseX = 0.0f;  // the position at the start of the current swing
  float baseY = 0.0f;
  float attack = 0.0f;
  float swingStart = 0.0f;  // tenths
  float swingRadius = 0.0f;
  float spin = 0.0f;  // sprite angle, tenths
  float spinStep = 0.0f;
  int32_t crossHitDone = 0;  // the running cross attack has blown it; cleared at every attack start
};

// The damage of a feather by Difficulty (1 Page .. 4 King; Page's outside).
float FeatherAttack(int difficulty);
