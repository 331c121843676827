/*
 * Sizes, colours and draws five classes of bullet whose look depends on StageNumber. A fired
 * bullet takes its slots first, because sizes, halo and class fields are read from its stage; a
 * child starts from one stage of a pair. Draw sends the bullet's quad through IssueQuad, and
 * DrawHalo asks StepHalo for a repeat count before it lays a glow over the bullet. Drawing also
 * advances spins, picture counters and halo colours, so an extra call changes the animation. The
 * glows share SharedQuad as scratch space, so its corners last only until the next one is built.
 */
#include "enemy/pattern_bullets.h"

#include <cmath>

#include "assets/texture_slots.h"
#include "boss/boss_services.h"
#include "enemy/bullet_neighbours.h"
#include "math/angle_tables.h"
#include "math/colour.h"
#include "math/geometry.h"
#include "platform/gfx.h"
#include "render/quad_draw.h"
#include "render/shared_quad.h"
#include "save/environment_file.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"

namespace {
using platform::gfx::Device;
using platform::gfx::Texture;
using platform::gfx::VertexBuffer;

constexpr float kDegreesPerRadian = 57.2957763671875f;
constexpr int kStageAttackChannel = 26;

BulletDrawObserver g_drawObserver = nullptr;

// Every quad of the pattern bullets goes through here: a sprite is one
// DrawQuad, a glow one DrawQuadWithBuffer whose repeats brighten it under the
// additive blend.
void IssueQuad(Device* device, VertexBuffer* quadBuffer, Texture* texture, const QuadCorners* quad, uint32_t colour,
               int upright, int count, bool additive) {
  // No blend state is set here: the additive flag is just reported to the observer, and the blend
  // in force is the caller's business.
  if (count == 1) {
    DrawQuad(device, quadBuffer, texture, quad, colour, upright);
  } else {
    DrawQuadWithBuffer(device, quadBuffer, texture, quad, colour, upright, count);
  }
  if (g_drawObserver == nullptr) return;
  BulletQuadDraw draw;
  draw.texture = texture;
  // The corners are copied by value, because a caller's SharedQuad is overwritten by the next
  // glow.
  for (int i = 0; i < 4; ++i) draw.corners[i] = *quad->corners[i];
  draw.colour = colour;
  draw.upright = upright;
  draw.count = count;
  draw.additive = additive;
  g_drawObserver(draw);
}

// Each channel must already lie in 0 to 255, or its upper bits spill into the channel above.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Draw and hit half sizes in units of the bullet size, by class and stage 1..6.
struct BulletSize {
  float draw;
  float hit;
};
constexpr BulletSize kFiredSizes[5][6] = {
    {{16, 4}, {16, 4}, {16, 4}, {16, 4}, {16, 4}, {16, 4}},
    {{64, 15}, {64, 15}, {64, 15}, {64, 15}, {64, 15}, {64, 15}},
    {{16, 5}, {32, 16}, {16, 5}, {16, 5}, {16, 5}, {32, 16}},
    {{16, 7.5f}, {16, 7.5f}, {16, 7.5f}, {96, 53}, {16, 7.5f}, {16, 5}},
    {{128, 20}, {16, 10}, {16, 10}, {32, 14}, {16, 16}, {128, 20}},
};
// Split and changed bullets: the stage-4 scythe and crystal are made small.
constexpr BulletSize kChildSizes[5][6] = {
    {{16, 4}, {16, 4}, {16, 4}, {16, 4}, {16, 4}, {16, 4}},
    {{64, 15}, {64, 15}, {64, 15}, {64, 15}, {64, 15}, {64, 15}},
    {{16, 5}, {32, 16}, {16, 5}, {16, 5}, {16, 5}, {32, 16}},
    {{16, 7.5f}, {16, 7.5f}, {16, 7.5f}, {16, 7.5f}, {16, 7.5f}, {16, 5}},
    {{128, 20}, {16, 10}, {16, 10}, {16, 10}, {16, 16}, {128, 20}},
};

// The halo kinds: pulsing channels, start colours (R, G, B, A) of fired
// bullets and of the children of classes B, C and D, and the strip counts.
enum HaloChannel : unsigned { kRed = 1, kGreen = 2, kBlue = 4, kAlpha = 8 };
// One row per haloKind: pulse is a mask of the channels StepHalo moves, and the two counts are its
// results for typeB false and true.
struct HaloKindRow {
  unsigned pulse;
  float fired[4];
  float child[4];
  int count;
  int countTypeB;
};
// Row 0 means no halo; ChooseHalo and StepHalo both leave before they would read it.
constexpr HaloKindRow kHaloKinds[6] = {
    {0, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0},
    {kAlpha | kRed | kBlue, {0.5f, 0, 0.5f, 0.5f}, {1, 0, 0.4f, 0.5f}, 3, 3},
    {kAlpha | kBlue, {0, 0, 0.5f, 0.5f}, {0, 0, 0.5f, 0.5f}, 5, 5},
    {kAlpha | kRed, {0.5f, 0, 0, 0.5f}, {1, 0, 0, 0.5f}, 3, 3},
    {kAlpha | kRed | kGreen, {0.5f, 0.5f, 0, 0.5f}, {1, 0.5f, 0, 0.5f}, 1, 2},
    {kAlpha | kRed | kGreen | kBlue, {0.5f, 0.5f, 0.5f, 0.5f}, {1, 0.5f, 0.5f, 0.5f}, 1, 2},
};

// Chain links a stage-2/3 class-4 bullet may be recycled, by difficulty 1..4.
constexpr int32_t kFiredLinks[4] = {1, 2, 2, 3};
constexpr int32_t kChildLinks[4] = {1, 2, 3, 3};

// A Difficulty outside 1 to 4 gives 0 links. The two tables differ at difficulty 3 alone: 2 for a
// fired bullet, 3 for a child.
int32_t LinksFor(const int32_t (&table)[4]) { return Difficulty >= 1 && Difficulty <= 4 ? table[Difficulty - 1] : 0; }

// The constructors need the origin for their base class, before Current() can be asked. An n of 1
// picks the second stage of the pair, any other n the first.
const BulletStage& ChildStage(int n, const BulletStage* pair) { return pair[n == 1 ? 1 : 0]; }

// The four corners of a square of half-diagonal r turned by `angle` tenths,
// each direction wrapped into the tables.
void TurnedSquare(QuadStore& quad, float cx, float cy, int angle, float r) {
  // With y pointing down these directions are upper left, upper right, lower right and lower left,
  // the corner order AxisSquare uses too. As r is the half diagonal, r = 16 makes a square with a
  // side of about 22.6 px, not 32.
  const int offsets[4] = {2250, 3150, 450, 1350};
  for (int i = 0; i < 4; ++i) {
    const int a = WrapAngleIndex(angle + offsets[i]);
    quad.points[i] = {cx + CosTable[a] * r, cy + SinTable[a] * r};
  }
}

// Here half is half the side, unlike the radius TurnedSquare takes.
void AxisSquare(QuadCorners* quad, float cx, float cy, float half) {
  *quad->corners[0] = {cx - half, cy - half};
  *quad->corners[1] = {cx + half, cy - half};
  *quad->corners[2] = {cx + half, cy + half};
  *quad->corners[3] = {cx - half, cy + half};
}

// The motion since the frame began; false when the bullet stood still.
bool MotionSinceFrame(const EnemyBullet& bullet, float& dx, float& dy, float& d) {
  dx = bullet.x - bullet.previousPosition[0];
  dy = bullet.y - bullet.previousPosition[1];
  d = std::sqrt(dx * dx + dy * dy);
  // Callers divide by d or take a direction from dx and dy, so they must stop on false.
  return d != 0.0f;
}

// acos of a heading component in degrees, the blade's rule.
float AcosDegrees(float c) {
  // Rounding can push a unit component just past 1, where acos has no result, so it is clamped
  // first. A NaN counts as 1 and gives 0 degrees.
  const float clamped = std::isnan(c) ? 1.0f : std::fmax(-1.0f, std::fmin(1.0f, c));
  return std::acos(clamped) * kDegreesPerRadian;
}
}  // namespace

