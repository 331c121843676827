// The heroine's ship on screen: the state step that advances what the draw
// shows, and the draw, which only reads it. DrawVeskara, DrawLapis and
// DrawThorez of old follow one frame plan; their differences are the tables here.
#include "player/player_quads.h"

#include <algorithm>
#include <iterator>

#include "assets/texture_slots.h"
#include "math/angle_tables.h"
#include "math/colour.h"
#include "platform/gfx.h"
#include "player/player_record.h"
#include "player/player_task.h"
#include "render/quad_draw.h"
#include "save/environment_file.h"
#include "stage/ars_magna_state.h"
#include "stage/stage_state.h"

namespace {
using platform::gfx::Device;
using platform::gfx::Texture;
using platform::gfx::VertexBuffer;

constexpr float kFallPerDownFrame = 0.05f;
constexpr int kLastDownFrame = 1000;
constexpr float kSpriteHalf = 64.0f;
constexpr int kStunStart = 90;       // invincibleFrames from here up is the hit stun
constexpr int kTurnFlashFrames = 10;
constexpr int kSmallestAura = 5;
constexpr int kLargestAura = 20;
// Eleven pictures of five frames each: 55 frames left gives picture 0, 30 left gives (55 - 30) / 5
// = 5, and the last frame gives 54 / 5 = 10.
constexpr int kGuardFlashFrames = 55;
constexpr float kGuardHalf = 48.0f;
constexpr float kGlowOffset = 40.0f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Idle pictures: Veskara shows idleFrame / 10 itself, the others look it up.
constexpr int kLapisIdleOrder[12] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 7, 6, 7};
constexpr int kThorezIdleOrder[12] = {0, 1, 2, 1, 3, 4, 5, 4, 0, 1, 2, 1};
constexpr int kIdleCycle[3] = {90, 120, 120};

// Lapis's spirit aura by spiritCount 1..4 (first pass, additive passes); any other count is white.
struct AuraColours {
  uint32_t first;
  uint32_t group;
};
constexpr AuraColours kSpiritAura[4] = {
    {0x33268026u, 0x994DFF4Du}, {0x33003366u, 0x990066CCu}, {0x33000080u, 0x9900FFFFu}, {0x33800000u, 0x99FF0000u}};

bool ValidHeroine(int heroine) { return heroine >= kVeskara && heroine <= kThorez; }

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

void SetTint(PlayerDate& p, float r, float g, float b, float a) {
  p.tint[0] = r;
  p.tint[1] = g;
  p.tint[2] = b;
  p.tint[3] = a;
}

void SetRect(QuadStore& quad, float left, float top, float right, float bottom) {
  SetRectCorners(quad.Get(), left, top, right, bottom);
}

Texture* IdlePicture(const PlayerDate& p) {
  const int slot = std::clamp(p.idleFrame / 10, 0, 11);
  switch (p.heroine) {
    case kVeskara: return HeroineBodyTextures[slot];
    case kLapis: return HeroineBodyTextures[kLapisIdleOrder[slot]];
    case kThorez: return HeroineBodyTextures[kThorezIdleOrder[slot]];
    default: return nullptr;
  }
}

void StepIdle(PlayerDate& p, int step) {
  p.idleFrame += step;
  if (p.idleFrame >= kIdleCycle[p.heroine - 1]) p.idleFrame = 0;
}

// Lapis's turning sword square around her hit centre.
void TurnLapisSword(PlayerDate& p) {
  // Distance from the centre to a corner, not half a side: swordFrame 10 with a reach of 40 gives
  // 20 + 60 - 10 = 70, and each corner moves 2 px outward a frame.
  const float r = 2.0f * static_cast<float>(p.swordFrame) + 1.5f * p.crossReach - 10.0f;
  p.swordAngle += p.swordFacing == 0 ? p.swordSpin : -p.swordSpin;
  if (p.swordAngle > 3600.0f) p.swordAngle -= 3600.0f;
  if (p.swordAngle < 0.0f) p.swordAngle += 3600.0f;
  // Angles are tenths of a degree. With y running down, 225, 315, 45 and 135 degrees are the
  // top-left, top-right, bottom-right and bottom-left corners, the order the quad needs. The sum
  // can reach 3600 + 3150 = 6750, so WrapAngleIndex has to bring it back into the tables.
  constexpr float kCornerOffsets[4] = {2250.0f, 3150.0f, 450.0f, 1350.0f};
  for (int i = 0; i < 4; ++i) {
    const int a = WrapAngleIndex(p.swordAngle + kCornerOffsets[i]);
    p.swordQuad.points[i] = {p.hitCentre->x + r * CosTable[a], p.hitCentre->y + r * SinTable[a]};
  }
}
}  // namespace

