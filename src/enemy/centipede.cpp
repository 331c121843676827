/*
 * Moves, drags, collides and draws the centipede, a chain of segments that share an id and stand
 * one after another in CentipedeList, head first. The head's Step does the work for all: it steers
 * and moves itself, then drags each body segment behind the one before it, using the headings that
 * one had a few steps ago. Body segments return from Step at once. The walks stop at the first
 * segment with another id, so the order in which MakeCentipede creates the segments must be kept.
 * When no body segment is left inside a wide box, the head removes the whole chain.
 */
#include "enemy/centipede.h"

#include <algorithm>
#include <cmath>

#include "assets/texture_slots.h"
#include "enemy/enemy_angles.h"
#include "enemy/enemy_draw.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_types.h"
#include "math/geometry.h"
#include "math/random.h"
#include "player/player_record.h"
#include "stage/markers.h"
#include "stage/stage_state.h"

// The id the next segments take; MakeCentipede raises it after the last segment of a chain.
int32_t CentipedeIdCounter = 0;

namespace {
constexpr int kLastLag = kCentipedeHistory - 1;
constexpr float kSpacingPerSize = 20.0f;
constexpr float kDrawHalfPerSize = 64.0f;
constexpr float kHitHalfPerSize = 30.0f;
constexpr int kHomingSteps = 20;
constexpr int kCircleLead = 114;
constexpr int kSecondTemplate = 19;  // StageEnemyCount - 19, record 501 of the edit table
constexpr int kSecondEditTemplate = 501;
constexpr QuadPoint kCorners[4] = {{590.0f, 50.0f}, {590.0f, 430.0f}, {50.0f, 50.0f}, {50.0f, 430.0f}};
// The box a body segment must leave for the centipede to go.
constexpr float kBoxRight = 839.0f, kBoxLeft = -200.0f, kBoxBottom = 679.0f, kBoxTop = -200.0f;

float WrapHeading(float degrees) { return WrapDegrees(degrees); }

float DegreesOf(float y, float x) { return std::atan2(y, x) * kEnemyDegreesPerRadian; }

// Writing the newest value before moving the rest leaves it in entries 0 and 1 alike. Shifting in
// 10, 20 and 30 gives 30, 30, 20, 10, so from entry 1 on, entry k is the heading of k - 1 calls
// ago.
void Shift(float (&history)[kCentipedeHistory], float newest) {
  history[0] = newest;
  for (int k = kCentipedeHistory - 1; k >= 1; --k) history[k] = history[k - 1];
}

// The heading toward `target` (a direction, or a point seen from (x, y)) in
// degrees 0..360; false when there is none (a zero direction, the point itself).
bool HeadingToward(bool direction, float tx, float ty, float x, float y, float& degrees, float& vx, float& vy) {
  vx = direction ? tx : tx - x;
  vy = direction ? ty : ty - y;
  const float length = std::sqrt(vx * vx + vy * vy);
  // `degrees` is left untouched here, and both callers rely on it: they pass in the heading to be
  // kept when there is nothing to steer by.
  if (length == 0.0f || !std::isfinite(length)) return false;
  vx /= length;
  vy /= length;
  degrees = WrapHeading(DegreesOf(vy, vx));
  return true;
}

// For an upright quad, corner 0 gives the left and top edges, corner 1 the right edge and corner 2
// the bottom edge. A segment counts as inside until its whole sprite is past one side, 200 px
// beyond a 640 x 480 screen.
bool InsideBox(const EnemyTask& segment) {
  const QuadPoint* c = segment.drawQuad.points;
  return c[0].x <= kBoxRight && c[1].x >= kBoxLeft && c[0].y <= kBoxBottom && c[2].y >= kBoxTop;
}
}  // namespace

// The number of steps a follower needs to cover the gap, used as an index into a heading history.
// Spacing 20 at speed 3 gives 6. A speed that is zero, negative or not a number takes the oldest
// entry, and the result stays within the array.
int CentipedeLag(float spacing, float speed) {
  if (!(speed > 0.0f)) return kLastLag;
  const float steps = spacing / speed;
  if (!std::isfinite(steps) || steps >= static_cast<float>(kLastLag)) return kLastLag;
  return std::max(0, TruncToInt(steps));
}

