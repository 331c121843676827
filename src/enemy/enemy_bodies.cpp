// The draws of the ordinary enemy classes: each class's body picture and
// animation by stage, then the shared effects; the stage-2 eye, the stage-5
// battery, the stage-4 crystals and obstacles and the stage-5 gimmick draw
// only their own body. Every counter a draw advances lives in the object.
//
// Animation counters: a counter with a cycle goes back to 0 when it reaches
// the cycle at the start of the draw; a "paused" counter then adds ClockStep
// unless the game is paused, a "running" one adds its direction while
// ClockStep is not 0.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "assets/texture_slots.h"
#include "enemy/enemy_angles.h"
#include "enemy/charge_marks.h"
#include "enemy/enemy_draw.h"
#include "enemy/enemy_types.h"
#include "math/colour.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kHaloShade = 0x4D4D4D4Du;
// The alpha bits are left at zero because the battery ORs its computed alpha into this shade.
constexpr uint32_t kBeamShade = 0x004D4D4Du;
constexpr uint32_t kIconGlow = 0xCCFFFFFFu;
constexpr int kBlinkStrips = 4;
constexpr int kEyeBlinkStrips = 2;
// A stage-2 dragon gets its halo from this normalFarDefence upwards.
constexpr float kHaloDefence = 1000.0f;

// An entry is a picture index held for five counter values, so a cycle passed to Cycle must be
// five times the sequence length: 6 entries need 30, 4 need 20, 12 need 60 and 18 need 90.
constexpr int kPingPong6[] = {0, 1, 2, 3, 2, 1};
constexpr int kPingPong4[] = {0, 1, 2, 1};
constexpr int kPropeller[] = {0, 1, 2, 0, 1, 2, 0, 1, 3, 4, 1, 2};
constexpr int kGem[] = {0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1};
constexpr int kDragon[] = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 6, 7, 8, 3, 4, 5};

template <size_t N>
int Pick(const int (&sequence)[N], int i) {
  // A position outside the sequence gives picture 0 instead of reading past the array.
  return i >= 0 && i < static_cast<int>(N) ? sequence[i] : 0;
}

template <typename Counter>
void Cycle(Counter& f, int cycle) {
  // The upper end alone is tested, so a negative counter is left as it is.
  if (f >= cycle) f = 0;
}

template <typename Counter>
void StepPaused(Counter& f) {
  // The sum is an int even for a narrow counter such as int8_t, hence the cast back to the
  // counter's own type.
  if (Paused == 0) f = static_cast<Counter>(f + ClockStep);
}

template <typename Counter>
void StepRunning(Counter& f, int direction) {
  if (ClockStep != 0) f = static_cast<Counter>(f + direction);
}

uint32_t Colour(const Enemy& record) { return static_cast<uint32_t>(record.colour); }

// A fraction as a colour byte; not-a-number counts as 0.
uint32_t Channel(float t) { return std::isnan(t) ? 0u : ColourByte(t); }
}  // namespace

void EnemyTypeA::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  // Without a record there is no colour to draw with, and a stage outside 1 to 6 has no pictures
  // here; in both cases the counter stands still too.
  if (record == nullptr || StageNumber < 1 || StageNumber > 6) return;
  EnemyPainter painter(device, quadBuffer);
  int picture = 0;
  switch (StageNumber) {
    case 1: Cycle(animFrame, 10); picture = animFrame / 5; break;
    case 2:
      // Swings between 0 and 19, giving pictures 0 to 3. The turn is decided before drawing and
      // the step taken after it: at 19 the direction becomes -1, picture 3 is drawn and the
      // counter moves to 18.
      if (ClockStep != 0) {
        if (animFrame >= 19 && animDirection == 1) {
          animDirection = -1;
        } else if (animFrame <= 0 && animDirection == -1) {
          animDirection = 1;
        }
      }
      picture = animFrame / 5;
      break;
    case 3: Cycle(animFrame, 20); picture = Pick(kPingPong4, animFrame / 5); break;
    // Illusory enemies use a second set of four pictures, 4 to 7, with the same timing.
    case 4: Cycle(animFrame, 20); picture = animFrame / 5 + (record->illusory != 0 ? 4 : 0); break;
    case 5: Cycle(animFrame, 30); picture = animFrame / 5; break;
    default: Cycle(animFrame, 30); picture = Pick(kPingPong6, animFrame / 5); break;
  }
  gfx::Texture* body = StageEnemyTexturesA[picture];
  painter.Quad(body, drawQuad.Get(), Colour(*record), facing);
  DrawSharedEnemyEffects(*this, painter, body, kBlinkStrips, true);
  // These stages need the signed direction, since stage 2 also counts down; the others count up by
  // ClockStep. Stepping after the draw keeps the picture and the counter it came from in the same
  // frame.
  if (StageNumber == 2 || StageNumber == 3) {
    StepRunning(animFrame, animDirection);
  } else {
    StepPaused(animFrame);
  }
}