// ---- The state step ----

void PlayerTask::StepDrawState() {
  // Advances what Draw shows and leaves the result in look, which starts afresh each time so that
  // no part lingers from the previous step. Counters moved by step follow the draw clock; the
  // fall, downFrames and the aura pulse move once a call whatever step is.
  PlayerDate& p = *playerDate;
  const int step = DrawClockStep;
  look = PlayerLook{};
  look.stepped = 1;
  const bool valid = ValidHeroine(p.heroine);

  if (PlayerActive == 0) {
    // The downed ship falls ever faster, also while paused; the menus wait for it.
    p.position->y += static_cast<float>(p.downFrames) * kFallPerDownFrame;
    for (int corner = 0; corner < 2; ++corner) p.spriteQuad.points[corner].y = p.position->y - kSpriteHalf;
    for (int corner = 2; corner < 4; ++corner) p.spriteQuad.points[corner].y = p.position->y + kSpriteHalf;
    // Lapis has one down picture; the others show picture 0 for downFrames 0 to 9 and picture 1
    // from 10 on.
    look.downPicture = p.heroine == kLapis ? 0 : std::min(p.downFrames / 10, 1);
    if (p.downFrames < kLastDownFrame) p.downFrames += 1;
  } else if (valid) {
    // crossStarted is a one-shot request, cleared as it is taken. StartSword sets swordFrame to 0
    // and crossAnimFrames above 0, so it comes before the picture is chosen and the sword frame is
    // read, and both can begin in this same step.
    if (p.crossStarted != 0) {
      p.crossStarted = 0;
      StartSword();
    }
    // A pending Ars Magna request freezes the body animation and the blinking. StepAura comes
    // second because it may replace the picture StepPicture chose.
    if (ArsMagnaRequest == 0) StepPicture(step);
    StepAura();
  }
  // Must follow StepPicture, which puts the blink or stun colour into tint, and precede the reset
  // to white below.
  look.bodyColour = ArgbFromFractions(p.tint[0], p.tint[1], p.tint[2], p.tint[3]);

  // Draw is given the frame before it advances, so it starts at 0 and stays below SwordEndFrame,
  // and Lapis's square is turned for that same frame. This stands outside the branches above, so a
  // swing under way also plays out on a downed ship.
  if (valid && p.swordFrame < SwordEndFrame(p.heroine)) {
    look.swordFrame = p.swordFrame;
    if (p.heroine == kLapis) TurnLapisSword(p);
    p.swordFrame += step;
  }
  if (p.heroine == kLapis && p.spiritGuardFrames != 0) {
    look.guardPicture = std::clamp((kGuardFlashFrames - p.spiritGuardFrames) / 5, 0, 10);
    p.spiritGuardFrames -= step;
  }
  // White again for whoever reads the tint outside the draw.
  SetTint(p, 1.0f, 1.0f, 1.0f, 1.0f);
}

void PlayerTask::StartSword() {
  PlayerDate& p = *playerDate;
  const QuadPoint* area = p.crossArea.points;
  p.swordFrame = 0;
  // A crossAnimFrames of 0 means no cross animation, so Lapis and Thorez count up from 1 while
  // Veskara counts down from 20. swordFacing is fixed here for the whole swing, so turning during
  // it does not mirror the sword.
  switch (p.heroine) {
    case kVeskara: {
      p.crossAnimFrames = 20;
      p.swordFacing = p.facingRight;
      // The sword picture overhangs the attack rectangle by 40% of the reach in front, above and
      // below, while the edge on her side stays: a reach of 50 adds 20 px on those three sides.
      const float g = 0.4f * p.crossReach;
      if (p.facingRight != 0) {
        SetRect(p.swordQuad, area[0].x, area[1].y - g, area[1].x + g, area[2].y + g);
      } else {
        SetRect(p.swordQuad, area[0].x - g, area[0].y - g, area[1].x, area[3].y + g);
      }
      break;
    }
    case kLapis:
      p.crossAnimFrames = 1;
      p.swordFacing = p.crossToggle != 0 ? 1 : 0;
      break;
    case kThorez:
      p.crossAnimFrames = 1;
      p.swordFacing = p.facingRight;
      p.swordVariant = p.crossToggle != 0 ? 1 : 0;
      // Only the attack's front edge is kept.
      if (p.facingRight != 0) {
        p.swordQuad.points[1].x = area[1].x;
      } else {
        p.swordQuad.points[0].x = area[0].x;
      }
      break;
    default:
      break;
  }
}