void SetBulletDrawObserver(BulletDrawObserver observer) { g_drawObserver = observer; }

// ---- PatternBullet ----

void PatternBullet::SetSizes(int bulletClass, bool child, float size) {
  // No stage sets the sizes of a bullet made outside stages 1 to 6.
  if (StageNumber < 1 || StageNumber > 6 || bulletClass < 0 || bulletClass > 4) {
    drawHalfWidth = drawHalfHeight = hitHalfWidth = hitHalfHeight = 0.0f;
    return;
  }
  // The test above keeps both indices inside the tables. At size 0.5 a fired class 3 bullet of
  // stage 4 gets half sizes 48 and 26.5, a child of the same class 8 and 3.75.
  const BulletSize& row = (child ? kChildSizes : kFiredSizes)[bulletClass][StageNumber - 1];
  drawHalfWidth = drawHalfHeight = row.draw * size;
  hitHalfWidth = hitHalfHeight = row.hit * size;
}

void PatternBullet::ChooseHalo(const BulletStage& stage, bool childColours) {
  // The tests run in order of rank, and a bounce or wrap count shows only when nothing above it
  // applies: a stage with vanish and bounceCount set but no split or change gets kind 2.
  const bool splitsOrChanges = stage.splitMode != 0 || stage.changes != 0;
  int kind = 0;
  if (stage.vanish != 0 && splitsOrChanges) {
    kind = 1;
  } else if (stage.vanish != 0) {
    kind = 2;
  } else if (splitsOrChanges) {
    kind = 3;
  } else if (stage.bounceCount != 0) {
    kind = 4;
  } else if (stage.wrapCount != 0) {
    kind = 5;
  }
  haloKind = kind;
  haloStep = 0.01f;
  // Kind 0 leaves the colours as they were, so a constructor that wants defaults sets them before
  // this call.
  if (kind == 0) return;
  const float* colour = childColours ? kHaloKinds[kind].child : kHaloKinds[kind].fired;
  haloRed = colour[0];
  haloGreen = colour[1];
  haloBlue = colour[2];
  haloAlpha = colour[3];
}

