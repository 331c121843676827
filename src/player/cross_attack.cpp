/*
 * Applies one frame of the cross attack to the current stage. RunCrossHits picks the stage's table
 * and runs its rows from top to bottom; a row names a pass and, for the plain enemy passes, the
 * list it walks. Enemy passes mostly go through Walk, which tests the area, calls Strike and then
 * an optional boss reaction, while bullets and other objects go through ForTouched, whose callback
 * may delete them. The geometry tests return 0 for a touch and 1 for a miss. crossHitOnce on an
 * enemy stops a second strike, and the player's gauge, toggle and hp change along the way.
 */
#include "player/cross_attack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/scene.h"
#include "boss/boss_parts.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "enemy/enemy_task.h"
#include "enemy/pattern_bullets.h"
#include "enemy/special_bullets.h"
#include "enemy/special_enemies.h"
#include "math/random.h"
#include "player/hit_shapes.h"
#include "player/player_record.h"
#include "player/player_sounds.h"
#include "player/sub_shot_passes.h"
#include "save/environment_file.h"
#include "stage/ars_magna_state.h"
#include "stage/beat.h"
#include "stage/effects.h"
#include "stage/explosion.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace {
constexpr int kRoundBody = 1;
constexpr float kCounterGauge = 95.0f;
constexpr int kCounterShake = 10;
constexpr int kHitShake = 5;
constexpr int kHitChannel = 9;
constexpr int kCounterChannel = 10;
constexpr int kBreakChannel = 26;    // the stage attack sound
constexpr int kShatterChannel = 31;
constexpr int kBossCrossVoice = 10;  // 10 + r mod 3 (the fourth boss: mod 4)
constexpr uint32_t kCutVoiceChance = 1000;
constexpr int kCutBurst = 5;
constexpr float kLargeTypeE = 0.95f;
constexpr float kBodySegmentDamage = 10.0f;
constexpr float kFullHealth = 100.0f;
// The colour is held signed, so all bits set is -1 here.
constexpr int32_t kWhite = static_cast<int32_t>(0xFFFFFFFFu);
constexpr float kGuardTimer = 10.0f;
constexpr float kEclipseFullSize = 15.0f;
constexpr int32_t kTargetsReleased = 2;
constexpr float kFeatherSwing = 3.0f;
constexpr float kFeatherFall = 0.2f;

// Feathers of a shattered lance by Difficulty: points on each tip side, and
// the count that spaces them along each edge of the hit rectangle.
constexpr int kTipCount[4] = {1, 3, 4, 5};
constexpr int kEdgeCount[4] = {10, 10, 15, 5};

// Turns difficulty 1..4 into row 0..3. Values outside take the nearest row, so 0 reads row 0 and 9
// reads row 3, and the four-entry tables are not overrun.
int DifficultyRow(int difficulty) { return std::clamp(difficulty, 1, 4) - 1; }

bool IsLapis(const PlayerDate& p) { return p.heroine == kLapis; }

float Distance(float ax, float ay, float bx, float by) {
  const float dx = ax - bx;
  const float dy = ay - by;
  return std::sqrt(dx * dx + dy * dy);
}

// The quick rejection against the area's box, with the body's box.
bool ApartFromArea(const PlayerDate& p, float left, float right, float top, float bottom) {
  // Points 0 and 1 give the left and right bounds. The vertical bounds come from points 1 and 2
  // when facing right, else from 0 and 3. Comparisons are strict, so boxes that just meet still go
  // on to the exact test. Lapis's circle passes through here too, so crossArea must enclose it or
  // hits near its rim are lost.
  const QuadPoint* a = p.crossArea.points;
  if (right < a[0].x || left > a[1].x) return true;
  if (p.facingRight != 0) return top > a[2].y || bottom < a[1].y;
  return top > a[3].y || bottom < a[0].y;
}