void PlayerTask::StepPicture(int step) {
  PlayerDate& p = *playerDate;
  const int invincible = p.invincibleFrames;
  // The sign of blinkCounter is the phase: with a step of 1, 0 to 4 are tinted, then it jumps to
  // -5 and climbs back to 0 untinted. The stun below uses the same scheme with ten.
  if (invincible > 0 && invincible < kStunStart) {
    // Five frames translucent, five normal.
    if (p.blinkCounter >= 0) SetTint(p, 1.0f, 1.0f, 1.0f, 0.25f);
    p.blinkCounter += step;
    if (p.blinkCounter > 4) p.blinkCounter = -5;
  }
  // The stun does not reach StepAnimation, so crossAnimFrames and turnFlash hold still and their
  // pictures resume afterwards, though swordFrame runs on.
  if (invincible < kStunStart) {
    StepAnimation(step);
    return;
  }
  // Hit stun: ten frames red, ten normal, over the idle cycle.
  if (p.blinkCounter >= 0) SetTint(p, 1.0f, 0.0f, 0.0f, 1.0f);
  p.blinkCounter += step;
  if (p.blinkCounter > 9) p.blinkCounter = -10;
  StepIdle(p, step);
  bodyTexture = IdlePicture(p);
}

void PlayerTask::StepAnimation(int step) {
  PlayerDate& p = *playerDate;
  if (p.crossAnimFrames == 0) {
    // The turn flag is taken up only here, with no cross animation running, so a turn made during
    // a cross waits for its flash until the cross pictures end.
    if (p.turnStarted != 0) {
      p.turnFlash = kTurnFlashFrames;
      p.turnStarted = 0;
    }
    if (p.turnFlash == 0) {
      bodyTexture = IdlePicture(p);
      StepIdle(p, step);
      return;
    }
    if (p.heroine == kVeskara) bodyTexture = HeroineTurnTexture;
    if (p.heroine == kThorez) bodyTexture = HeroineCrossTextures[(kTurnFlashFrames - p.turnFlash) / 5];
    // Lapis has no turn picture: the last one stays.
    p.turnFlash = std::max(p.turnFlash - step, 0);
    return;
  }
  int& frames = p.crossAnimFrames;
  switch (p.heroine) {
    case kVeskara: {
      // Counting down from 20, five frames a picture: 20 to 16 show 0, 5 to 1 show 3. With
      // crossGauge above 80, the last four frames show picture 4 instead.
      int picture = std::min((20 - frames) / 5, 3);
      if (p.crossGauge > 80.0f && frames <= 4) picture = 4;
      bodyTexture = HeroineCrossTextures[picture];
      frames = std::max(frames - step, 0);
      break;
    }
    case kLapis: {
      // Eight five-frame slots share seven pictures: slots 5 and 6 both show picture 5, slot 7
      // shows 6. For example frames = 32 is slot 6, and picture 5 stays up from 25 to 34.
      int picture = frames / 5;
      if (picture == 6) {
        picture = 5;
      } else if (picture == 7) {
        picture = 6;
      }
      bodyTexture = HeroineCrossTextures[picture];
      frames += step;
      if (frames >= 40) frames = 0;
      break;
    }
    case kThorez:
      // Five pictures a variant: frame 12 of variant 1 gives 12 / 5 + 5 = 7. Going back to 0 at 25
      // both ends the animation and keeps the index below 10.
      bodyTexture = HeroineCrossTextures[frames / 5 + (p.swordVariant == 1 ? 5 : 0)];
      frames += step;
      if (frames >= 25) frames = 0;
      break;
    default:
      break;
  }
}