int PatternBullet::StepHalo(bool typeB) {
  // A result of 0 tells DrawHalo to draw nothing; any other result is the number of times the glow
  // is repeated.
  if (EffectLevel >= 2 || haloKind <= 0 || haloKind > 5) return 0;
  const HaloKindRow& row = kHaloKinds[haloKind];
  // The colours stand still while the world does.
  if (ClockStep != 0) {
    if ((row.pulse & kRed) != 0) haloRed += haloStep;
    if ((row.pulse & kGreen) != 0) haloGreen += haloStep;
    if ((row.pulse & kBlue) != 0) haloBlue += haloStep;
    if ((row.pulse & kAlpha) != 0) haloAlpha += haloStep;
  }
  const BulletStage& stage = Current();
  // A halo chosen for a split or change lasts until both the splits and the changes are used up.
  const bool nothingLeft = stage.splitTimes == 0 && stage.changes == 0;
  switch (haloKind) {
    case 1:
      // Still drawn as kind 1 this frame.
      if (nothingLeft) {
        // Kind 2 pulses blue and alpha but not red, so red is cleared here; otherwise it would
        // stay at its last level.
        haloRed = 0.0f;
        haloKind = 2;
      }
      break;
    case 3:
      // The kind is kept, unlike in the two cases below, which drop the halo for good once their
      // count reaches 0.
      if (nothingLeft) return 0;
      break;
    case 4:
      if (stage.bounceCount == 0) {
        haloKind = 0;
        return 0;
      }
      break;
    case 5:
      if (stage.wrapCount == 0) {
        haloKind = 0;
        return 0;
      }
      break;
    default:
      break;
  }
  // Alpha alone decides when all the pulsing channels turn. From 0.5 at 0.01 a step it climbs for
  // about 30 steps to 0.8, then falls until it is just below 0.5.
  if (haloAlpha >= 0.8f || haloAlpha < 0.5f) haloStep = -haloStep;
  return typeB ? row.countTypeB : row.count;
}

uint32_t PatternBullet::HaloColour() const { return ArgbFromFractions(haloRed, haloGreen, haloBlue, haloAlpha); }

void PatternBullet::DrawHaloSquare(Device* device, VertexBuffer* quadBuffer, float half, int count) {
  // SharedQuad is filled and drawn at once, so nothing needs to be kept between bullets.
  AxisSquare(SharedQuad, x, y, half);
  IssueQuad(device, quadBuffer, GeneralAuraTexture, SharedQuad, HaloColour(), 0, count, true);
}

// ---- EBulletTypeA ----

EBulletTypeA::EBulletTypeA(const BulletSlot& fired, const BulletSlot& changed, float angle, int32_t ownerId)
    : PatternBullet(EBulletTypeAList, fired.originX, fired.originY) {
  TakeSlots(fired, changed, angle, ownerId);
  const float s = stages[0].bulletSize;
  SetSizes(0, false, s);
  // At size 1 this is 25.6, the radius Draw gives the turned sprite; DrawHalo uses two thirds of
  // it, about 17.1, as half the side of its square.
  haloHalfSize = 16.0f * s * 1.6f;
  spinAngle = 0.0f;
  spinStep = 100;
  // ChooseHalo reads the stage's vanish, split, change, bounce and wrap fields, so it has to
  // follow TakeSlots.
  if (EffectLevel < 2) ChooseHalo(stages[0], false);
  InitHeading();
}