// A quad body: for Lapis her circle against it, for the others a corner
// inside the area or two edges crossing.
bool QuadTouchesArea(const QuadStore& quad, const PlayerDate& p) {
  // TestPointQuadHit answers 0 for a hit, while this function answers true, hence the comparison.
  if (IsLapis(p)) return TestPointQuadHit(p.position->x, p.position->y, p.crossReach, quad) == 0;
  return AnyCornerInside(quad, p.crossArea) || EdgesCross(quad, p.crossArea);
}

// Copies a bare corner array into the store that QuadTouchesArea takes; the reference to exactly
// four points makes an array of another size fail to compile.
QuadStore QuadOf(const QuadPoint (&points)[4]) {
  QuadStore quad;
  for (int i = 0; i < 4; ++i) quad.points[i] = points[i];
  return quad;
}

// The gauge is set, not added to, so 30 and 60 both become 95 and several counters in one frame
// leave it at 95.
void FlipToggleAndRefill(PlayerDate& p) {
  p.crossToggle = p.crossToggle != 0 ? 0 : 1;
  p.crossGauge = kCounterGauge;
}

// What every counter does: the tally, the Beat, the shake, the sound, and
// the gauge at 95 so that the next counter can follow.
void CountCounter(PlayerDate& p, int channel) {
  CountBeatCounter();
  // Assigned rather than summed: a plain hit later in the same frame puts the shake back to 5.
  ScreenShake = kCounterShake;
  RequestPlayerEffect(channel);
  FlipToggleAndRefill(p);
}

void RequestBossCrossVoice(uint32_t choices) {
  // Drawn from EffectRandom, so choosing a voice does not advance GameRandom. With 3 choices the
  // result is voice 10..12, with 4 it is 10..13; choices must not be 0.
  const uint32_t r = EffectRandom.Next();
  RequestBossVoice(kBossCrossVoice + static_cast<int>(r % choices));
}

// With Thorez's Reverse Ars Magna running, the cross heals a hundredth of its damage.
void Heal(PlayerDate& p, float damage) {
  // The healing follows the computed damage, even where the enemy had less durability left. A hit
  // of 350 gives 3.5 hp, and from 98 hp the cap stops it at 100.
  if (ArsMagnaTimer == 0 || p.heroine != kThorez || p.cardPosition != kReverse || p.hp >= kFullHealth) return;
  p.hp = std::min(p.hp + damage / 100.0f, kFullHealth);
}

// Position and size come from the enemy struck, the durability figures from the owner, which may
// be another object. Callers lower the durability first, so the number is shown with what remains.
void SpawnCrossNumber(float damage, const EnemyTask& enemy, const EnemyTask& owner) {
  if (ShowDamageNumbers == 0 || owner.record == nullptr) return;
  new DamageEffect(static_cast<int>(damage), enemy.x, enemy.y, std::trunc(owner.record->durability),
                   owner.maxDurability, enemy.hitHalfWidth, enemy.hitHalfHeight);
}

float NearDamage(const PlayerDate& p, const EnemyTask& enemy, int16_t defence) {
  // The counter phase lies open to the cross.
  if (InCounterPhase(enemy)) return p.crossPower;
  // The floor of 0 keeps a strong defence from raising durability: power 500 against defence 120
  // deals 380, power 350 against 400 deals 0.
  return std::max(p.crossPower - static_cast<float>(defence), 0.0f);
}

// One cross hit on `enemy`, a counter or not; `numberFrom` is whose
// durability the damage number shows.
void Strike(PlayerDate& p, EnemyTask& enemy, bool counter, const EnemyTask& numberFrom) {
  float damage = 0.0f;
  if (counter) {
    // killed is set before the damage is worked out, so it can be 1 while durability is still
    // above 0.
    enemy.CurrentPhase().charge = 0;
    enemy.killed = 1;
    CountCounter(p, kCounterChannel);
    // Called after the charge is cleared, so InCounterPhase judges the enemy in its changed state.
    // A counter uses the charge defence, a plain hit the normal one.
    damage = NearDamage(p, enemy, enemy.record->chargeNearDefence);
  } else {
    damage = NearDamage(p, enemy, enemy.record->normalNearDefence);
    ScreenShake = kHitShake;
    RequestPlayerEffect(kHitChannel);
  }
  // Must come before the number is spawned, which reads the durability from the record.
  enemy.record->durability -= damage;
  SpawnCrossNumber(damage, enemy, numberFrom);
  // Set even when the defence brought the damage down to 0, so such an enemy is not struck again
  // while the flag stands.
  enemy.crossHitOnce = 1;
  Heal(p, damage);
}

