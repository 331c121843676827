/*
 * Runs an enemy that moves by phases and swings a sword on a timer of its own. Step moves the
 * knight first through Advance, then places the sword from the new position, and last checks
 * whether the next swing is due. swingFrame ties the parts together: divided by five it picks the
 * body picture, the sword picture and the sword's hit shape, so Step and Draw agree.
 */
#include "enemy/knight.h"

#include "assets/texture_slots.h"
#include "enemy/charge_marks.h"
#include "enemy/enemy_draw.h"
#include "enemy/enemy_escape.h"
#include "enemy/enemy_motion.h"
#include "player/player_record.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"

namespace {
constexpr int kSwordSlot = 8;
constexpr int kKnightEmitters = 4;
constexpr int kKnightHoming = 10;
constexpr int kFramesEach = 5;
constexpr int kBlinkStrips = 4;
constexpr float kAuraInset = 100.0f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

constexpr int kBodyPictures[8] = {0, 1, 2, 3, 3, 3, 3, 3};
// A shape number is both an index into SpecialEnemyTextures and, less 4, a row of kSwordOffsets.
// The three leading -1 entries leave the first 15 frames of a swing without a sword.
constexpr int kSwordShapes[8] = {-1, -1, -1, 4, 5, 6, 7, 8};
// The sword's four points by shape 4 to 8, for a knight facing left.
constexpr QuadPoint kSwordOffsets[5][4] = {
    {{60, 0}, {117, -32}, {117, 32}, {60, 0}},     {{-20, 0}, {108, -32}, {108, 32}, {-20, 0}},
    {{-104, 0}, {100, -32}, {100, 32}, {-104, 0}}, {{-106, 0}, {-8, -16}, {-8, 16}, {-106, 0}},
    {{-116, 0}, {-14, -4}, {-14, 4}, {-116, 0}},
};
}  // namespace

int KnightBodyPicture(int n) { return n >= 0 && n < 8 ? kBodyPictures[n] : 0; }
int KnightSwordShape(int n) { return n >= 0 && n < 8 ? kSwordShapes[n] : -1; }

Knight::Knight(Enemy* knightRecord) : EnemyTask(KnightList, knightRecord, 0.0f) {
  drawHalfWidth = 128.0f;
  drawHalfHeight = 64.0f;
  hitHalfWidth = 35.0f;
  hitHalfHeight = 58.0f;
  classMode = 1;
  spriteRadius = 0.0f;
  hitRadius = 0.0f;
  hitHalfAngle = 0.0f;
}

int Knight::Step() {
  if (record == nullptr) return 1;
  CheckPhaseChange();
  // The result is only kept here; the swing and its timer still run on the step that ends the
  // knight.
  const int result = Advance();
  if (swinging != 0) {
    if (Paused == 0) swingFrame += ClockStep;
    if (swingFrame == kKnightSwingFrames) {
      swinging = 0;
      swordLive = 0;
      swingFrame = 0;
      for (QuadPoint& p : swordPoints.points) p = {0.0f, 0.0f};
    }
    const float side = facing == 1 ? -kKnightSwordReach : kKnightSwordReach;
    for (int i = 0; i < 4; ++i) {
      effectPoints.points[i] = {drawQuad.points[i].x + side, drawQuad.points[i].y - kKnightSwordRise};
    }
    const int shape = KnightSwordShape(swingFrame / kFramesEach);
    if (shape >= 0) {
      swordLive = 1;
      for (int i = 0; i < 4; ++i) {
        const QuadPoint d = kSwordOffsets[shape - 4][i];
        // Facing right negates both offsets, a half turn instead of a mirror image. It covers the
        // mirrored area because every shape is symmetric above and below its axis.
        swordPoints.points[i] = facing == 1 ? QuadPoint{x - kKnightSwordReach + d.x, y - kKnightSwordRise + d.y}
                                            : QuadPoint{x + kKnightSwordReach - d.x, y - kKnightSwordRise - d.y};
      }
    }
  }
  BulletSlot& timer = Slot(kSwordSlot);
  if (timer.fireFrame == phaseFrame) {
    swinging = 1;
    RequestStageStrikeSound();
    // Moving the frame on stops a second start while the phase clock stands still: 60 with an
    // interval of 120 next matches at 180.
    timer.fireFrame += timer.volleyInterval;
  }
  return result;
}

int Knight::Advance() {
  HomingStep(kKnightHoming);
  SpeedLimitStep();
  MoveComponent(0, offset1X, offset1Y, progress1);
  MoveComponent(1, offset2X, offset2Y, progress2);
  UpdatePosition();
  // The stop distance holds anywhere on the field, at any distance above 0.
  const EnemyPhase& ph = CurrentPhase();
  // Comparing squares avoids a root: a stop distance of 100 triggers below 10000.
  if (ph.stopDistance > 0.0f && SquaredDistanceToHeroine(x, y) < ph.stopDistance * ph.stopDistance) {
    ChangePhase(false);
  }
  RoundTripStep();
  ZigzagStep();
  const QuadPoint* c = drawQuad.points;
  // The whole sprite has to be 100 px outside the 640 by 480 screen; with a half-width of 128,
  // that means x at 867 or beyond on the right.
  if (c[0].x >= 739.0f || c[1].x <= -100.0f || c[0].y >= 579.0f || c[2].y <= -100.0f) {
    ClearTerminatorFlag();
    record->inUse = 0;
    return 0;
  }
  FireEmitters(*this, true);
  // Fetched again because the stop distance may have changed the phase since ph was taken.
  const EnemyPhase& now = CurrentPhase();
  if (now.childDelay != 0 && now.childCount != 0) SpawnChildren();
  StepPhaseClock();
  return 1;
}

void Knight::UpdatePosition() {
  trail[0][0] = x;
  trail[0][1] = y;
  // The place is rebuilt from the start point every step, so a change to x alone is lost;
  // RestartAfterPush therefore rewrites startX and startY.
  x = offset1X + record->startX + offset2X;
  y = offset1Y + record->startY + offset2Y;
  // A swing keeps the side it began on.
  if (swinging == 0) facing = ThePlayer.hitCentre->x <= x ? 1 : 0;
  SetCentredCorners(drawQuad.Get(), x, y, drawHalfWidth, drawHalfHeight);
  hitCentre = QuadPoint{x, y};
  SetCentredCorners(hitQuad.Get(), x, y, hitHalfWidth, hitHalfHeight);
}

void Knight::FireEmitters(EnemyTask& firer, bool absolute) { firer.FireEmitterRange(absolute, kKnightEmitters); }

void Knight::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  if (record == nullptr) return;
  EnemyPainter painter(device, quadBuffer);
  const int n = swingFrame / kFramesEach;
  platform::gfx::Texture* body = SpecialEnemyTextures[KnightBodyPicture(n)];
  painter.Quad(body, drawQuad.Get(), static_cast<uint32_t>(record->colour), facing);
  DrawSharedEnemyEffects(*this, painter, body, kBlinkStrips, false, true, kAuraInset);
  const int shape = KnightSwordShape(n);
  if (swinging != 0 && shape >= 0) {
    painter.Additive();
    painter.Quad(SpecialEnemyTextures[shape], effectPoints.Get(), kWhite, facing);
    // Ends the additive mode set for the sword, so that it does not carry over to later quads.
    painter.Normal();
  }
}