Centipede::Centipede(Enemy* segmentRecord, int index) : EnemyTask(CentipedeList, segmentRecord), segmentIndex(index) {
  const float s = record != nullptr ? record->size : 1.0f;
  drawHalfWidth = kDrawHalfPerSize * s;
  drawHalfHeight = kDrawHalfPerSize * s;
  hitHalfWidth = kHitHalfPerSize * s;
  hitHalfHeight = kHitHalfPerSize * s;
  centipedeId = CentipedeIdCounter;
  classMode = 1;
  spacing = kSpacingPerSize * s;
  spriteRadius = 0.0f;
  if (record == nullptr) return;
  if (segmentIndex == 0) {
    const EnemyPhase& ph = CurrentPhase();
    float tx = ThePlayer.position->x;
    float ty = ThePlayer.position->y;
    if (ph.targetMode == 0) {
      tx = ph.targetX;
      ty = ph.targetY;
    } else if (ph.targetMode == 1) {
      tx = aimX;
      ty = aimY;
    } else if (ph.targetMode == 3) {
      homingTimer -= 1;
    }
    float vx = 0.0f;
    float vy = 0.0f;
    HeadingToward(ph.targetMode == 1, tx, ty, x, y, heading, vx, vy);
    WaitForPartition(*this);
  }
  const Centipede& head = Head();
  const float turn = CurrentPhase().acceleration;
  for (int k = 0; k < kCentipedeHistory; ++k) {
    // Gives each segment a made-up past, so DragBody has headings to read from the first step.
    // With head heading 90, spacing 20 and turn 1, entry 5 of segment 2 is 90 + 40 + 5 = 135. Sums
    // past 360 are wrapped when DragBody reads them.
    headingHistory[k] = head.heading + spacing * static_cast<float>(segmentIndex) + turn * static_cast<float>(k);
  }
  phase = head.phase;
}

Centipede& Centipede::Head() { return static_cast<Centipede&>(CentipedeHead(*this)); }

// The first segment in list order with the same id, which is the head as long as it was made first
// and is still listed. If none is found the segment stands for itself. The argument must be a
// Centipede, since the cast is unchecked.
EnemyTask& CentipedeHead(EnemyTask& segment) {
  const int32_t id = static_cast<Centipede&>(segment).centipedeId;
  if (CentipedeList != nullptr) {
    for (Task* task = CentipedeList->First(); task != nullptr; task = CentipedeList->After(task)) {
      if (static_cast<Centipede*>(task)->centipedeId == id) return *static_cast<EnemyTask*>(task);
    }
  }
  return segment;
}

bool IsCentipedeBody(const EnemyTask& segment) { return static_cast<const Centipede&>(segment).segmentIndex >= 1; }

void Centipede::CheckPhaseChange() {
  if (!EnemyTask::CheckPhaseChange()) return;
  // The head goes on from where it stands (the change put the start point there).
  offset1X = 0.0f;
  offset1Y = 0.0f;
}

int Centipede::Step() {
  if (segmentIndex != 0 || record == nullptr) return 1;
  CheckPhaseChange();
  // The head must have moved before the body is dragged, and the body before its boxes are set
  // from the new places.
  AdvanceHead();
  DragBody();
  bool anyInside = false;
  int segments = 0;
  for (Task* task = CentipedeList->After(this); task != nullptr && segments < bodyCount;
       task = CentipedeList->After(task), ++segments) {
    auto& segment = *static_cast<Centipede*>(task);
    if (segment.centipedeId != centipedeId) break;
    SetCentredCorners(segment.drawQuad.Get(), segment.x, segment.y, segment.drawHalfWidth, segment.drawHalfHeight);
    segment.hitCentre = QuadPoint{segment.x, segment.y};
    SetCentredCorners(segment.hitQuad.Get(), segment.x, segment.y, segment.hitHalfWidth, segment.hitHalfHeight);
    anyInside = anyInside || InsideBox(segment);
  }
  // The head's own place is not tested. A chain with no body segments left therefore also goes
  // here.
  if (anyInside) return 1;
  TaskListCursor cursor(CentipedeList);
  while (cursor.HasNext()) {
    auto* segment = static_cast<Centipede*>(cursor.Advance());
    // The head is passed over because the caller is still running its Step; returning 0 below
    // reports its end instead.
    if (segment == this || segment->centipedeId != centipedeId || segment->segmentIndex == 0) continue;
    // The record has to be released before the segment that points to it is erased.
    if (segment->record != nullptr) segment->record->inUse = 0;
    cursor.EraseCurrent();
  }
  record->inUse = 0;
  return 0;
}