// How one list's walk differs from the plain one.
struct CrossWalk {
  // Plain function pointers without captures; a null one means the step is left out, so a default
  // CrossWalk is the ordinary walk.
  bool (*skip)(const EnemyTask&) = nullptr;        // passed by
  bool (*stop)(const EnemyTask&) = nullptr;        // ends the walk
  bool (*counter)(const EnemyTask&) = &InChargePhase;
  void (*afterCounter)(EnemyTask&) = nullptr;
  const EnemyTask* (*numberFrom)(const EnemyTask&) = nullptr;  // null: the enemy's own
};

void Walk(PlayerDate& p, TaskList* list, const CrossWalk& walk) {
  if (list == nullptr) return;
  // The next object is taken after the hit: a counter on the last boss may
  // delete its guard parts, never the object hit.
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    auto& enemy = *static_cast<EnemyTask*>(task);
    if (enemy.record == nullptr) continue;
    // Asked before skip and before the area test. It leaves the rest of the list untouched, so the
    // list's order decides who can still be hit.
    if (walk.stop != nullptr && walk.stop(enemy)) return;
    if (walk.skip != nullptr && walk.skip(enemy)) continue;
    if (enemy.crossHitOnce != 0 || CrossAreaTest(enemy, p) != 0) continue;
    // Read once before Strike, because Strike clears the phase's charge and afterCounter needs the
    // same answer.
    const bool counter = walk.counter(enemy);
    const EnemyTask* numberFrom = walk.numberFrom != nullptr ? walk.numberFrom(enemy) : &enemy;
    // A null numberFrom, as when the fourth boss has no main object, falls back to the enemy
    // itself.
    Strike(p, enemy, counter, numberFrom != nullptr ? *numberFrom : enemy);
    if (counter && walk.afterCounter != nullptr) walk.afterCounter(enemy);
  }
}

// ---- The bosses' counters ----

const EnemyTask* FourthBossNumber(const EnemyTask& enemy) {
  // A clone shows the main boss's durability although the damage is taken from the clone's own
  // record. The result may be null, which Walk handles.
  return IsCloneType(enemy) ? FourthBossMain() : &enemy;
}

void AfterFourthBossCounter(EnemyTask& /*enemy*/) {
  // Countering a clone marks the main boss as well; when the main boss was the one struck, this
  // repeats what Strike has done.
  if (EnemyTask* main = FourthBossMain()) main->killed = 1;
  RequestBossCrossVoice(4);
}

// This boss is countered by its form, not by InChargePhase as in the default walk.
bool FifthBossOpen(const EnemyTask& boss) { return static_cast<const FifthBoss&>(boss).eclipseForm == 1; }

void AfterFifthBossCounter(EnemyTask& enemy) {
  auto& boss = static_cast<FifthBoss&>(enemy);
  // Back to 0, so the next strike is a plain one until the form is 1 again.
  boss.eclipseForm = 0;
  boss.record->colour = kWhite;
  boss.eclipseSize = kEclipseFullSize;
  if (MissileTargetList != nullptr) {
    for (Task* task = MissileTargetList->First(); task != nullptr; task = MissileTargetList->After(task)) {
      // Written to each target on the list, whatever its state was before.
      static_cast<MissileTarget*>(task)->markerState = kTargetsReleased;
    }
  }
  RequestBossCrossVoice(3);
}