EBulletTypeA::EBulletTypeA(int n, const BulletStage* pair)
    : PatternBullet(EBulletTypeAList, n, pair, ChildStage(n, pair).originX, ChildStage(n, pair).originY) {
  // The base constructor has taken the pair by now, so Current() is the child's own stage.
  const float s = Current().bulletSize;
  SetSizes(0, true, s);
  haloHalfSize = 16.0f * s * 1.6f;
  // Split class-0 bullets never show a halo.
  haloKind = 0;
  spinAngle = 0.0f;
  spinStep = 100;
}

EBulletTypeA* EBulletTypeA::ConstructChild(int n, const BulletStage* pair) { return new EBulletTypeA(n, pair); }

void EBulletTypeA::Draw(Device* device, VertexBuffer* quadBuffer) {
  // At EffectLevel 2 and above the quad is not rebuilt here and is drawn as it stands.
  if (EffectLevel < 2) {
    RotateSquareCorners(&spinAngle, x, y, quad.Get(), static_cast<float>(spinStep), haloHalfSize);
  }
  IssueQuad(device, quadBuffer, BulletTypeATexture, quad.Get(), static_cast<uint32_t>(Current().colour), 1, 1,
            false);
}

void EBulletTypeA::DrawHalo(Device* device, VertexBuffer* quadBuffer) {
  const int count = StepHalo(false);
  if (count > 0) DrawHaloSquare(device, quadBuffer, haloHalfSize * 2.0f / 3.0f, count);
}

// ---- EBulletTypeB ----

EBulletTypeB::EBulletTypeB(const BulletSlot& fired, const BulletSlot& changed, float angle, int32_t ownerId)
    : PatternBullet(EBulletTypeBList, fired.originX, fired.originY) {
  TakeSlots(fired, changed, angle, ownerId);
  SetSizes(1, false, stages[0].bulletSize);
  // These grey defaults remain when the effects are off or ChooseHalo finds no kind.
  haloRed = haloGreen = haloBlue = haloAlpha = 0.5f;
  animFrame = 0;
  animDirection = 1;
  if (EffectLevel < 2) ChooseHalo(stages[0], false);
  InitHeading();
}

EBulletTypeB::EBulletTypeB(int n, const BulletStage* pair)
    : PatternBullet(EBulletTypeBList, n, pair, ChildStage(n, pair).originX, ChildStage(n, pair).originY) {
  SetSizes(1, true, Current().bulletSize);
  haloRed = haloGreen = haloBlue = haloAlpha = 0.5f;
  if (EffectLevel < 2) ChooseHalo(Current(), true);
  animFrame = 0;
  animDirection = 1;
}

EBulletTypeB* EBulletTypeB::ConstructChild(int n, const BulletStage* pair) { return new EBulletTypeB(n, pair); }

void EBulletTypeB::Draw(Device* device, VertexBuffer* quadBuffer) {
  // The picture is chosen before the counter moves. animFrame has to stay within 0 to 69 to pick
  // one of the seven pictures.
  IssueQuad(device, quadBuffer, BulletTypeBTextures[animFrame / 10], quad.Get(),
            static_cast<uint32_t>(Current().colour), 1, 1, false);
  // Seven pictures of ten frames each, forwards and back.
  if (ClockStep != 0) {
    animFrame += animDirection == 1 ? ClockStep : -ClockStep;
    // With ClockStep 1 the counter climbs to 69, turns, and falls to 0, so the index stays within
    // 0 to 6.
    if (animFrame >= 69) animDirection = 0;
    if (animFrame <= 0) animDirection = 1;
  }
}

void EBulletTypeB::DrawHalo(Device* device, VertexBuffer* quadBuffer) {
  const int count = StepHalo(true);
  if (count <= 0) return;
  // At size 1 the half width is 64, so each corner moves in by 16 px and the glow is 96 px wide.
  // Moving the corners along x and y like this relies on the quad being upright.
  const float inset = drawHalfWidth / 4.0f;
  const QuadPoint* q = quad.points;
  *SharedQuad->corners[0] = {q[0].x + inset, q[0].y + inset};
  *SharedQuad->corners[1] = {q[1].x - inset, q[1].y + inset};
  *SharedQuad->corners[2] = {q[2].x - inset, q[2].y - inset};
  *SharedQuad->corners[3] = {q[3].x + inset, q[3].y - inset};
  IssueQuad(device, quadBuffer, GeneralAuraTexture, SharedQuad, HaloColour(), 0, count, true);
}

// ---- EBulletTypeC ----

