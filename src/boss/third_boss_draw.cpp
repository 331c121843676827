// The ThirdBoss's picture by its pose: the body, the anchor summon (which
// gives way to the wait pose after 140 frames), the wait and the attack.
// The pose and its counter move in StepDrawState; Draw changes nothing.
#include <algorithm>

#include "assets/texture_slots.h"
#include "boss/third_boss.h"
#include "enemy/enemy_draw.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr int kBodyCycle = 40;
constexpr int kSummonFrames = 140;
constexpr int kWaitCycle = 18;
constexpr int kWaitFramesEach = 6;
constexpr int kAttackEnd = 20;
constexpr int kAttackHold = 10;  // frame 0 once, then frame 1 held
constexpr int kFramesEach = 10;

template <size_t N>
int FrameOf(const int8_t (&table)[N], int counter) {
  return table[std::clamp(counter / kFramesEach, 0, static_cast<int>(N) - 1)];
}
}  // namespace

void ThirdBoss::StepDrawState() {
  if (record == nullptr) return;
  shown.hidden = away != 0;
  // Away, the counter stands still.
  if (shown.hidden) return;
  // Each pose's counter rule comes before its picture is picked.
  switch (pose) {
    case kSummon:
      // The summon's end gives the wait pose; this frame still shows the summon's first picture.
      if (animFrame >= kSummonFrames) {
        animFrame = 0;
        pose = kWait;
      }
      shown.pose = kSummon;
      shown.picture = static_cast<int8_t>(FrameOf(ThirdBossSummonFrames, animFrame));
      break;
    case kWait:
      if (animFrame >= kWaitCycle) animFrame = 0;
      shown.pose = kWait;
      shown.picture = static_cast<int8_t>(std::clamp(animFrame / kWaitFramesEach, 0, 2));
      break;
    case kAttack:
      if (animFrame >= kAttackEnd) animFrame = kAttackHold;
      shown.pose = kAttack;
      shown.picture = static_cast<int8_t>(std::clamp(animFrame / kFramesEach, 0, 1));
      break;
    default:
      if (animFrame >= kBodyCycle) animFrame = 0;
      shown.pose = kNormal;
      shown.picture = static_cast<int8_t>(FrameOf(ThirdBossBodyFrames, animFrame));
      break;
  }
  animFrame += ClockStep;
}

void ThirdBoss::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (record == nullptr || shown.hidden) return;
  EnemyPainter painter(device, quadBuffer);
  gfx::Texture* picture = nullptr;
  switch (shown.pose) {
    case kSummon: picture = BossPoseTextures[std::clamp(static_cast<int>(shown.picture), 0, 12)]; break;
    case kWait: picture = BossPoseTexturesB[std::clamp(static_cast<int>(shown.picture), 0, 2)]; break;
    case kAttack: picture = BossPoseTexturesC[std::clamp(static_cast<int>(shown.picture), 0, 1)]; break;
    default: picture = BossBodyTextures[std::clamp(static_cast<int>(shown.picture), 0, 2)]; break;
  }
  painter.Quad(picture, drawQuad.Get(), static_cast<uint32_t>(record->colour), facing);
}

void StepThirdBossDrawStates() {
  if (ThirdBossList == nullptr) return;
  for (Task* task = ThirdBossList->First(); task != nullptr; task = ThirdBossList->After(task)) {
    static_cast<ThirdBoss*>(task)->StepDrawState();
  }
}