void AfterSixthBossCounter(EnemyTask& enemy) {
  auto& boss = static_cast<SixthBoss&>(enemy);
  // A counter under the cloak ends it at once.
  if (boss.cloaking != 0) {
    boss.cloakShift = kGuardTimer;
    boss.cloaking = 0;
    boss.cloakDraw = 0;
    boss.record->colour = kWhite;
  }
  // Every small copy goes (each gives its pool record back).
  for (Task* task = SixthBossList->First(); task != nullptr;) {
    Task* next = SixthBossList->After(task);
    if (IsGuardPart(*static_cast<EnemyTask*>(task))) {
      // The burst takes the task as its source, so it has to come before the delete.
      SpawnPhotonBurst(static_cast<Move*>(task));
      delete task;
    }
    task = next;
  }
  RequestBossCrossVoice(3);
}

// ---- Bullets and parts ----

// Calls `each` on every object of `list` for which `wanted` holds and the
// area touches; `each` may delete the object.
template <typename T, typename Wanted, typename Each>
void ForTouched(PlayerDate& p, TaskList* list, Wanted wanted, Each each) {
  if (list == nullptr) return;
  for (Task* task = list->First(); task != nullptr;) {
    // Saved first because the callback may free the current object. The callback must not delete
    // the following one, which this pointer already holds.
    Task* next = list->After(task);
    auto& object = *static_cast<T*>(task);
    // The filter runs before the geometry. There is no once-per-attack flag here, so an object
    // that survives its callback is met again next frame unless the filter turns it away.
    if (wanted(object) && CrossTouchesObject(object, p) == 0) each(object);
    task = next;
  }
}

constexpr auto kAny = [](const auto&) { return true; };

// A bullet cut by the cross: five photon particles, and it is gone.
void Burst(EnemyBullet& bullet, int channel) {
  // The photons start from the bullet, so they are spawned before it is deleted. Channel 0 means
  // no sound, and the caller's reference is dead on return.
  SpawnPhotons(&bullet, kCutBurst);
  if (channel != 0) RequestPlayerEffect(channel);
  delete &bullet;
}

void CrossButterflies(PlayerDate& p) {
  ForTouched<EnemyBullet>(p, ButterflyBulletList, kAny, [](EnemyBullet& b) { Burst(b, 0); });
}

void CrossTypeEBullets(PlayerDate& p) {
  // Shares the counter's sound channel but does not go through CountCounter, so the Beat, the
  // shake and the gauge stay as they were.
  ForTouched<EnemyBullet>(p, EBulletTypeEList, kAny, [](EnemyBullet& b) { Burst(b, kCounterChannel); });
}

void CrossMissiles(PlayerDate& p) {
  // Missiles with mainMissile at 0 pass through the cross untouched.
  ForTouched<Missile>(p, MissileList, [](const Missile& m) { return m.mainMissile != 0; },
                      [](Missile& m) { Burst(m, kCounterChannel); });
}

void CrossFeathers(PlayerDate& p) {
  // The feather lives on after being blown away, and crossHitDone keeps later frames from blowing
  // it again.
  ForTouched<Feather>(p, FeatherList, [](const Feather& f) { return f.crossHitDone == 0; }, [](Feather& f) {
    f.BlowAway();
    f.crossHitDone = 1;
  });
}

// Feathers along a - b at a + j (b - a) / (count - 1) for j below `points`.
void FeathersAlong(const QuadPoint& a, const QuadPoint& b, int count, int points) {
  // With count 5 and 4 points the steps are 0, 1/4, 1/2 and 3/4. Point b is left out because it
  // begins the next side, so a shared corner gets one feather.
  for (int j = 0; j < points; ++j) {
    // Worked out inside the loop: a count of 1 (Page's tip) places none and divides by nothing.
    const float step = static_cast<float>(j) / static_cast<float>(count - 1);
    new Feather(a.x + (b.x - a.x) * step, a.y + (b.y - a.y) * step, kFeatherSwing, kFeatherFall);
  }
}