void EBulletTypeC::SetClassFields() {
  // Draw reads the glow counter on these two stages alone.
  if (StageNumber == 2 || StageNumber == 6) {
    glowCounter = 0;
    glowStep = 1;
  }
  spinAngle = 0.0f;
  spinStep = 100;
}

EBulletTypeC::EBulletTypeC(const BulletSlot& fired, const BulletSlot& changed, float angle, int32_t ownerId)
    : PatternBullet(EBulletTypeCList, fired.originX, fired.originY) {
  TakeSlots(fired, changed, angle, ownerId);
  SetSizes(2, false, stages[0].bulletSize);
  SetClassFields();
  // The sound belongs to firing: the child constructor doesn't request it, so a split stays silent
  // here.
  if (StageNumber == 2 || StageNumber == 6) RequestMenuSound(kStageAttackChannel);
  if (EffectLevel < 2) ChooseHalo(stages[0], false);
  InitHeading();
}

EBulletTypeC::EBulletTypeC(int n, const BulletStage* pair)
    : PatternBullet(EBulletTypeCList, n, pair, ChildStage(n, pair).originX, ChildStage(n, pair).originY) {
  SetSizes(2, true, Current().bulletSize);
  if (EffectLevel < 2) ChooseHalo(Current(), true);
  SetClassFields();
}

EBulletTypeC* EBulletTypeC::ConstructChild(int n, const BulletStage* pair) { return new EBulletTypeC(n, pair); }

void EBulletTypeC::Draw(Device* device, VertexBuffer* quadBuffer) {
  const uint32_t colour = static_cast<uint32_t>(Current().colour);
  switch (StageNumber) {
    case 1:
      // While the world stands the square is shown one step ahead, not stored.
      if (ClockStep != 0) {
        RotateSquareCorners(&spinAngle, x, y, quad.Get(), static_cast<float>(spinStep), drawHalfWidth);
      } else {
        SquareCornersAt(x, y, quad.Get(), spinAngle, static_cast<float>(spinStep), drawHalfWidth);
      }
      IssueQuad(device, quadBuffer, BulletTextureC, quad.Get(), colour, 1, 1, false);
      return;
    case 2:
    case 6: {
      // One degree a frame with ClockStep 1, and no turn while it is 0.
      RotateSquareCorners(&spinAngle, x, y, quad.Get(), static_cast<float>(ClockStep * 10), drawHalfWidth);
      const float c = static_cast<float>(glowCounter);
      // Over a counter of 0 to 50 the bright copy fades from 1.0 to 0.75 and the dim one from 0.5
      // to 0.375, so both pulse together.
      const uint32_t bright = ColourByte(1.0f - c * 0.005f);
      const uint32_t dim = ColourByte(0.5f - c * 0.0025f);
      if (ClockStep != 0) {
        glowCounter += glowStep;
        // The step turns at both ends, so the counter swings between 0 and 50.
        if (glowCounter >= 50 || glowCounter <= 0) glowStep = -glowStep;
      }
      // The dim copy goes down first under the normal blend, and the bright one is then added on
      // top. The normal blend is put back afterwards for whatever is drawn next.
      IssueQuad(device, quadBuffer, BulletTextureC, quad.Get(), Argb(128, dim, dim, dim), 1, 1, false);
      SetDestBlend(device, platform::gfx::BlendOne);
      IssueQuad(device, quadBuffer, BulletTextureC, quad.Get(), Argb(229, bright, bright, bright), 1, 1, true);
      SetDestBlend(device, platform::gfx::BlendInvSrcAlpha);
      return;
    }
    case 3:
    case 4:
    case 5: {
      float dx = 0.0f;
      float dy = 0.0f;
      float d = 0.0f;
      // Without motion there is no direction to face, and the bullet is not drawn in that frame.
      if (!MotionSinceFrame(*this, dx, dy, d)) return;
      // The sprite faces its motion.
      spinAngle = std::atan2(dy, dx) * kDegreesPerRadian * 10.0f;
      while (spinAngle < 0.0f) spinAngle += 3600.0f;
      while (spinAngle > 3600.0f) spinAngle -= 3600.0f;
      // The angle is already final, so the step is 0.
      RotateSquareCorners(&spinAngle, x, y, quad.Get(), 0.0f, drawHalfWidth);
      IssueQuad(device, quadBuffer, BulletTextureC, quad.Get(), colour, 1, 1, false);
      return;
    }
    default:
      return;
  }
}

