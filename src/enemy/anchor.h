// The anchors of stage 3, children of type 7 (kind 0) and type 8 (kind 1).
// Both move by their record's phases. A kind-0 anchor drifting off screen in
// phase 0 is gone; the first kind-0 anchor to reach phase 2 pulls every
// anchor into phase 2 where it stands and runs the release: the stage's
// chain bullets change into their second stage and the third boss's chain
// volley stops. A kind-1 anchor re-enters from the screen edge nearest the
// heroine, aimed at her, a number of times by difficulty, and keeps where it
// re-entered for the chain bullets of its fan index; once enough kind-1
// anchors are spent the release runs and the group goes.
#pragma once

#include <cstdint>

#include "enemy/enemy_task.h"
#include "render/quad.h"

constexpr int kAnchorReentrySlots = 3;

class Anchor : public EnemyTask {
 public:
  LUME_POOLED_IN(AnchorList)
  // On `record` (a pool copy of the child template): kind 0 or 1, the fan
  // index that chain bullets find it by; the angle offset in degrees.
  Anchor(int kind, Enemy* record, float angleOffset = 0.0f, int fanIndex = 0);
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  // After the list's update: what the kinds do of their own; 0 when the
  // anchor is to go (its record is then free).
  int Step();
  // The release: every chain bullet changes into its second stage; the third
  // boss, if any, restarts its animation and stops its first slot's volley.
  static void ReleaseBullets();

  float heading = 0.0f;  // tenths: the sprite's angle, from its last move
  int32_t finished = 0;  // kind 1: spent, no re-entries left when it last left the screen
  int32_t doomed = 0;    // kind 1: goes at its next step off screen
  int32_t reentriesLeft = 0;
  int32_t released = 0;  // kind 0: has run the phase-2 release
  float glowPulse = 0.0f;  // the phase-2 glow's extra radius, 0..14
  float glowRed = 0.5f;
  float glowGreen = 0.5f;
  float glowBlue = 0.5f;
  float glowAlpha = 0.5f;
  int32_t kind = 0;
  int32_t fanIndex = 0;
  QuadPoint reentryPoints[kAnchorReentrySlots] = {};  // a re-entry with n left is kept in slot 3 - n

 private:
  int StepKindZero();
  int StepKindOne();
  int Remove();
};

// Where a kind-1 anchor re-enters for the heroine at (px, py): just outside
// the screen edge nearest her, the sprite's half sizes beyond it.
QuadPoint AnchorReentryPoint(float px, float py, float halfWidth, float halfHeight);
// Re-entries a kind-1 anchor makes by Difficulty (Page's outside 1..4).
int AnchorReentries(int difficulty);