void PlayerTask::StepAura() {
  PlayerDate& p = *playerDate;
  // Chooses the aura's colours and, during an Ars Magna or its request, may override the body
  // picture. The early returns leave look.aura unset, so no aura is drawn, and also leave auraSize
  // where it was, so the pulse later continues from there.
  const bool reverse = p.cardPosition == kReverse;
  const bool runsOrAsked = ArsMagnaTimer != 0 || ArsMagnaRequest != 0;
  switch (p.heroine) {
    case kVeskara:
      if (!runsOrAsked) return;
      if (reverse) {
        if (ArsMagnaRequest != 0 && p.turnFlash == 0) bodyTexture = HeroineCrossTextures[1];
        look.auraColour = 0x4D4D4D4Du;
        look.auraGroupColour = 0x99FFFFFFu;
      } else {
        if (ArsMagnaRequest != 0) bodyTexture = HeroineTurnTexture;
        look.auraColour = 0x80000000u;
        look.auraGroupColour = 0xCC000000u;
      }
      look.auraGroupPasses = 1;
      break;
    case kLapis:
      if (ArsMagnaTimer != 0) {
        if (p.turnFlash == 0) bodyTexture = HeroineCrossTextures[ArsMagnaTimer < 6 ? 6 : 5];
        look.auraColour = 0x4DFF0000u;
        look.auraGroupColour = 0xCCFF0000u;
      } else if (ArsMagnaRequest != 0 || p.spiritCount != 0) {
        // The check keeps spiritCount - 1 within the four table rows; a request with no spirits
        // falls to white.
        const bool spirits = p.spiritCount >= 1 && p.spiritCount <= 4;
        look.auraColour = spirits ? kSpiritAura[p.spiritCount - 1].first : kWhite;
        look.auraGroupColour = spirits ? kSpiritAura[p.spiritCount - 1].group : kWhite;
      } else {
        return;
      }
      look.auraGroupPasses = 2;
      break;
    case kThorez:
      if (!runsOrAsked) return;
      if (ArsMagnaRequest != 0) bodyTexture = HeroineCrossTextures[0];
      look.auraColour = 0x80400080u;
      look.auraGroupColour = 0xCC8000FFu;
      look.auraGroupPasses = 1;
      break;
    default:
      return;
  }
  look.aura = 1;
  look.auraMargin = static_cast<float>(p.auraSize);
  // A 16-frame pulse from 5 to 20 px, one step a drawn frame, paused or not.
  p.auraSize = p.auraSize >= kLargestAura ? kSmallestAura : p.auraSize + 1;
}

// ---- The draw ----