void EBulletTypeC::DrawHalo(Device* device, VertexBuffer* quadBuffer) {
  const int count = StepHalo(false);
  if (count <= 0) return;
  // This is the default for stages 3 to 5; the lines below replace it for the others. On stage 2
  // at size 1 the half width of 32 gives 24.
  float half = drawHalfWidth * 4.0f / 5.0f;
  if (StageNumber == 1) half = drawHalfWidth * 2.0f / 3.0f;
  if (StageNumber == 2 || StageNumber == 6) half = drawHalfWidth * 3.0f / 4.0f;
  DrawHaloSquare(device, quadBuffer, half, count);
}

// ---- EBulletTypeD ----

EBulletTypeD::EBulletTypeD(const BulletSlot& fired, const BulletSlot& changed, float angle, int32_t ownerId)
    : PatternBullet(EBulletTypeDList, fired.originX, fired.originY) {
  TakeSlots(fired, changed, angle, ownerId);
  SetSizes(3, false, stages[0].bulletSize);
  facingAngle = 0.0f;
  spinAngle = 0;
  if (EffectLevel < 2) ChooseHalo(stages[0], false);
  InitHeading();
}

EBulletTypeD::EBulletTypeD(int n, const BulletStage* pair)
    : PatternBullet(EBulletTypeDList, n, pair, ChildStage(n, pair).originX, ChildStage(n, pair).originY) {
  SetSizes(3, true, Current().bulletSize);
  if (EffectLevel < 2) ChooseHalo(Current(), true);
  facingAngle = 0.0f;
  spinAngle = 0;
}

EBulletTypeD* EBulletTypeD::ConstructChild(int n, const BulletStage* pair) { return new EBulletTypeD(n, pair); }

void EBulletTypeD::Draw(Device* device, VertexBuffer* quadBuffer) {
  if (StageNumber >= 1 && StageNumber <= 5) {
    if (ClockStep != 0) {
      // Ten degrees a frame. A value of exactly 3600 is kept and wrapped when TurnedSquare looks
      // it up.
      spinAngle += 100;
      if (spinAngle > 3600) spinAngle -= 3600;
    }
    // drawHalfWidth serves as the half diagonal here, so the turned square is smaller than an
    // upright one of the same half width.
    TurnedSquare(quad, x, y, spinAngle, drawHalfWidth);
    IssueQuad(device, quadBuffer, BulletTextureD, quad.Get(), static_cast<uint32_t>(Current().colour), 1, 1, false);
    return;
  }
  if (StageNumber == 6) {
    float dx = 0.0f;
    float dy = 0.0f;
    float d = 0.0f;
    if (!MotionSinceFrame(*this, dx, dy, d)) return;
    // Dividing by d makes a unit vector, and the early return has ruled out d = 0. The result is
    // in degrees; times 10 and cut off, it is a whole number of tenths.
    facingAngle = std::trunc(DirectionAngle(dx / d, dy / d) * 10.0f);
    RotateSquareCorners(&facingAngle, x, y, quad.Get(), 0.0f, drawHalfWidth);
    IssueQuad(device, quadBuffer, BulletTextureD, quad.Get(), static_cast<uint32_t>(Current().colour), 1, 1, false);
  }
}

void EBulletTypeD::DrawHalo(Device* device, VertexBuffer* quadBuffer) {
  const int count = StepHalo(false);
  if (count > 0) DrawHaloSquare(device, quadBuffer, drawHalfWidth * 2.0f / 3.0f, count);
}

// ---- EBulletTypeE ----

void EBulletTypeE::SetStageFields(bool child) {
  // Runs after the slots or the pair are in place, because it reads the stage's size and may
  // overwrite its colour.
  BulletStage& stage = Current();
  switch (StageNumber) {
    case 1:
    case 6:
      // Tail and tip start on the same point, so the blade has no length until Draw has placed
      // them.
      swordTailX = swordTipX = x;
      swordTailY = swordTipY = y;
      break;
    case 2:
    case 3:
      // RecycleFromAnchor counts these down, and the count also picks the point of return.
      linksLeft = LinksFor(child ? kChildLinks : kFiredLinks);
      glowCounter = 0.0f;
      haloRed = haloGreen = haloBlue = haloAlpha = 0.5f;
      break;
    case 5:
      haloHalfSize = 16.0f * stage.bulletSize * 1.6f;
      // The colour from the slot is replaced by white with a fixed alpha, 0x88 for a child and
      // 0x44 for a fired bullet.
      stage.colour = static_cast<int32_t>(child ? 0x88FFFFFFu : 0x44FFFFFFu);
      break;
    default:
      break;
  }
  // Children take the fired colours here too, since the flag is false for both.
  if ((StageNumber == 4 || StageNumber == 5) && EffectLevel < 2) ChooseHalo(stage, false);
  spinAngle = 0.0f;
  facingAngle = 0.0f;
  swordAngle = 0;
  animFrame = 0;
  animDirection = 0;
}