void EnemyTypeB::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (record == nullptr || StageNumber < 1 || StageNumber > 6) return;
  EnemyPainter painter(device, quadBuffer);
  int picture = 0;
  switch (StageNumber) {
    case 2: Cycle(animFrame, 60); picture = Pick(kPropeller, animFrame / 5); break;
    case 3: Cycle(animFrame, 30); picture = Pick(kPingPong6, animFrame / 5); break;
    case 4:
      Cycle(animFrame, 30);
      picture = Pick(kPingPong6, animFrame / 5) + (record->illusory != 0 ? 4 : 0);
      break;
    // Stages 1, 5 and 6 show picture 0 throughout, and no step below touches their counter.
    default: break;
  }
  gfx::Texture* body = StageEnemyTexturesB[picture];
  painter.Quad(body, drawQuad.Get(), Colour(*record), facing);
  DrawSharedEnemyEffects(*this, painter, body, kBlinkStrips, true);
  if (StageNumber == 2) StepPaused(animFrame);
  if (StageNumber == 3 || StageNumber == 4) StepRunning(animFrame, animDirection);
}

// Runs the eye through laserState 0 (idle), 3 (set up the charge), 4 (return to picture 0), 1
// (open), 2 (fire) and back to 0. State 3 is not set in this method but has to be set from
// outside. The result is eyePicture, which Draw uses as a texture index on stage 2.
void EnemyTypeC::StepEye() {
  const bool running = ClockStep != 0;
  // Past the turn frame on the way up the eye turns back; at 0 on the way down it climbs again.
  const auto turn = [this](int turnFrame) {
    if (animFrame >= turnFrame && animDirection == 1) {
      animDirection = -1;
    } else if (animFrame <= 0 && animDirection == -1) {
      animDirection = 1;
    }
  };
  int picture = 0;
  switch (laserState) {
    case 0:
      // Idle swings between 0 and 39, ten counts a picture, so pictures 0 to 3.
      if (running) turn(39);
      picture = animFrame / 10;
      if (running) animFrame += animDirection;
      break;
    case 3: {
      const int tens = animFrame / 10;
      // k estimates how many picture steps remain until the eye is back at picture 0. At counter
      // 25 it is 6 - 2 = 4 while rising and 2 while falling; at picture 0 there is no way back to
      // allow for.
      const int k = tens == 0 ? 0 : (animDirection == 1 ? 6 - tens : tens);
      // The slot's speed serves as the warning length in hundreds of frames here: 1.5 gives 150.
      laserWarnFrames = TruncToInt(Slot(9).speed * 100.0f);
      laserFireFrames = Slot(9).roundTrip;
      // The pace divisor stays positive even for a counter far past the idle range.
      const int divisor = k + 10 > 0 ? k + 10 : 1;
      // The warning is shared out over k steps back and ten more for opening. With 280 warning
      // frames and counter 25 rising, 280 / 14 gives 20 counts a picture.
      eyeStep = laserWarnFrames / divisor;
      // A short warning would give 0, and eyeStep is a divisor in this state and the next two.
      if (eyeStep < 1) eyeStep = 1;
      const float q = static_cast<float>(eyeStep) / 10.0f;
      // The counter is rescaled to the new pace so the picture does not jump: with eyeStep 20,
      // counter 25 becomes 50, and 50 / 20 is still picture 2. The turning point grows likewise,
      // from 40 to 80.
      animFrame = TruncToInt(static_cast<float>(animFrame) * q);
      eyeTurnFrame = TruncToInt(q * 40.0f);
      turn(eyeTurnFrame - 1);
      picture = animFrame / eyeStep;
      if (running) animFrame += animDirection;
      laserState = 4;
      eyeCount = 1;
      break;
    }
    case 4:
      turn(eyeTurnFrame - 1);
      picture = animFrame / eyeStep;
      if (running) {
        animFrame += animDirection;
        eyeCount += 1;
      }
      // Picture 0 ends the return. The counter restarts for the opening, but eyeCount runs on, so
      // the warning time covers both states.
      if (animFrame / eyeStep == 0) {
        laserState = 1;
        animFrame = 0;
      }
      break;
    case 1:
      picture = animFrame / eyeStep;
      // The opening stops at picture 8 and holds it until eyeCount reaches the warning length.
      if (picture > 8) picture = 8;
      if (running) {
        animFrame += 1;
        eyeCount += 1;
      }
      if (eyeCount >= laserWarnFrames) {
        laserState = 2;
        animFrame = 0;
      }
      break;
    case 2:
      // Firing alternates pictures 10 and 11, five counts apiece.
      picture = animFrame % 10 < 5 ? 10 : 11;
      if (running) animFrame += 1;
      if (animFrame >= laserFireFrames) {
        // The direction may still be -1 from the return; with the counter at 0, the idle turn sets
        // it to 1 on the next running frame.
        laserState = 0;
        animFrame = 0;
      }
      break;
    default: break;
  }
  eyePicture = picture;
}