namespace {
struct TrailColours {
  uint32_t first;
  uint32_t group;
};

TrailColours TrailColoursAt(const PlayerDate& p, int i) {
  // Higher trail entries are fainter. DrawTrail goes no further than i = 18, where a1 is 0.23, b1
  // 0.03 and a2 0.08, so the alphas stay above zero; a longer trail would need flatter slopes.
  const float f = static_cast<float>(i);
  const uint32_t a1 = ColourByte(0.5f - 0.015f * f);
  const uint32_t b1 = ColourByte(0.3f - 0.015f * f);
  const uint32_t a2 = ColourByte(0.8f - 0.04f * f);
  switch (p.heroine) {
    case kVeskara:
      if (p.cardPosition == kReverse) return {Argb(a1, 0x1A, 0x1A, 0x1A), Argb(a2, 0x80, 0x80, 0x80)};
      return {Argb(a1, 0, 0, 0), Argb(a2, 0x1A, 0x1A, 0x1A)};
    case kLapis: return {Argb(b1, 0x33, 0, 0), Argb(a2, 0xFF, 0, 0)};
    default: return {Argb(b1, 0x1A, 0, 0x33), Argb(a2, 0x80, 0, 0xFF)};
  }
}

void DrawAdditive(Device* device, VertexBuffer* quadBuffer, Texture* texture, const QuadStore& quad, uint32_t argb,
                  int upright, int count) {
  SetAdditive(device, true);
  IssuePlayerQuad(device, quadBuffer, texture, quad, argb, upright, count, true);
  SetAdditive(device, false);
}

void DrawTrail(const PlayerDate& p, Texture* body, Device* device, VertexBuffer* quadBuffer) {
  if (EffectLevel >= 2) return;
  // Level 0 draws entries 0, 3 and so on to 18, level 1 entries 0, 4 and so on to 16. Veskara's
  // additive pass is issued stride times an entry, the others' once.
  const int stride = EffectLevel == 0 ? 3 : 4;
  const QuadPoint& here = p.spriteQuad.points[3];
  for (int i = 0; i < 20; i += stride) {
    const QuadStore& entry = p.trail[i];
    // A ship that stands still leaves no trail.
    if (entry.points[3].x == here.x && entry.points[3].y == here.y) continue;
    const TrailColours colours = TrailColoursAt(p, i);
    IssuePlayerQuad(device, quadBuffer, body, entry, colours.first, p.facingRight, 1, false);
    DrawAdditive(device, quadBuffer, body, entry, colours.group, p.facingRight, p.heroine == kVeskara ? stride : 1);
  }
}

void DrawShotHoldGlow(const PlayerDate& p, Device* device, VertexBuffer* quadBuffer) {
  const int h = p.shotHoldFrames;
  const float fh = static_cast<float>(h);
  const float halfWidth = h < 10 ? 2.4f * fh : 24.0f;
  const float halfHeight = h < 10 ? 4.8f * fh : 48.0f;
  const float cx = p.facingRight != 0 ? p.position->x + kGlowOffset : p.position->x - kGlowOffset;
  const float cy = p.position->y;
  QuadStore glow;
  SetRect(glow, cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight);
  // Once at full size the glow dims with the hold: h = 60 gives past = 50, so f is 0.75, w 0.5 and
  // v 0.1 before conversion to bytes.
  const float past = fh - 10.0f;
  const uint32_t f = ColourByte(1.0f - past * 0.005f);
  const uint32_t w = ColourByte(1.0f - past * 0.01f);
  const uint32_t v = ColourByte(0.2f - past * 0.002f);
  uint32_t first = Argb(0x80, f, f, f);
  uint32_t group = Argb(0xF2, w, w, w);
  int passes = 2;
  if (p.heroine == kLapis) {
    group = Argb(0xF2, v, v, w);
    passes = 3;
  } else if (p.heroine == kThorez) {
    first = Argb(0xFF, f, f, f);
    group = Argb(0xF2, 0, 0, w);
    passes = 3;
  }
  IssuePlayerQuad(device, quadBuffer, ShotCircleTexture, glow, first, p.facingRight, 1, false);
  DrawAdditive(device, quadBuffer, ShotCircleTexture, glow, group, p.facingRight, passes);
}

void DrawThorezSlashes(const PlayerDate& p, int frame, Device* device, VertexBuffer* quadBuffer) {
  const bool front = p.swordFacing != 0;
  // The front x was fixed by StartSword, while mid is taken from the current crossArea, so the
  // slashes follow the attack's height but not its sideways movement.
  const float frontX = front ? p.swordQuad.points[1].x : p.swordQuad.points[0].x;
  const float inward = front ? -20.0f : 20.0f;
  const float mid = (p.crossArea.points[1].y + p.crossArea.points[2].y) * 0.5f;
  struct Slash {
    bool shown;
    int age;
    float cx;
    float cy;
  };
  // The lower, middle and upper slash start one after another at frames 0, 10 and 19, and the
  // later ones end sooner. At frame 20 the ages are 20, 11 and 2, giving half sizes of 30, 39 and
  // 48.
  const Slash slashes[3] = {
      {frame < 60, frame, frontX + inward, mid + 40.0f},
      {frame > 9 && frame < 51, frame - 9, frontX, mid},
      {frame > 18 && frame < 42, frame - 18, frontX + inward, mid - 40.0f},
  };
  const bool dark = ArsMagnaTimer != 0 && p.cardPosition == kReverse;
  const float ff = static_cast<float>(frame);
  Texture* texture = HeroineCrossEffectTextures[0];
  for (const Slash& slash : slashes) {
    if (!slash.shown) continue;
    const float s = 50.0f - static_cast<float>(slash.age);
    QuadStore square;
    SetRect(square, slash.cx - s, slash.cy - s, slash.cx + s, slash.cy + s);
    if (dark) {
      // An opaque dark slash while his Reverse Ars Magna runs.
      IssuePlayerQuad(device, quadBuffer, texture, square, 0xFF1A1A1Au, p.swordFacing, 1, false);
      continue;
    }
    // Fades by the swing's frame, not the slash's age, so all visible slashes dim together: frame
    // 20 gives alphas of 0.33 and 0.67.
    IssuePlayerQuad(device, quadBuffer, texture, square, FadedArgb(0.5f - ff / 120.0f, 0x808080u), p.swordFacing, 1,
                    false);
    DrawAdditive(device, quadBuffer, texture, square, FadedArgb(1.0f - ff / 60.0f, 0xFFFFFFu), p.swordFacing, 2);
  }
}

void DrawSword(const PlayerDate& p, int frame, Device* device, VertexBuffer* quadBuffer) {
  const float ff = static_cast<float>(frame);
  switch (p.heroine) {
    case kVeskara:
      DrawAdditive(device, quadBuffer, HeroineCrossEffectTextures[frame / 7], p.swordQuad, kWhite, p.swordFacing, 1);
      break;
    case kLapis:
      // Both fades reach zero at frame 30, which is Lapis's SwordEndFrame; the two have to change
      // together.
      IssuePlayerQuad(device, quadBuffer, HeroineCrossEffectTextures[0], p.swordQuad,
                      FadedArgb(0.5f - ff / 60.0f, 0x808080u), p.swordFacing, 1, false);
      DrawAdditive(device, quadBuffer, HeroineCrossEffectTextures[0], p.swordQuad,
                   FadedArgb(1.0f - ff / 30.0f, 0xFFFFFFu), p.swordFacing, 2);
      break;
    case kThorez:
      DrawThorezSlashes(p, frame, device, quadBuffer);
      break;
    default:
      break;
  }
}
}  // namespace