// Works from front to back, so each segment follows a leader already placed in this step. It takes
// the heading its leader had `lag` entries ago and stands `spacing` behind it along that heading:
// with heading 0 and spacing 20 it sits 20 px to the left.
void Centipede::DragBody() {
  Centipede* leader = this;
  int segments = 0;
  for (Task* task = CentipedeList->After(this); task != nullptr && segments < bodyCount;
       task = CentipedeList->After(task), ++segments) {
    auto& segment = *static_cast<Centipede*>(task);
    // The chain of another centipede begins: this one's body ends here.
    if (segment.centipedeId != centipedeId) break;
    const float speed = segment.record != nullptr ? segment.CurrentPhase().speed : 0.0f;
    const int lag = CentipedeLag(spacing, speed);
    segment.heading = WrapHeading(leader->headingHistory[lag]);
    segment.dirX = TableCos(segment.heading * 10.0f);
    segment.dirY = TableSin(segment.heading * 10.0f);
    Shift(segment.headingHistory, segment.heading);
    segment.x = leader->x - spacing * segment.dirX;
    segment.y = leader->y - spacing * segment.dirY;
    leader = &segment;
  }
}

void Centipede::AdvanceHead() {
  EnemyPhase& ph = CurrentPhase();
  // Stored before this step's turn, so the newest entry is the heading the last step ended with.
  Shift(headingHistory, heading);
  switch (ph.targetMode) {
    case 0:
      if (phaseFrame == 0) {
        targetX = ph.targetX;
        targetY = ph.targetY;
        targetIsDirection = 0;
      }
      break;
    case 1:
      if (phaseFrame == 0) {
        targetX = aimX;
        targetY = aimY;
        targetIsDirection = 1;
      }
      break;
    case 2:
      if (phaseFrame == 0) {
        targetX = ThePlayer.position->x;
        targetY = ThePlayer.position->y;
        targetIsDirection = 0;
      }
      break;
    case 3:
      // After each aim the timer runs from 20 down to 0, so the head aims again on every 21st step
      // and steers at the old point in between.
      if (homingTimer == 0) {
        targetX = ThePlayer.position->x;
        targetY = ThePlayer.position->y;
        homingTimer = kHomingSteps;
        targetIsDirection = 0;
      } else {
        homingTimer -= 1;
      }
      break;
    default: break;
  }
  float target = heading;
  float vx = 0.0f;
  float vy = 0.0f;
  // Standing on its target point the head has nothing to steer by and keeps its heading.
  const bool toward = HeadingToward(targetIsDirection == 1, targetX, targetY, x, y, target, vx, vy);
  const float rx = x - trail[0][0];
  const float ry = y - trail[0][1];
  // The turn rate is a size without direction; a negative one would leave the window tested below
  // empty. The change is written back to the phase.
  if (ph.acceleration < 0.0f) ph.acceleration = -ph.acceleration;
  const float turn = ph.acceleration;
  if (toward) {
    // A plain comparison that does not see across 0 and 360. With heading 359, target 1 and turn 3
    // it fails, and the choice below, which works on vectors, turns the head to 2; the next step
    // then snaps to 1.
    if (target - turn <= heading && heading <= target + turn) {
      heading = target;
    } else {
      // Which of straight on, a turn one way or the other points the last step most toward the target.
      const float c = TableCos(turn * 10.0f);
      const float s = TableSin(turn * 10.0f);
      const float ahead = vx * rx + vy * ry;
      const float plus = vx * (c * rx - s * ry) + vy * (s * rx + c * ry);
      const float minus = vx * (c * rx + s * ry) + vy * (c * ry - s * rx);
      // With a last step of (1, 0), a target direction of (0, 1) and a turn of 30 degrees, the
      // three values are 0, 0.5 and -0.5, so 30 is added. A target exactly behind makes both turns
      // equal, and the head goes straight on, as it does when it has not moved.
      if (plus > ahead && plus > minus) {
        heading += turn;
      } else if (minus > ahead && minus > plus) {
        heading -= turn;
      }
    }
  }
  heading = WrapHeading(heading);
  dirX = TableCos(heading * 10.0f);
  dirY = TableSin(heading * 10.0f);
  // Uses dirX and dirY, so the heading must be settled first; the emitters fire after the position
  // has been updated.
  MoveCrawl();
  UpdatePosition();
  FireEmitters(true);
  if (ph.childDelay != 0 && ph.childCount != 0) LetChildrenOut();
  if (ph.roundTrip > 0 && ph.roundTrip < phaseFrame) {
    // A head flying along a direction comes back by steering toward the opposite one, at its usual
    // turn rate. In the other modes the target stays and the crawl just starts afresh.
    if (ph.targetMode == 1) {
      targetIsDirection = 1;
      targetX = -targetX;
      targetY = -targetY;
    }
    RestartCrawl(ph.roundTrip);
  }
  if (ph.moveKind[0] == 3 && zigzagTimer <= phaseFrame) {
    FlipZigzag();
    RestartCrawl(phaseFrame);
  }
  StepPhaseClock();
}