void EnemyTypeC::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (record == nullptr || StageNumber < 1 || StageNumber > 6) return;
  EnemyPainter painter(device, quadBuffer);
  const uint32_t colour = Colour(*record);
  if (StageNumber == 5) {
    // The battery: still until its laser is within 160 frames, then charging, the warning beam at the end.
    gfx::Texture* still = StageEnemyTexturesC[0];
    // For a laser due at frame 400 the charge starts at phaseFrame 240. A negative counter also
    // keeps the battery still, and nothing in this method lifts it again.
    if (Slot(9).fireFrame > phaseFrame + 160 || animFrame < 0) {
      painter.Quad(still, drawQuad.Get(), colour, 1);
      return;
    }
    StepRunning(animFrame, animDirection);
    // State 5 ends the charge for good by setting the counter to the negative mark tested above.
    if (laserState == 5) {
      animFrame = -1;
      painter.Quad(still, drawQuad.Get(), colour, 1);
      return;
    }
    Cycle(animFrame, 160);
    // The first 120 counts show pictures 0 to 9, twelve counts each.
    if (animFrame < 120) {
      painter.Quad(StageEnemyTexturesC[animFrame / 12], drawQuad.Get(), colour, 1);
      return;
    }
    QuadCorners* beam = SharedRect(0, 0, 0, 0);
    // The shared rectangle may be unavailable, so its corners are written only after this test.
    // The beam is 64 px wide and runs upwards from 16 px to 800 px above the battery.
    if (beam != nullptr) {
      *beam->corners[0] = {x - 32.0f, y - 16.0f};
      *beam->corners[1] = {x - 32.0f, y - 800.0f};
      *beam->corners[2] = {x + 32.0f, y - 800.0f};
      *beam->corners[3] = {x + 32.0f, y - 16.0f};
    }
    // Alpha climbs from 100/120 at count 120 to 119/120 at 139, then runs from 20/120 at 140 down
    // to 1/120 at 159.
    const float a = animFrame < 140 ? static_cast<float>(animFrame - 20) / 120.0f
                                    : static_cast<float>(160 - animFrame) / 120.0f;
    const uint32_t alpha = Channel(a) << 24;
    painter.Quad(GeneralLaserTexture, beam, alpha | kBeamShade, 1);
    // The dark pass is drawn first and the bright one added over it; Normal must follow, or the
    // battery picture would be drawn additively as well.
    painter.Additive();
    painter.Quad(GeneralLaserTexture, beam, alpha | 0x00FFFFFFu, 1, 3);
    painter.Normal();
    // Plays the charging pictures backwards, four counts each: 9 at count 120, 0 at 159.
    painter.Quad(StageEnemyTexturesC[9 - (animFrame - 120) / 4], drawQuad.Get(), colour, 1);
    return;
  }
  gfx::Texture* body = nullptr;
  bool twice = false;
  switch (StageNumber) {
    case 1:
      // The negative stretch prolongs picture 0: it lasts from -10 to 9, twenty counts, while
      // pictures 1 to 13 take ten each.
      if (animFrame >= 140) animFrame = -10;
      body = StageEnemyTexturesC[animFrame < 0 ? 0 : animFrame / 10];
      break;
    // The picture comes from StepEye, which also owns the counter on this stage, so no step
    // follows the draw.
    case 2: body = EvilEyeAttackTextures[eyePicture]; break;
    case 3: body = StageEnemyTexturesC[0]; break;
    case 4:
      Cycle(animFrame, 20);
      body = StageEnemyTexturesC[Pick(kPingPong4, animFrame / 5) + (record->illusory != 0 ? 3 : 0)];
      twice = true;
      break;
    default:
      Cycle(animFrame, 60);
      body = StageEnemyTexturesC[Pick(kGem, animFrame / 5)];
      twice = true;
      break;
  }
  painter.Quad(body, drawQuad.Get(), colour, facing);
  if (twice) painter.Quad(body, drawQuad.Get(), colour, facing);
  DrawSharedEnemyEffects(*this, painter, body, kEyeBlinkStrips, true);
  if (StageNumber == 1) StepPaused(animFrame);
  if (StageNumber == 4 || StageNumber == 6) StepRunning(animFrame, animDirection);
}