void PlayerTask::Draw(Device* device, VertexBuffer* quadBuffer) {
  const PlayerDate& p = *playerDate;
  if (!ValidHeroine(p.heroine) || look.stepped == 0) return;
  // A downed ship shows no aura, trail or shot glow, but the sword and guard below are still
  // drawn.
  if (look.downPicture >= 0) {
    IssuePlayerQuad(device, quadBuffer, HeroineDownTextures[look.downPicture], p.spriteQuad, look.bodyColour,
                    p.facingRight, 1, false);
  } else {
    // Nothing of the body shows before a picture has been chosen.
    if (bodyTexture != nullptr) {
      if (look.aura != 0) {
        // The aura is the body picture itself enlarged by the margin on all sides, so it glows in
        // her outline. It goes first, then the trail, so the body covers both.
        const float m = look.auraMargin;
        const QuadPoint* s = p.spriteQuad.points;
        QuadStore aura;
        SetRect(aura, s[0].x - m, s[0].y - m, s[2].x + m, s[2].y + m);
        IssuePlayerQuad(device, quadBuffer, bodyTexture, aura, look.auraColour, p.facingRight, 1, false);
        DrawAdditive(device, quadBuffer, bodyTexture, aura, look.auraGroupColour, p.facingRight,
                     look.auraGroupPasses);
      }
      DrawTrail(p, bodyTexture, device, quadBuffer);
      IssuePlayerQuad(device, quadBuffer, bodyTexture, p.spriteQuad, look.bodyColour, p.facingRight, 1, false);
    }
    if (p.shotHoldFrames != 0 && PlayerActive == 1) DrawShotHoldGlow(p, device, quadBuffer);
  }
  if (look.swordFrame >= 0) DrawSword(p, look.swordFrame, device, quadBuffer);
  if (look.guardPicture >= 0) {
    QuadStore guard;
    const float x = p.position->x;
    const float y = p.position->y;
    SetRect(guard, x - kGuardHalf, y - kGuardHalf, x + kGuardHalf, y + kGuardHalf);
    Texture* picture = ArsMagnaTexturesE[look.guardPicture];
    IssuePlayerQuad(device, quadBuffer, picture, guard, 0x4D4D4D4Du, p.facingRight, 1, false);
    DrawAdditive(device, quadBuffer, picture, guard, 0xFFCCFFFFu, p.facingRight, 2);
  }
}