void ShatterLance(const Lance& lance) {
  const int row = DifficultyRow(Difficulty);
  // The tip places tip - 1 feathers on each of three sides: none at difficulty 1, and 4 a side or
  // 12 in all at difficulty 4.
  const int tip = kTipCount[row];
  for (int k = 0; k < 3; ++k) FeathersAlong(lance.tipPoints[k], lance.tipPoints[(k + 1) % 3], tip, tip - 1);
  const int edge = kEdgeCount[row];
  for (int k = 0; k < 4; ++k) {
    // A third of the spacing count is dropped, leaving a bare stretch at the end of the edge. A
    // count of 10 places 7, at steps 0 to 6/9, so four edges make 28; a count of 5 places 4.
    FeathersAlong(lance.hitPoints[k], lance.hitPoints[(k + 1) % 4], edge, edge - edge / 3);
  }
  RequestPlayerEffect(kShatterChannel);
}

// ---- The stage tables ----

enum class Pass : uint8_t {
  List,
  SmallTypeD,
  RealEnemies,
  BreakTypeE,
  FourthBoss,
  FifthBoss,
  SixthBoss,
  Centipede,
  Butterflies,
  ReflectPunches,
  CutTypeEBullets,
  TypeEBullets,
  Missiles,
  ShatterLances,
  Feathers,
};
// When a row runs: always, in the boss battle (scene 5 while no boss defeat
// runs), or in scene 5 whatever the boss's state.
enum class When : uint8_t { Always, BossBattle, BossScene };
struct CrossRow {
  Pass pass;
  // Points at the global list variable, not at the list, so a constant table can name lists
  // created later; RunRow reads the variable when the row runs. Passes other than List and
  // RealEnemies leave this null and find their list themselves.
  TaskList** list = nullptr;
  When when = When::Always;
};
constexpr CrossRow L(TaskList** list) { return {Pass::List, list, When::Always}; }
constexpr CrossRow BossL(TaskList** list) { return {Pass::List, list, When::BossBattle}; }
constexpr CrossRow Real(TaskList** list) { return {Pass::RealEnemies, list, When::Always}; }
constexpr CrossRow Do(Pass pass, When when = When::Always) { return {pass, nullptr, when}; }

constexpr CrossRow kStageOne[] = {L(&EnemyTypeAList), L(&EnemyTypeBList), L(&EnemyTypeCList), Do(Pass::SmallTypeD),
                                  L(&EnemyTypeEList), L(&EnemyTypeFList), BossL(&BossList)};
constexpr CrossRow kStageTwo[] = {L(&EnemyTypeAList),    L(&EnemyTypeBList),
                                  L(&EnemyTypeCList),    L(&EnemyTypeDList),
                                  L(&EnemyTypeEList),    L(&EnemyTypeFList),
                                  BossL(&SecondBossList), BossL(&JewelList),
                                  Do(Pass::ReflectPunches, When::BossBattle), Do(Pass::Butterflies)};
// The bullet row uses BossScene, so bullets can still be cut during the boss's defeat, when the
// two boss lists beside it no longer run.
constexpr CrossRow kStageThree[] = {L(&EnemyTypeAList),     L(&EnemyTypeBList), L(&EnemyTypeCList),
                                    L(&EnemyTypeDList),     L(&EnemyTypeEList), L(&EnemyTypeFList),
                                    BossL(&ThirdBossList),  BossL(&AnchorList), Do(Pass::CutTypeEBullets, When::BossScene)};
constexpr CrossRow kStageFour[] = {Real(&EnemyTypeAList), Real(&EnemyTypeBList), Real(&EnemyTypeCList),
                                   Real(&EnemyTypeDList), Do(Pass::BreakTypeE),  Do(Pass::FourthBoss, When::BossBattle),
                                   Do(Pass::TypeEBullets)};
