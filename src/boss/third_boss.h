// ThirdBoss: the boss of stage 3, three forms (0 to 2), each an enemy run by
// its record's phases through the generic enemy update. The class adds the
// warp (shortly before a warp phase ends it vanishes into a portal, shows
// decoys in form 1 or leaves extra enemies in form 2, and comes back at one
// of nine stations), the anchor charge of forms 1 and 2 (one frame before
// the record's children release an anchor, the anchor and the boss's own
// slot 0 are aimed at the heroine from the boss's facing side), the form's
// clock and time-out that the phase flow reads (boss_flow.h), and its poses.
//
// The pose's animation is state the logic reads (the summon pose gives way
// to the wait pose after 140 frames, the anchors' release and the kill pass
// restart it): it moves in StepDrawState, once per update in which the
// gameplay frame ran; the draw only draws.
#pragma once

#include <cstdint>

#include "boss/boss_base.h"

namespace platform::gfx {
class Device;
class VertexBuffer;
}  // namespace platform::gfx

// The nine stations a warp comes back at.
constexpr int kThirdBossStationCount = 9;
struct ThirdBossStation {
  float x;
  float y;
};
extern const ThirdBossStation ThirdBossStations[kThirdBossStationCount];
// Stations a difficulty draws among: 5 on Page, 7 on Knight, all nine above.
int ThirdBossStationChoices(int difficulty);
// The body's pictures by animFrame / 10, and the summon pose's.
extern const int8_t ThirdBossBodyFrames[4];
extern const int8_t ThirdBossSummonFrames[14];
// Form 1's decoys a warp shows (1, 3, 4, 5) and form 2's extra enemies (0, 2, 4, 5), Page .. King.
int ThirdBossDecoys(int difficulty);
int ThirdBossExtras(int difficulty);

// What the boss's draw shows, as the drawn-state step left it.
struct ThirdBossPicture {
  bool hidden = true;  // away: nothing drawn
  int8_t pose = 0;     // the picture set
  int8_t picture = 0;  // into it
};

class ThirdBoss : public BossBase {
 public:
  LUME_POOLED_IN(ThirdBossList)

  enum Pose : int32_t { kNormal = 0, kSummon = 1, kWait = 2, kAttack = 3 };

  // On `record` (null builds a bare boss that runs nothing), form `form`.
  explicit ThirdBoss(Enemy* record = nullptr, int form = 0);

  // The action of the form and enemy phase, then the clock. Always 1.
  int Step();
  // Forms 1 and 2, once: the cut-in, its sound and voice, the defences back.
  void BeginNamedAttack();
  // The warp at `countdown` frames before its phase ends (241, 121 or 1):
  // present, it vanishes; away, 121 shows form 1's decoys and 1 or 241 bring
  // it back at its station.
  void Warp(int countdown);

  void StepDrawState();
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  int32_t away = 0;
  int32_t station = 0;  // 0..8, of the next return
  int32_t rearmChildDelay = 0;
  float appearPoint[2] = {};
  float savedHitHalf[2] = {};
  int32_t animFrame = 0;
  int32_t pose = kNormal;
  ThirdBossPicture shown;

 private:
  // A warp when the phase's change value is 241, 121 or 1 frames ahead.
  void WarpCheck(int p);
  // Forms 1 and 2, enemy phase 2: the anchor and slot 0 aimed, the attack pose.
  void AnchorCharge();
  void CountClock();
  void Vanish();
  void Reappear();
  // A station index that differs from the boss's own and from every one in `taken`.
  int DrawFreeStation(const int* taken, int count);
};

// The drawn-state step of every boss of ThirdBossList.
void StepThirdBossDrawStates();
