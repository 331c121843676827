/*
 * Turns the bosses' state into a short list of rectangles and draws that list. BossLifeBarPieces
 * runs MainBar and then MidBossBar over one Pieces writer, so array order is drawing order, and
 * both add their frame first so that the gauges land on top of it. DrawBossLifeBars then places
 * SharedQuad for one piece at a time and picks the texture and draw call by the piece's part. The
 * geometry is worked out without a device; only the drawing half needs one.
 */
#include "overlay/life_bar.h"

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "boss/boss_flow.h"
#include "boss/boss_services.h"
#include "math/colour.h"
#include "overlay/boss_views.h"
#include "overlay/gauges.h"
#include "player/player_record.h"
#include "render/glyph_numbers.h"
#include "render/glyph_text.h"
#include "render/quad_draw.h"
#include "render/shared_quad.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace gfx = platform::gfx;

namespace {
// The frame, and the rows of the segments and of the long gauge.
constexpr float kFrameLeft = 2.0f, kFrameTop = 416.0f, kFrameRight = 639.0f, kFrameBottom = 479.0f;
constexpr float kSegmentTop = 420.0f, kSegmentBottom = 483.0f;
constexpr float kLongLength = 600.0f;
constexpr float kLongLeftBase = 617.0f, kLongRight = 625.3f, kLongTop = 416.5f, kLongBottom = 479.5f;
constexpr int kTimeDigits = 3;
constexpr float kTimeSize = 16.0f, kTimeX = 608.0f, kTimeY = 428.0f;
constexpr float kFadeFromY = 280.0f;
constexpr float kFadePerPixel = 0.005f;
constexpr int kFinalForm = 3;

// Segment p of a stage's bar spans x left + pitch p .. right + pitch p.
struct SegmentLayout {
  int lastPhase;
  float length;  // L, what a full segment stands for
  float left;
  float right;
  float pitch;
};
constexpr SegmentLayout kThreeForms{2, 200.0f, 17.0f, 218.3f, 203.0f};
constexpr SegmentLayout kFourForms{3, 150.0f, 17.0f, 167.0f, 153.0f};
// Indexed by stage - 1, so stages 4 and 5 get four forms and the others three. MainBar's stage
// check must stay ahead of the lookup.
constexpr const SegmentLayout* kLayouts[6] = {&kThreeForms, &kThreeForms, &kThreeForms,
                                              &kFourForms,  &kFourForms,  &kThreeForms};

// Appends to the caller's array without owning it. A piece past the capacity is dropped silently,
// so check kMaxLifeBarPieces when adding pieces: stage 6 from phase 0 can take 5 for the main bar
// plus 3 for the mid-boss, 8 in all.
class Pieces {
 public:
  Pieces(LifeBarPiece* out, int capacity) : out_(out), capacity_(capacity) {}
  void Add(LifeBarPart part, float left, float top, float right, float bottom) {
    if (count_ < capacity_) out_[count_++] = {part, left, top, right, bottom, 0};
  }
  // The seconds left of `phase`: only forms 0 to 3 have a clock, and a clock run out shows none.
  void Time(int phase) {
    if (phase < 0 || phase > 3) return;
    const int frames = BossPhaseTimers[phase];
    if (frames < 0 || count_ >= capacity_) return;
    // Whole seconds, rounded down: 599 frames show 9, and the last 59 frames show 0.
    out_[count_++] = {LifeBarPart::Time, kTimeX, kTimeY, kTimeX + kTimeSize, kTimeY + kTimeSize, frames / 60};
  }
  int Count() const { return count_; }