void EnemyTypeD::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (record == nullptr || StageNumber < 1 || StageNumber > 6) return;
  EnemyPainter painter(device, quadBuffer);
  // The ghost climbs 1 to 22, falls back from 15 to 0 and climbs again.
  if (ClockStep != 0) {
    animFrame = static_cast<int8_t>(animFrame + animDirection);
    if (animFrame >= 23) {
      // 15 is the last count of picture 1, so the fall leaves picture 2 at once.
      animFrame = 15;
      animDirection = -animDirection;
    } else if (animFrame <= 0 && animDirection == -1) {
      animDirection = 1;
    }
  }
  gfx::Texture* body = GhostTextures[animFrame / 8];
  painter.Quad(body, drawQuad.Get(), Colour(*record), facing);
  DrawSharedEnemyEffects(*this, painter, body, kBlinkStrips, false);
}

void EnemyTypeE::DrawCrystal(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  EnemyPainter painter(device, quadBuffer);
  const float size = record->size;
  const uint32_t colour = Colour(*record);
  if (size <= 0.95f && phase == 0) {
    // Fading in: about 6 of alpha a frame.
    const uint32_t alpha = Channel(static_cast<float>(colour >> 24) / 255.0f + 0.025f);
    // Written back because the next draw continues the fade from this alpha; the colour bits are
    // kept.
    record->colour = static_cast<int32_t>(alpha << 24 | (colour & 0x00FFFFFFu));
    painter.Quad(StageEnemyTexturesD[size > 0.45f ? 1 : 2], drawQuad.Get(), Colour(*record), facing);
    return;
  }
  if (animFrame >= 60) {
    animDirection = -animDirection;
    animFrame = 0;
  }
  // With a direction of 1 or -1 the glow's alpha changes by 60/120, or one half, between two
  // reversals.
  glowColour[3] += static_cast<float>(animDirection) / 120.0f;
  float scale = 0.25f;
  int picture = 2;
  if (size > 0.95f) {
    scale = size;
    picture = 0;
  } else if (size > 0.45f) {
    scale = 0.5f;
    picture = 1;
  }
  // The margins follow the crystal's size class: at size 0.5 the scale is 0.5 and they are 5, 10,
  // 5 and 15 px.
  const QuadCorners* glow = SharedOutset(drawQuad.Get(), 10.0f * scale, 20.0f * scale, 10.0f * scale, 30.0f * scale);
  // glowColour holds red, green, blue and alpha in that order, so alpha is taken from the end for
  // the ARGB value.
  const uint32_t glowArgb = Channel(glowColour[3]) << 24 | Channel(glowColour[0]) << 16 |
                            Channel(glowColour[1]) << 8 | Channel(glowColour[2]);
  painter.Quad(StageEnemyTexturesD[3], glow, glowArgb, facing, 3);
  painter.Quad(StageEnemyTexturesD[picture], drawQuad.Get(), colour, facing);
  animFrame = static_cast<int8_t>(animFrame + 1);
}