constexpr CrossRow kStageFive[] = {L(&EnemyTypeAList),       L(&EnemyTypeBList), L(&EnemyTypeDList),
                                   Do(Pass::Centipede),      L(&EnemyTypeFList), BossL(&BitList),
                                   Do(Pass::FifthBoss, When::BossBattle), Do(Pass::Missiles)};
// BossList is walked at any time here, while stage one limits it to the boss battle. ShatterLances
// stands before Feathers, so the feathers of a lance broken this frame exist before the feather
// row runs.
constexpr CrossRow kStageSix[] = {L(&EnemyTypeAList),
                                  L(&EnemyTypeBList),
                                  L(&EnemyTypeCList),
                                  L(&EnemyTypeDList),
                                  L(&EnemyTypeEList),
                                  L(&KnightList),
                                  L(&BossList),
                                  Do(Pass::SixthBoss, When::BossBattle),
                                  Do(Pass::ShatterLances, When::BossBattle),
                                  Do(Pass::Feathers, When::BossBattle)};
struct CrossTable {
  const CrossRow* rows;
  int count;
};
// Takes the row count from the array itself, so adding a row to a table needs no change elsewhere.
template <size_t N>
constexpr CrossTable Rows(const CrossRow (&rows)[N]) {
  return {rows, static_cast<int>(N)};
}
constexpr CrossTable kCrossTables[6] = {Rows(kStageOne),  Rows(kStageTwo),  Rows(kStageThree),
                                        Rows(kStageFour), Rows(kStageFive), Rows(kStageSix)};

bool RowRuns(When when) {
  switch (when) {
    case When::Always: return true;
    case When::BossBattle: return InBossBattle();
    case When::BossScene: return SceneId == kSceneBossBattle;
  }
  return false;
}

void RunRow(PlayerDate& p, const CrossRow& row) {
  // A list that does not exist yet arrives as null, and the passes treat that as nothing to hit.
  TaskList* list = row.list != nullptr ? *row.list : nullptr;
  switch (row.pass) {
    case Pass::List: CrossHitEnemyList(p, list); break;
    case Pass::SmallTypeD: CrossHitSmallTypeD(p); break;
    case Pass::RealEnemies: CrossHitRealEnemies(p, list); break;
    case Pass::BreakTypeE: CrossBreakTypeE(p); break;
    case Pass::FourthBoss: CrossHitFourthBoss(p); break;
    case Pass::FifthBoss: CrossHitFifthBoss(p); break;
    case Pass::SixthBoss: CrossHitSixthBoss(p); break;
    case Pass::Centipede: CrossHitCentipede(p); break;
    case Pass::Butterflies: CrossButterflies(p); break;
    case Pass::ReflectPunches: CrossReflectPunches(p); break;
    case Pass::CutTypeEBullets: CrossCutTypeEBullet(p); break;
    case Pass::TypeEBullets: CrossTypeEBullets(p); break;
    case Pass::Missiles: CrossMissiles(p); break;
    case Pass::ShatterLances: CrossShatterLances(p); break;
    case Pass::Feathers: CrossFeathers(p); break;
  }
}
}  // namespace

void RunCrossHits(PlayerDate& p) {
  // Guards the index below: stages 1..6 use entries 0..5.
  if (StageNumber < 1 || StageNumber > 6) return;
  const CrossTable& table = kCrossTables[StageNumber - 1];
  for (int i = 0; i < table.count; ++i) {
    if (RowRuns(table.rows[i].when)) RunRow(p, table.rows[i]);
  }
}

