#include "enemy/jewel.h"

#include "assets/texture_slots.h"
#include "boss/laser_type_a.h"
#include "enemy/enemy_record.h"
#include "math/random.h"
#include "player/player_sounds.h"
#include "render/quad_draw.h"
#include "stage/play_rules.h"
#include "stage/stage_state.h"

namespace gfx = platform::gfx;

namespace {
constexpr int kJewelType = 6;
constexpr int kAnimFrames = 30;
constexpr int kFramesEach = 5;
constexpr int kLaserVoice = 19;
constexpr int kChildVoice = 15;
constexpr uint32_t kVoices = 3;
constexpr uint32_t kChildVoiceChance = 5;
constexpr int kWidenFrom = 600;
constexpr float kWidenStep = 5.0f;
constexpr int32_t kBeamOnlyLaser = 2;

// The ring's order spreads a wave of 2, 4 or 8 evenly.
constexpr JewelRingCourse kRing[kJewelRingSize] = {
    {0, 0, 180},      {180, 1800, 0},  {90, 2700, 270},  {270, 900, 90},
    {45, 3150, 225},  {135, 2250, 315}, {225, 1350, 45}, {315, 450, 135},
};

// The child template the second jewel of a pair turns while it spawns: the
// 9th record from the end for kind 0, the 8th for kind 1 (in the editor's
// table records 501 and 502); its direction while spawning and after.
struct PairTemplate {
  int fromEnd;
  int editIndex;
  float spawning;
  float after;
};
constexpr PairTemplate kPairTemplates[2] = {{9, 501, 281.0f, 19.0f}, {8, 502, 271.0f, 89.0f}};

void Voice(int first) {
  const uint32_t r = EffectRandom.Next();
  RequestBossVoice(first + static_cast<int>(r % kVoices));
}
}  // namespace

bool JewelRingCourseOf(int type, JewelRingCourse& course) {
  if (type < 0 || type >= kJewelRingSize) return false;
  course = kRing[type];
  return true;
}

Jewel::Jewel(Enemy* jewelRecord, int jewelType, int waveKind)
    : EnemyTask(JewelList, jewelRecord, 0.0f), kind(waveKind), type(jewelType) {
  drawHalfWidth = drawHalfHeight = 32.0f;
  hitHalfWidth = hitHalfHeight = 15.0f;
  classMode = 1;
  spriteRadius = 0.0f;
  if (record == nullptr) return;
  if ((kind == 0 || kind == 1) && type == 1) {
    CurrentPhase().targetX = 50.0f;
    CurrentPhase().targetY = 400.0f;
    Aim();
    record->phases[2].targetX = 90.0f;
  }
  JewelRingCourse course{};
  if (kind == 2 && JewelRingCourseOf(type, course)) {
    record->slots[1][0].targetX = course.out;
    record->slots[1][0].moveP[1] = course.curve;
    record->phases[1].moveP[1] = course.curve;
    CurrentPhase().targetX = course.out;
    Aim();
    record->phases[2].targetX = course.back;
  }
  record->type = kJewelType;
}

int Jewel::Step() {
  if (record == nullptr || phase != 1) return 1;
  if (kind == 2) {
    if (phaseFrame == 1) Voice(kLaserVoice);
    FireLaser();
    if (phaseFrame >= kWidenFrom) {
      record->phases[1].moveA[1] += kWidenStep;
      record->phases[1].moveB[1] += kWidenStep;
    }
    return 1;
  }
  if (kind != 0 && kind != 1) return 1;
  if (phaseOneStarted == 0) {
    childCountdown = 0;
    phaseOneStarted = 1;
  }
  if (childCountdown == 0 && EffectRandom.Next() % kChildVoiceChance == 0) Voice(kChildVoice);
  if (type == 0) {
    SpawnChildren();
    return 1;
  }
  const PairTemplate& pair = kPairTemplates[kind];
  // A table too short for the template leaves the children's direction alone.
  Enemy* child = StageTemplateRecord(pair.fromEnd, pair.editIndex);
  if (child != nullptr) child->phases[0].targetX = pair.spawning;
  SpawnChildren();
  if (child != nullptr) child->phases[0].targetX = pair.after;
  return 1;
}

void Jewel::FireLaser() {
  if (record == nullptr) return;
  BulletSlot& slot = Slot(0);
  // Its fire frame never moves on: in the half-speed world the update that
  // leaves the clock standing would fire it a second time.
  if (slot.fireFrame != phaseFrame || (ClockStep == 0 && PlayRulesAtLeast(1))) return;
  LaserTypeA::ConstructAttached(*this, LaserParamsFromSlot(slot, facing, taskId, kBeamOnlyLaser, slot.gravity * 10.0f));
}

void Jewel::Draw(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  if (record == nullptr) return;
  if (animFrame >= kAnimFrames || animFrame < 0) animFrame = 0;
  DrawQuad(device, quadBuffer, BossPropTexturesB[animFrame / kFramesEach], drawQuad.Get(),
           static_cast<uint32_t>(record->colour), facing);
  animFrame += ClockStep;
}