EBulletTypeE::EBulletTypeE(const BulletSlot& fired, const BulletSlot& changed, float angle, int32_t ownerId,
                           int32_t fan)
    : PatternBullet(EBulletTypeEList, fired.originX, fired.originY) {
  TakeSlots(fired, changed, angle, ownerId);
  fanIndex = fan;
  SetSizes(4, false, stages[0].bulletSize);
  SetStageFields(false);
  InitHeading();
}

EBulletTypeE::EBulletTypeE(int n, const BulletStage* pair)
    : PatternBullet(EBulletTypeEList, n, pair, ChildStage(n, pair).originX, ChildStage(n, pair).originY) {
  SetSizes(4, true, Current().bulletSize);
  SetStageFields(true);
  // A child has no place in a fan, so it uses index 0 wherever the fan index is read.
  fanIndex = 0;
}

EBulletTypeE* EBulletTypeE::ConstructChild(int n, const BulletStage* pair) { return new EBulletTypeE(n, pair); }

void EBulletTypeE::Draw(Device* device, VertexBuffer* quadBuffer) {
  const BulletStage& stage = Current();
  const uint32_t colour = static_cast<uint32_t>(stage.colour);
  switch (StageNumber) {
    case 1:
    case 6: {
      // The blade: pictures 0 to 9 once, then 4 to 9 over and over.
      if (animFrame == 50) animFrame = 20;
      // The speed reached at this age: speed 2 with acceleration 0.1 at age 10 gives 3.
      const float v = stage.speed + stage.acceleration * static_cast<float>(age);
      const float vx = v * headingX;
      const float vy = v * headingY;
      if (vx != 0.0f && vy != 0.0f) {
        // acos covers just 0 to 180 degrees, so the sign of vy picks the half. For a positive
        // speed, a heading of (0.5, -0.866) has an acos of 60 and gives 300 degrees, stored as
        // 3000.
        const float degrees = vy > 0.0f ? AcosDegrees(headingX) : 360.0f - AcosDegrees(headingX);
        swordAngle = static_cast<int32_t>(10.0f * degrees);
      }
      // Has to come before the table lookups below, which use the angle as an index.
      swordAngle = WrapAngleIndex(swordAngle);
      // Tail and tip lie 40 px either side of the centre whatever the bullet's size. They are set
      // while drawing, so they are as recent as the last Draw.
      swordTailX = x - 40.0f * CosTable[swordAngle];
      swordTailY = y - 40.0f * SinTable[swordAngle];
      swordTipX = x + 40.0f * CosTable[swordAngle];
      swordTipY = y + 40.0f * SinTable[swordAngle];
      TurnedSquare(quad, x, y, swordAngle, drawHalfWidth);
      SetDestBlend(device, platform::gfx::BlendOne);
      IssueQuad(device, quadBuffer, BossBulletTextures[animFrame / 5], quad.Get(), colour, 0, 1, true);
      SetDestBlend(device, platform::gfx::BlendInvSrcAlpha);
      // The reset at the top tests for exactly 50, so the steps must land on it. With ClockStep 1
      // they do, and animFrame / 5 stays within 0 to 9.
      animFrame += ClockStep;
      return;
    }
    case 3: {
      float dx = 0.0f;
      float dy = 0.0f;
      float d = 0.0f;
      // A link that stood still keeps its last facing and is still drawn.
      if (stageIndex == 0 && MotionSinceFrame(*this, dx, dy, d)) {
        // Past stage index 0 the facing is no longer updated and stays at its last value.
        facingAngle = std::trunc(DirectionAngle(dx / d, dy / d) * 10.0f);
      }
      // A copy is handed over because the call takes the angle by pointer; facingAngle itself must
      // stay put for DrawChangeGlow.
      float facing = facingAngle;
      RotateSquareCorners(&facing, x, y, quad.Get(), 0.0f, drawHalfWidth);
      IssueQuad(device, quadBuffer, BossPropTexturesA[0], quad.Get(), colour, 0, 1, false);
      return;
    }
    case 4:
      RotateSquareCorners(&spinAngle, x, y, quad.Get(), static_cast<float>(ClockStep * 10), drawHalfWidth);
      IssueQuad(device, quadBuffer, BossBulletTextures[0], quad.Get(), colour, 0, 1, false);
      return;
    case 5:
      // The step is 0 and spinAngle starts at 0, so this sets the size of the square without
      // spinning it.
      if (EffectLevel < 2) RotateSquareCorners(&spinAngle, x, y, quad.Get(), 0.0f, haloHalfSize);
      IssueQuad(device, quadBuffer, BulletTypeATexture, quad.Get(), 0x50FFFFFFu, 1, 1, false);
      return;
    default:  // stage 2: invisible
      return;
  }
}