int CrossAreaTest(const EnemyTask& enemy, const PlayerDate& p) {
  const QuadPoint* c = enemy.hitQuad.points;
  if (enemy.classMode == kRoundBody) {
    // The hit quad serves as a bounding box here, so a round body's quad must stand upright, with
    // corner 0 at the top left, corner 1 on the right and corner 3 at the bottom.
    if (ApartFromArea(p, c[0].x, c[1].x, c[0].y, c[3].y)) return 1;
    if (IsLapis(p)) {
      const float d = Distance(p.hitCentre->x, p.hitCentre->y, enemy.hitCentre.x, enemy.hitCentre.y);
      // hitHalfWidth acts as the radius, and just touching counts: with a reach of 90 and a half
      // width of 20, distance 110 hits and 111 misses.
      return d <= p.crossReach + enemy.hitHalfWidth ? 0 : 1;
    }
    return TestPointQuadHit(enemy.hitCentre.x, enemy.hitCentre.y, enemy.hitHalfWidth, p.crossArea);
  }
  return QuadTouchesArea(enemy.hitQuad, p) ? 0 : 1;
}

int CrossTouchesObject(const EnemyBullet& object, const PlayerDate& p) {
  // The half width is also the radius in the exact tests; the half height matters only for the
  // quick box test.
  const float hw = object.hitHalfWidth;
  const float hh = object.hitHalfHeight;
  if (ApartFromArea(p, object.x - hw, object.x + hw, object.y - hh, object.y + hh)) return 1;
  if (IsLapis(p)) return Distance(p.hitCentre->x, p.hitCentre->y, object.x, object.y) <= p.crossReach + hw ? 0 : 1;
  return TestPointQuadHit(object.x, object.y, hw, p.crossArea);
}

int TestQuadsOverlap(const PlayerDate& p, const Lance& lance) {
  // LanceTouches chooses which quads of the lance to try, and this callback supplies the test
  // against the cross.
  const auto touches = [&p](const QuadPoint (&points)[4]) { return QuadTouchesArea(QuadOf(points), p); };
  return LanceTouches(lance, touches) ? 0 : 1;
}

void CrossHitEnemyList(PlayerDate& p, TaskList* list) { Walk(p, list, CrossWalk{}); }

void CrossHitSmallTypeD(PlayerDate& p) {
  CrossWalk walk;
  // Large ghosts on the same list take no cross hit at all, so they are neither damaged nor
  // marked.
  walk.skip = &IsLargeGhost;
  Walk(p, EnemyTypeDList, walk);
}

void CrossHitRealEnemies(PlayerDate& p, TaskList* list) {
  CrossWalk walk;
  walk.skip = &IsIllusory;
  Walk(p, list, walk);
}

void CrossHitFourthBoss(PlayerDate& p) {
  CrossWalk walk;
  // The first faded clone ends the walk, so objects behind it in the list are not even tested.
  walk.stop = &IsFadedClone;
  walk.afterCounter = &AfterFourthBossCounter;
  walk.numberFrom = &FourthBossNumber;
  Walk(p, FourthBossList, walk);
}

void CrossHitFifthBoss(PlayerDate& p) {
  CrossWalk walk;
  walk.counter = &FifthBossOpen;
  walk.afterCounter = &AfterFifthBossCounter;
  Walk(p, FifthBossList, walk);
}

void CrossHitSixthBoss(PlayerDate& p) {
  CrossWalk walk;
  // Besides sparing the guard parts, this keeps Walk valid: AfterSixthBossCounter deletes them,
  // and the walk then continues from the enemy it struck, which must still exist.
  walk.skip = &IsGuardPart;
  walk.afterCounter = &AfterSixthBossCounter;
  Walk(p, SixthBossList, walk);
}

void CrossBreakTypeE(PlayerDate& p) {
  if (EnemyTypeEList == nullptr) return;
  for (Task* task = EnemyTypeEList->First(); task != nullptr; task = EnemyTypeEList->After(task)) {
    auto& crystal = *static_cast<EnemyTask*>(task);
    if (crystal.record == nullptr) continue;
    // An idle small crystal is out of the cross's reach.
    if (!(crystal.record->size > kLargeTypeE || crystal.phase > 0)) continue;
    if (CrossAreaTest(crystal, p) != 0) continue;
    CountBeatCounter();
    ScreenShake = kCounterShake;
    RequestPlayerEffect(kBreakChannel);
    FlipToggleAndRefill(p);
    // Power and defence play no part. The crystal is not deleted here, so the loop can still ask
    // the list for its successor.
    crystal.record->durability = 0.0f;
  }
}