void Centipede::MoveCrawl() {
  const EnemyPhase& ph = CurrentPhase();
  const float A = ph.moveA[0];
  const float B = ph.moveB[0];
  const float P = ph.moveP[0];
  const float V = ph.speed;
  const bool ccw = ph.counterClockwise[0] != 0;
  switch (ph.moveKind[0]) {
    case 0: {
      // A curve of the whole phase; the head's acceleration is its turn rate, not a speed change.
      const float phi = ReduceTurnsTruncated(V * phaseTime + P);
      progress1 = phi;
      if (ccw) {
        offset1X = A * (TableCos(P) - TableCos(phi)) * dirX;
        offset1Y = B * (TableSin(phi) - TableSin(P)) * dirY;
      } else {
        offset1X = A * (TableCos(phi) - TableCos(P)) * dirX;
        offset1Y = B * (TableSin(P) - TableSin(phi)) * dirY;
      }
      break;
    }
    case 1: {
      const float s = P + V;
      if (A == 0.0f && B == 0.0f) {
        progress1 = s;
        offset1X += s * dirX;
        offset1Y += s * dirY;
        break;
      }
      float w = 0.0f;
      if (ccw) {
        progress2 = s;
        const float old = progress1;
        progress1 = WrapTenths(old + A);
        // Adds the change of the sine since the last step, so along a steady heading the sideways
        // steps sum to the wave itself.
        w = B * (TableSin(progress1) - TableSin(old));
      } else {
        // The wave across the crawl, added as every other kind adds its step:
        // the head sways as it crawls on.
        progress1 = WrapTenths(A * phaseTime + 900.0f);
        // The 900 tenths start the cosine at 0, so the sway begins from the middle.
        w = B * TableCos(progress1);
      }
      // s runs along the heading and w across it: heading right with s = 2 and w = 1 adds (2, 1).
      offset1X += s * dirX - w * dirY;
      offset1Y += s * dirY + w * dirX;
      break;
    }
    case 3: {
      const float s = P + V;
      progress1 = s;
      offset1X += s * dirX;
      offset1Y += s * dirY;
      break;
    }
    default: break;
  }
  offset2X = 0.0f;
  offset2Y = 0.0f;
}

void Centipede::LetChildrenOut() {
  // The corner is chosen, and its circle shown, well before the countdown reaches 0, and is kept
  // in cornerX and cornerY for the burst. Without a template record there is no circle, but the
  // corner still holds.
  if (childCountdown == kCircleLead) {
    const QuadPoint corner = kCorners[GameRandom.Next() & 3u];
    cornerX = corner.x;
    cornerY = corner.y;
    if (const Enemy* shown = StageTemplateRecord(kSecondTemplate, kSecondEditTemplate)) {
      new magicCircle(cornerX, cornerY, shown->size, shown->type);
    }
  }
  if (childCountdown == 0) {
    // The burst comes out of the corner.
    const float keptX = x;
    const float keptY = y;
    // The head is lent to the corner just for this call; its own place must be back before
    // anything else reads it.
    x = cornerX;
    y = cornerY;
    SpawnChildren();
    x = keptX;
    y = keptY;
  } else {
    SpawnChildren();
  }
}

void Centipede::RestartCrawl(int changeRebase) {
  // Called before phaseFrame is cleared, because it needs the frame the crawl had reached.
  RestartMotion(phaseFrame, changeRebase);
  phaseFrame = 0;
  phaseTime = 0.0f;
  offset1X = 0.0f;
  offset1Y = 0.0f;
}

void Centipede::FlipZigzag() {
  if (CurrentPhase().moveKind[0] != 3) return;
  EnemyTask::FlipZigzag();
  // The head steers by its target: the new leg's direction becomes it.
  targetIsDirection = 1;
  targetX = aimX;
  targetY = aimY;
}