void EnemyTypeE::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (record == nullptr) return;
  if (StageNumber == 4) {
    DrawCrystal(device, quadBuffer);
    return;
  }
  if (StageNumber < 1 || StageNumber > 6 || StageNumber == 5) return;
  EnemyPainter painter(device, quadBuffer);
  int picture = 0;
  switch (StageNumber) {
    case 1: Cycle(animFrame, 32); picture = animFrame / 8; break;
    case 3: Cycle(animFrame, 30); picture = Pick(kPingPong6, animFrame / 5); break;
    default: Cycle(animFrame, 90); picture = Pick(kDragon, animFrame / 5); break;
  }
  gfx::Texture* body = StageEnemyTexturesD[picture];
  const uint32_t colour = Colour(*record);
  if (StageNumber == 2 && record->normalFarDefence >= kHaloDefence) {
    // The halo of a shielded dragon grows to 30 px and starts again, paused or not.
    animDirection = animDirection >= 30 ? 0 : animDirection + 1;
    const float k = static_cast<float>(animDirection);
    const QuadCorners* halo = SharedOutset(drawQuad.Get(), k, k, k, k);
    painter.Quad(body, halo, kHaloShade, facing);
    painter.Additive();
    painter.Quad(body, halo, colour, facing);
    painter.Normal();
  }
  painter.Quad(body, drawQuad.Get(), colour, facing);
  DrawSharedEnemyEffects(*this, painter, body, kBlinkStrips, false);
  if (StageNumber == 3) {
    StepRunning(animFrame, animDirection);
  } else {
    StepPaused(animFrame);
  }
}

void EnemyTypeF::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (record == nullptr) return;
  if (StageNumber == 4) {
    EnemyPainter painter(device, quadBuffer);
    // Sizes from 1.0 up use picture 0 and smaller ones picture 1.
    painter.QuadVFlip(SpecialEnemyTextures[record->size >= 1.0f ? 0 : 1], drawQuad.Get(), Colour(*record), facing);
    return;
  }
  if (StageNumber != 5) return;
  EnemyPainter painter(device, quadBuffer);
  if (record->durability > 0.0f) {
    // The glow spreads half a pixel a draw, to 8 px at count 16, then starts again; the plain icon
    // is drawn over it at a fixed size.
    const float k = static_cast<float>(animFrame) * 0.5f;
    const QuadCorners* bar = SharedRect(x - 64.0f - k, y - 46.0f - k, x + 64.0f + k, y - 14.0f + k);
    painter.Quad(AttackIconTexture, bar, kHaloShade, 1);
    painter.Additive();
    painter.Quad(AttackIconTexture, bar, kIconGlow, 1);
    painter.Normal();
    animFrame = static_cast<int8_t>(animFrame >= 16 ? 0 : animFrame + 1);
    painter.Quad(AttackIconTexture, SharedRect(x - 64.0f, y - 46.0f, x + 64.0f, y - 14.0f), kWhite, 1);
  }
  // Red at full durability, turning purple as it falls, blue at none.
  const float left = startDurability != 0.0f ? record->durability / startDurability : 0.0f;
  const uint32_t kept = Colour(*record) & 0xFF00FF00u;
  // At half durability red is full and blue is 0.5 - 0.25 = 0.25; alpha and green come from the
  // old colour.
  const uint32_t tint = left != 0.0f ? 0x00FF0000u | Channel(0.5f - 0.5f * left) : 0x000000FFu;
  record->colour = static_cast<int32_t>(kept | tint);
  // The first picture stays untinted, and the second carries the durability colour over it.
  painter.Quad(SpecialEnemyTextures[0], drawQuad.Get(), kWhite, facing);
  painter.Quad(SpecialEnemyTextures[1], drawQuad.Get(), Colour(*record), facing);
}