void CrossHitCentipede(PlayerDate& p) {
  if (CentipedeList == nullptr) return;
  for (Task* task = CentipedeList->First(); task != nullptr; task = CentipedeList->After(task)) {
    auto& segment = *static_cast<EnemyTask*>(task);
    if (segment.record == nullptr || segment.crossHitOnce != 0 || CrossAreaTest(segment, p) != 0) continue;
    // Segments carry their own hit flag, but the damage goes to the shared head: three body
    // segments touched in one frame cost it 30.
    EnemyTask& head = CentipedeHead(segment);
    if (head.record == nullptr) continue;
    // A body segment costs a fixed 10 whatever the cross power; other segments use the power less
    // their own normal defence. No segment is countered.
    const float damage =
        IsCentipedeBody(segment)
            ? kBodySegmentDamage
            : std::max(p.crossPower - static_cast<float>(segment.record->normalNearDefence), 0.0f);
    head.record->durability -= damage;
    SpawnCrossNumber(damage, head, head);
    ScreenShake = kHitShake;
    RequestPlayerEffect(kHitChannel);
    segment.crossHitOnce = 1;
    Heal(p, damage);
  }
}

void CrossReflectPunches(PlayerDate& p) {
  // A fist not yet launched is ignored. A reflected one is kept, not deleted.
  ForTouched<RocketPunch>(p, RocketPunchList, [](const RocketPunch& punch) { return punch.launched != 0; },
                          [&p](RocketPunch& punch) {
                            punch.Reflect();
                            // The aura goes, and the COUNTER letter starts over the fist.
                            punch.charged = 0;
                            punch.counterFlash = 0;
                            punch.countered = 1;
                            CountCounter(p, kCounterChannel);
                          });
}

void CrossCutTypeEBullet(PlayerDate& p) {
  ForTouched<EnemyBullet>(p, EBulletTypeEList, [](const EnemyBullet& b) { return b.stageIndex == 1; },
                          [&p](EnemyBullet& bullet) {
                            // Built from the bullet's quad, so it must precede the delete at the
                            // end.
                            new Explosion(bullet.quad.Get(), 2, 0, GameRandom);
                            ScreenShake = kHitShake;
                            RequestPlayerEffect(kCounterChannel);
                            // The roll is made for each bullet cut, and one value in a thousand
                            // brings a voice line.
                            if (EffectRandom.Next() % kCutVoiceChance == 0) RequestBossCrossVoice(3);
                            // Refills the gauge without CountBeatCounter, so the cut lets the
                            // cross go on but does not count for the Beat.
                            FlipToggleAndRefill(p);
                            delete &bullet;
                          });
}

void CrossShatterLances(PlayerDate& p) {
  if (LanceList == nullptr) return;
  for (Task* task = LanceList->First(); task != nullptr;) {
    Task* next = LanceList->After(task);
    auto& lance = *static_cast<Lance*>(task);
    if (TestQuadsOverlap(p, lance) == 0) {
      // Reads the lance's corner points, so it runs before the delete; the next task was saved
      // above for the same reason.
      ShatterLance(lance);
      delete &lance;
    }
    task = next;
  }
}

// Gives 0, 2, 3 and 4 for difficulties 1 to 4. ShatterLance works out the same count itself, so
// the two must change together.
int LanceTipFeathersPerSide(int difficulty) { return kTipCount[DifficultyRow(difficulty)] - 1; }

int LanceEdgeFeathersPerEdge(int difficulty) {
  // Gives 7, 7, 10 and 4 for difficulties 1 to 4, by the same formula as ShatterLance.
  const int count = kEdgeCount[DifficultyRow(difficulty)];
  return count - count / 3;
}