 private:
  LifeBarPiece* out_;
  int capacity_;
  int count_ = 0;
};

// The gauge's length for `full` pixels; 0 when the start durability gives
// nothing to divide by, and a NaN durability shows none either.
float GaugeLength(float full, const BossView& boss) {
  if (boss.startDurability <= 0) return 0.0f;
  // With full = 200, a durability of 250 out of 1000 gives 50 px; a negative durability ends up as
  // 0.
  const float length = full * boss.durability / static_cast<float>(boss.startDurability);
  return length > 0.0f ? length : 0.0f;
}

// The right edge is fixed and the left one moves: a length of 600 starts at x 17, a length of 300
// at x 317.
void LongGauge(Pieces& pieces, float length) {
  pieces.Add(LifeBarPart::LongGauge, kLongLeftBase - length, kLongTop, kLongRight, kLongBottom);
}

void MainBar(Pieces& pieces) {
  const int stage = StageNumber;
  if (SceneId != kSceneBossBattle || stage < 1 || stage > 6) return;
  if (stage == 6 && BossDefeated != 0) return;
  BossView boss;
  if (!FirstBoss(BossListOfStage(stage), boss)) return;
  // The three-form layout ends at phase 2, so the segment loop below would add nothing for this
  // form.
  if (stage == 6 && boss.phase >= kFinalForm) {
    pieces.Add(LifeBarPart::LongFrame, kFrameLeft, kFrameTop, kFrameRight, kFrameBottom);
    const float length = GaugeLength(kLongLength, boss);
    if (length > 0.0f) LongGauge(pieces, length);
    pieces.Time(boss.phase);
    return;
  }
  pieces.Add(LifeBarPart::Frame, kFrameLeft, kFrameTop, kFrameRight, kFrameBottom);
  const SegmentLayout& layout = *kLayouts[stage - 1];
  const float length = GaugeLength(layout.length, boss);
  if (length <= 0.0f) {
    // An emptied gauge keeps its clock on stage 6 but loses it on the other stages; the frame
    // stays either way.
    if (stage == 6) pieces.Time(boss.phase);
    return;
  }
  // The current form's segment empties from its left end; finished forms have none.
  for (int p = boss.phase; p <= layout.lastPhase; ++p) {
    // Stage 1, phase 1, half the durability left: length is 100, so segment 1 runs from 17 + 203 +
    // 200 - 100 = 320 to 421.3, and segment 2 is full, from 423 to 624.3.
    const float shift = layout.pitch * static_cast<float>(p);
    const float left = layout.left + shift + (p == boss.phase ? layout.length - length : 0.0f);
    pieces.Add(LifeBarPart::Segment, left, kSegmentTop, layout.right + shift, kSegmentBottom);
  }
  pieces.Time(boss.phase);
}

void MidBossBar(Pieces& pieces) {
  BossView boss;
  if (StageNumber != 6 || !FirstBoss(BossList, boss)) return;
  pieces.Add(LifeBarPart::LongFrame, kFrameLeft, kFrameTop, kFrameRight, kFrameBottom);
  const float length = GaugeLength(kLongLength, boss);
  // Unlike the final form in MainBar, an empty gauge here hides the clock too and leaves the frame
  // alone.
  if (length <= 0.0f) return;
  LongGauge(pieces, length);
  pieces.Time(boss.phase);
}
}  // namespace

uint32_t BossLifeBarColour() {
  float a = 1.0f;
  // Without a hit centre y counts as 0, which keeps the bars opaque. At y 380 the alpha is 1 - 100
  // * 0.005 = 0.5.
  const float y = ThePlayer.hitCentre != nullptr ? ThePlayer.hitCentre->y : 0.0f;
  if (y >= kFadeFromY) a = 1.0f - (y - kFadeFromY) * kFadePerPixel;
  return FadedArgb(a, 0xFFFFFFu);
}

int BossLifeBarPieces(LifeBarPiece* out, int capacity) {
  Pieces pieces(out, capacity);
  MainBar(pieces);
  MidBossBar(pieces);
  return pieces.Count();
}

void DrawBossLifeBars(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (SharedQuad == nullptr) return;
  LifeBarPiece pieces[kMaxLifeBarPieces];
  const int count = BossLifeBarPieces(pieces, kMaxLifeBarPieces);
  if (count == 0) return;
  const uint32_t colour = BossLifeBarColour();
  for (int i = 0; i < count; ++i) {
    const LifeBarPiece& piece = pieces[i];
    // DrawQuadInset takes no corners and reads SharedQuad itself, so the quad must be placed
    // before the switch, anew for each piece.
    SetRectCorners(SharedQuad, piece.left, piece.top, piece.right, piece.bottom);
    switch (piece.part) {
      case LifeBarPart::Frame: DrawQuad(device, quadBuffer, BossLifeFrameTexture, SharedQuad, colour, 1); break;
      case LifeBarPart::LongFrame:
        DrawQuad(device, quadBuffer, BossLifeFrameLongTexture, SharedQuad, colour, 1);
        break;
      case LifeBarPart::Segment: DrawQuadInset(device, quadBuffer, BossLifeGaugeTexture, colour); break;
      case LifeBarPart::LongGauge: DrawQuadInset(device, quadBuffer, BossLifeGaugeLongTexture, colour); break;
      case LifeBarPart::Time:
        DrawSignedDigits(device, quadBuffer, piece.seconds, kTimeDigits, kTimeSize, piece.left, piece.top, colour);
        break;
    }
  }
}