int Centipede::PushOutOfWall(EnemyTask* wall) {
  if (wall == nullptr || record == nullptr) return 1;
  const EnemyTask& q = *wall;
  const QuadPoint* c = q.hitQuad.points;
  if (!(c[0].x < 639.0f && c[1].x > 0.0f && c[1].y < 479.0f && c[2].y > 0.0f)) return 1;
  const float qx = q.hitCentre.x;
  const float qy = q.hitCentre.y;
  if (!(qx + q.hitHalfWidth >= x - hitHalfWidth && qx - q.hitHalfWidth <= x + hitHalfWidth &&
        y + hitHalfHeight >= qy - q.hitHalfHeight && qy + q.hitHalfHeight >= y - hitHalfHeight)) {
    return 1;
  }
  // The boxes may overlap at a corner while the centres are still too far apart; this round test
  // leaves such pairs alone.
  const float reach = q.hitHalfWidth + hitHalfWidth;
  if ((x - q.x) * (x - q.x) + (y - q.y) * (y - q.y) > reach * reach) return 1;
  const float dx = x - qx;
  const float dy = y - qy;
  const float px = reach * reach - dx * dx;
  const float reachY = q.hitHalfHeight + hitHalfHeight;
  const float py = reachY * reachY - dy * dy;
  // A body segment goes to the side its head is on, so it stays on the head's path.
  const Centipede& head = Head();
  const bool body = segmentIndex != 0;
  // The smaller value marks the axis with the shallower overlap, and the segment leaves along that
  // one. With both reaches 50, dx 40 and dy 10 give 900 against 2400, so x alone changes. Equal
  // values move it on both axes.
  if (px <= py) {
    const bool toLeft = body ? TruncToInt(q.x - head.x) >= 0 : dx <= 0.0f;
    x = toLeft ? c[0].x - hitHalfWidth : c[1].x + hitHalfWidth;
  }
  if (py <= px) {
    const bool upward = body ? TruncToInt(q.y - head.y) >= 0 : dy <= 0.0f;
    y = upward ? c[1].y - hitHalfHeight : c[2].y + hitHalfHeight;
  }
  // The crawl restarts from the pushed place, and the offsets are cleared so that the old ones are
  // not added again.
  RestartAfterPush(false);
  offset1X = 0.0f;
  offset1Y = 0.0f;
  return 1;
}

void Centipede::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  if (record == nullptr) return;
  // The pictures need a quarter turn beyond the heading: heading 90 is drawn at 1800 tenths.
  float angle = heading * 10.0f + 900.0f;
  while (angle < 0.0f) angle += 3600.0f;
  while (angle > 3600.0f) angle -= 3600.0f;
  // The turned picture is drawn on a quad of its own: the hit and kill rules
  // read the upright box the step left.
  QuadStore turned;
  SquareCornersAt(x, y, turned.Get(), angle, 0.0f, drawHalfWidth);
  // Picture 7 is the tail, the segment whose index equals bodyCount. The head loops pictures 0 to
  // 3 and the rest of the body 4 to 6, five counts each: at animFrame 12 the head shows 2 and a
  // body segment 6.
  int picture = 7;
  int upright = 1;
  if (segmentIndex == 0) {
    if (animFrame >= 20) animFrame = 0;
    picture = animFrame / 5;
    if (Paused == 0) animFrame += ClockStep;
  } else if (segmentIndex != bodyCount) {
    if (animFrame >= 15) animFrame = 0;
    picture = 4 + animFrame / 5;
    upright = 0;
    if (Paused == 0) animFrame += ClockStep;
  }
  EnemyPainter painter(device, quadBuffer);
  painter.Quad(StageEnemyTexturesD[std::clamp(picture, 0, 7)], turned.Get(), static_cast<uint32_t>(record->colour),
               upright);
}

bool MakeCentipede(Enemy* headRecord, const Enemy& source) {
  if (headRecord == nullptr) return false;
  // Copied first, so that nothing written to `source` while the head is made reaches the body
  // segments.
  const Enemy original(source);
  headRecord->inUse = 1;
  const bool headMade = new Centipede(headRecord, 0) != nullptr;
  if (!headMade) headRecord->inUse = 0;
  for (int segment = 1; segment < kCentipedeSegments; ++segment) {
    Enemy* record = FreePoolRecord();
    // When the pool runs out the centipede is simply shorter.
    if (record == nullptr) break;
    Enemy::Assign(record, &original);
    // Marked after the copy, which would otherwise overwrite the mark, and before the next search
    // for a free record. It is taken back if no segment could be made.
    record->inUse = 1;
    if (new Centipede(record, segment) == nullptr) record->inUse = 0;
  }
  // One id a centipede, whole or not: the next one never shares it.
  CentipedeIdCounter += 1;
  return headMade;
}