void EBulletTypeE::DrawHalo(Device* device, VertexBuffer* quadBuffer) {
  const int count = StepHalo(false);
  if (count <= 0) return;
  // The lines below override this fraction for stages 1 to 3. On stage 4 a fired bullet of size 1
  // has a half width of 32 and a glow of about 26.7.
  float half = drawHalfWidth * 5.0f / 6.0f;
  if (StageNumber == 1) half = drawHalfWidth * 2.0f / 3.0f;
  if (StageNumber == 2) half = drawHalfWidth * 3.0f / 4.0f;
  if (StageNumber == 3) half = drawHalfWidth * 4.0f / 5.0f;
  DrawHaloSquare(device, quadBuffer, half, count);
}

void EBulletTypeE::DrawChangeGlow(Device* device, VertexBuffer* quadBuffer) {
  // The glow belongs to the second stage of the bullet, after its change.
  if (EffectLevel >= 2 || stageIndex != 1) return;
  glowCounter += 1.0f;
  // The counter runs 1 to 14 and then 0, so the glow swells by up to 14 px beyond the sprite and
  // snaps back.
  if (glowCounter >= 15.0f) glowCounter = 0.0f;
  // Every call, also while the world stands.
  haloAlpha += 0.01f;
  haloRed += 0.01f;
  haloGreen += 0.01f;
  haloBlue += 0.01f;
  // From 0.5 at 0.01 a call the glow brightens for about 50 calls, then all four channels drop
  // back together.
  if (haloAlpha >= 1.0f) haloAlpha = haloRed = haloGreen = haloBlue = 0.5f;
  float facing = facingAngle;
  RotateSquareCorners(&facing, x, y, SharedQuad, 0.0f, drawHalfWidth + glowCounter);
  IssueQuad(device, quadBuffer, BossPropTexturesA[0], SharedQuad, HaloColour(), 0, 2, true);
}

// 1 keeps the bullet and 0 asks for its removal. A bullet that has gone more than 50 px off the
// screen is put on a new path while it has links left.
int EBulletTypeE::RecycleFromAnchor() {
  if (StageNumber != 3) return 1;
  // On stage 3 chain bullets exist only while the stage-3 boss does.
  if (ThirdBossList == nullptr || ThirdBossList->Empty()) return 0;
  if (x > -50.0f && x < 689.0f && y > -50.0f && y < 529.0f) return 1;
  // Without a link left, or while the boss is in phase 1, a bullet this far out is given up.
  if (linksLeft <= 0 || ThirdBossPhaseOf(ThirdBossList->First()) == 1) return 0;
  float px = x;
  float py = y;
  // Three links use points 0, 1 and 2 in turn, two links start at 1, and a single link uses point
  // 2.
  const int point = 3 - linksLeft;
  // x and y change just when a point is found; otherwise the bullet turns back from where it is.
  if (point >= 0 && point <= 2 && FindAnchorReentryPoint(fanIndex, point, px, py)) {
    x = px;
    y = py;
  }
  // Fly back into the screen from the edge it is beyond.
  BulletStage& stage = Current();
  stage.targetMode = 1;
  if (x < 0.0f) {
    // targetX holds a direction in degrees here, with y pointing down: 0 is right, 90 down, 180
    // left and 270 up. The sides are tested before top and bottom, so a bullet at x = -60, y = -60
    // flies right.
    stage.targetX = 0.0f;
  } else if (x > 639.0f) {
    stage.targetX = 180.0f;
  } else if (y < 479.0f) {
    stage.targetX = 90.0f;
  } else {
    stage.targetX = 270.0f;
  }
  emitterAngle = static_cast<float>(fanIndex * 20);
  // The new path is measured from here. With the old origin or age the next motion step would put
  // the bullet back on the path it came from.
  stage.originX = x;
  stage.originY = y;
  age = 1;
  motionTime = 1.0f;
  // Has to follow the new target, emitter angle and origin, so that the heading is worked out from
  // them.
  InitHeading();
  // Each return costs a link, so a bullet that starts with 2 comes back at most twice.
  linksLeft -= 1;
  return 1;
}
