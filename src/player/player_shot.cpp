/*
 * Turns one press of fire into a volley of shots and carries each shot through flight, collision
 * and drawing. PlayerTask::Fire creates the shots, which copy position, power and signed speed
 * from the player record and join PlayerShotList. Update works out the place from the start point
 * and the frame count, then rebuilds the picture and the upright hit rectangle that Collide tests,
 * so it has to run before Collide. Collide walks the current stage's table of enemy lists and, in
 * the boss scene, the boss's list afterwards; the first contact goes through ApplyShotHit, where a
 * ShotHitRule picks damage, sound, return fire and spark. Update and Collide both return 1 while
 * the shot lives on and 0 when it is finished.
 */
#include "player/player_shot.h"

#include <algorithm>
#include <cmath>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "enemy/enemy_task.h"
#include "enemy/enemy_types.h"
#include "enemy/special_enemies.h"
#include "math/angle_tables.h"
#include "math/colour.h"
#include "math/geometry.h"
#include "math/random.h"
#include "platform/gfx.h"
#include "player/ars_magna.h"
#include "player/hit_shapes.h"
#include "player/player_quads.h"
#include "player/player_record.h"
#include "player/player_sounds.h"
#include "player/player_task.h"
#include "save/environment_file.h"
#include "stage/effects.h"
#include "stage/explosion.h"
#include "stage/kill_pass.h"
#include "stage/stage_state.h"

namespace {
constexpr float kDegreesPerRadian = 57.295776f;
constexpr float kTurnedRadius = 0.5f;
constexpr int kRoundBody = 1;
constexpr int kCounterPhase = 6;
constexpr float kLargeTypeE = 0.95f;
constexpr int32_t kCloneType = 9;
// Compared with the whole colour as an unsigned number, so the top byte decides first: 0x80FFFFFF
// counts as faded, 0xFFFFFFFF does not.
constexpr uint32_t kFadedCloneColour = 0xEFFFFFFFu;
constexpr int kGuardPartPhase = 10;
constexpr float kTypeFDamage = 10.0f;
constexpr uint32_t kHurtVoiceChance = 1000;

// ---- Sparks and damage numbers ----

// The shots' hit spark at (x, y), in the main shots' colour; a full pool makes none.
void SpawnHitSpark(float x, float y, int generations, int facing, float spread) {
  new HitEffect(x, y, generations, facing, spread, 0);
}

// A damage number at the enemy while ShowDamageNumbers is set; a full pool makes none.
void SpawnDamageNumber(int damage, const EnemyTask& enemy, const EnemyTask& target) {
  if (ShowDamageNumbers == 0 || target.record == nullptr) return;
  // The number stands at the touched enemy but shows the target's durability; for a centipede
  // these are two different tasks.
  new DamageEffect(damage, enemy.x, enemy.y, target.record->durability, target.maxDurability, enemy.hitHalfWidth,
                   enemy.hitHalfHeight);
}

// ---- How each hit member applies its hit ----

enum class ShotDamage : uint8_t {
  Standard,      // far defence of the phase's kind; full power in phase 6
  BossPhaseSix,  // as Standard, but phase 6 outside a charge only outside the boss scene or while the boss aims
  NormalOnly,    // power - normal far defence, no charge or phase-6 rule
  Ten,           // exactly 10 while durability is above 0
  None,
};
enum class ShotSound : uint8_t {
  GuardInChargeOrBelowZero,  // guard in a charge phase or when the defence beats the power, else hit
  GuardInCharge,
  Guard,
  Hit,
};
// Generations of the spark outside a charge phase (in one it has none).
enum class SparkChain : uint8_t {
  ByEffectLevel,  // 3 - EffectLevel
  Three,
  None,
};
// ApplyShotHit takes the same steps for every kind of enemy and asks the rule wherever they
// differ. A new kind of hit normally needs a new constant here, not a new branch there.
struct ShotHitRule {
  ShotDamage damage;
  ShotSound sound;
  // Permits return fire only; the enemy must also be in a charge phase and its record must ask for
  // it.
  bool returnFire;
  SparkChain spark;
};
constexpr ShotHitRule kGeneralRule{ShotDamage::Standard, ShotSound::GuardInChargeOrBelowZero, true,
                                   SparkChain::ByEffectLevel};
constexpr ShotHitRule kBossRule{ShotDamage::BossPhaseSix, ShotSound::GuardInCharge, true, SparkChain::ByEffectLevel};
constexpr ShotHitRule kBossFullSparkRule{ShotDamage::BossPhaseSix, ShotSound::GuardInCharge, true, SparkChain::Three};
constexpr ShotHitRule kTypeERule{ShotDamage::None, ShotSound::Guard, true, SparkChain::None};
constexpr ShotHitRule kTypeFRule{ShotDamage::Ten, ShotSound::Guard, false, SparkChain::None};
constexpr ShotHitRule kCentipedeRule{ShotDamage::NormalOnly, ShotSound::Hit, false, SparkChain::ByEffectLevel};
constexpr ShotHitRule kAnchorRule{ShotDamage::NormalOnly, ShotSound::Guard, false, SparkChain::Three};

// The result is the spark's generation count. With ByEffectLevel, an EffectLevel of 1 gives 2, so
// a higher level means shorter chains.
int SparkGenerations(SparkChain chain, bool charge) {
  if (charge) return 0;
  switch (chain) {
    case SparkChain::ByEffectLevel: return 3 - EffectLevel;
    case SparkChain::Three: return 3;
    case SparkChain::None: return 0;
  }
  return 0;
}

bool InChargePhase(const EnemyTask& enemy) {
  // The phase indexes the record's phase array, so an out-of-range value is brought to the nearest
  // entry before it is used.
  const int phase = std::clamp(static_cast<int>(enemy.phase), 0, kEnemyPhases - 1);
  return enemy.record != nullptr && enemy.record->phases[phase].charge != 0;
}

// In the boss scene phase 6 takes the full power only while the first boss of
// BossList is on a rush at the heroine (its action 2).
bool FirstBossAimsAtTwo() {
  // The null test must come first, then the empty test, because First() is dereferenced at once.
  return BossList != nullptr && !BossList->Empty() &&
         static_cast<const Boss*>(BossList->First())->action == Boss::kRushing;
}

// The caller must have checked enemy.record. The result may be negative when the defence beats the
// power: 30 against 40 gives -10. It is left so on purpose of the sound choice, which needs the
// sign; ApplyShotHit limits the loss to 0 afterwards.
float ShotDamageOn(const PlayerShot& shot, const EnemyTask& enemy, ShotDamage rule, bool charge) {
  const Enemy& r = *enemy.record;
  const bool counterPhase = enemy.phase == kCounterPhase;
  switch (rule) {
    case ShotDamage::Standard:
      if (counterPhase) return shot.power;
      return shot.power - static_cast<float>(charge ? r.chargeFarDefence : r.normalFarDefence);
    case ShotDamage::BossPhaseSix:
      if (charge) return counterPhase ? shot.power : shot.power - static_cast<float>(r.chargeFarDefence);
      // Outside a charge, a boss in phase 6 drops its defence in the boss scene only during the
      // rush; at other times there the normal far defence below still applies.
      if (counterPhase && (SceneId != kSceneBossBattle || FirstBossAimsAtTwo())) return shot.power;
      return shot.power - static_cast<float>(r.normalFarDefence);
    case ShotDamage::NormalOnly:
      return shot.power - static_cast<float>(r.normalFarDefence);
    case ShotDamage::Ten:
      // The shot's power plays no part here, so a stronger heroine needs just as many hits.
      return r.durability > 0.0f ? kTypeFDamage : 0.0f;
    case ShotDamage::None:
      return 0.0f;
  }
  return 0.0f;
}

void PlayHitSound(ShotSound sound, bool charge, float damage) {
  bool guard = false;
  switch (sound) {
    // Power equal to defence gives 0, which is not below zero and so still sounds as a hit outside
    // a charge.
    case ShotSound::GuardInChargeOrBelowZero: guard = charge || damage < 0.0f; break;
    case ShotSound::GuardInCharge: guard = charge; break;
    case ShotSound::Guard: guard = true; break;
    case ShotSound::Hit: guard = false; break;
  }
  RequestPlayerEffect(guard ? kShotGuardChannel : kShotHitChannel);
}

// Return fire on a hit in a charge phase: a burst from the enemy's centre
// carrying its own id, then a cooldown before the next one.
void ArmReturnFire(EnemyTask& enemy) {
  const Enemy& r = *enemy.record;
  // Only the values 1 and 3 of returnFire answer a shot. A cooldown still running blocks the
  // burst, so a stream of hits cannot trigger one each.
  if ((r.returnFire != 1 && r.returnFire != 3) || enemy.returnFireCooldown != 0) return;
  // The clamp keeps the cooldown between 10 and 40: difficulty 1 gives 40, difficulty 4 gives 10.
  // It therefore fits the int8_t and never becomes 0, which would allow a burst on every hit.
  const int difficulty = std::clamp(Difficulty, 1, 4);
  enemy.returnFireCooldown = static_cast<int8_t>((5 - difficulty) * 10);
  FireBulletBurst(r.returnFireKind, enemy.hitCentre.x, enemy.hitCentre.y, enemy.taskId);
}

// The hit on `enemy`; `target` is whose durability pays (a centipede's head).
void ApplyShotHit(const PlayerShot& shot, EnemyTask& enemy, EnemyTask& target, const ShotHitRule& rule) {
  // Both records are needed: the touched enemy's gives the defences, the target's loses the
  // durability. Without them nothing is applied, yet the calling pass still reports a hit and the
  // shot ends.
  if (enemy.record == nullptr || target.record == nullptr) return;
  const bool charge = InChargePhase(enemy);
  // The spark stands midway between shot and enemy. The sign of speed tells the direction of
  // flight, as it is negative for a shot fired to the left.
  SpawnHitSpark((enemy.x + shot.x) * 0.5f, (enemy.y + shot.y) * 0.5f, SparkGenerations(rule.spark, charge),
                shot.speed >= 0.0f ? 1 : 0, enemy.drawHalfWidth);
  const float damage = ShotDamageOn(shot, enemy, rule.damage, charge);
  if (rule.returnFire && charge) ArmReturnFire(enemy);
  PlayHitSound(rule.sound, charge, damage);
  // Leaving here, after the spark, return fire and sound, lets an undamageable enemy still react
  // visibly to the shot.
  if (rule.damage == ShotDamage::None) return;
  // Without the lower limit of 0 a defence above the power would add durability. The damage number
  // below is given the unlimited value, cut to a whole number.
  target.record->durability -= std::max(damage, 0.0f);
  SpawnDamageNumber(static_cast<int>(damage), enemy, target);
}

// The general walk: the first touched enemy of `list` for which `skip` is
// false is hit; `stop` ends the walk without a hit.
template <typename Skip, typename Stop>
EnemyTask* FirstTouched(PlayerShot& shot, TaskList* list, Skip skip, Stop stop) {
  // A list that does not exist counts as one without enemies.
  if (list == nullptr) return nullptr;
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    auto* enemy = static_cast<EnemyTask*>(task);
    // `stop` is asked before `skip` and before the touch test, and it ends the walk for the rest
    // of the list too. The order of the list therefore matters wherever `stop` is used.
    if (stop(*enemy)) return nullptr;
    if (skip(*enemy)) continue;
    // TestShotHit returns 0 for a touch, the reverse of the Hit methods, which return 1.
    if (TestShotHit(shot, *enemy) == 0) return enemy;
  }
  return nullptr;
}
constexpr auto kNever = [](const EnemyTask&) { return false; };

int HitWith(PlayerShot& shot, TaskList* list, const ShotHitRule& rule) {
  EnemyTask* enemy = FirstTouched(shot, list, kNever, kNever);
  if (enemy == nullptr) return 0;
  ApplyShotHit(shot, *enemy, *enemy, rule);
  return 1;
}

// ---- The stage tables ----

enum class ShotPass : uint8_t { List, TypeD, StageFour, StageFourTypeE, Wall, Centipede, StageFiveTypeF, Anchor };
struct ShotPassRow {
  ShotPass kind;
  // The address of the global list pointer, not the list itself: the tables can be constant, and
  // each pass reads the list that exists at that moment. Null for passes that name their list
  // themselves.
  TaskList** list;
};
// Row order is priority. A shot overlapping enemies of two lists hits the one whose row comes
// first, and later rows are not tried.
constexpr ShotPassRow kStageOneShots[] = {
    {ShotPass::List, &EnemyTypeAList}, {ShotPass::List, &EnemyTypeBList}, {ShotPass::List, &EnemyTypeCList},
    {ShotPass::TypeD, nullptr},        {ShotPass::List, &EnemyTypeEList}, {ShotPass::List, &EnemyTypeFList},
};
constexpr ShotPassRow kStageTwoShots[] = {
    {ShotPass::List, &EnemyTypeAList}, {ShotPass::List, &EnemyTypeBList}, {ShotPass::List, &EnemyTypeCList},
    {ShotPass::TypeD, nullptr},        {ShotPass::List, &EnemyTypeEList}, {ShotPass::List, &JewelList},
    {ShotPass::List, &EnemyTypeFList},
};
constexpr ShotPassRow kStageThreeShots[] = {
    {ShotPass::List, &EnemyTypeAList}, {ShotPass::List, &EnemyTypeBList}, {ShotPass::List, &EnemyTypeCList},
    {ShotPass::TypeD, nullptr},        {ShotPass::List, &EnemyTypeEList}, {ShotPass::Anchor, nullptr},
    {ShotPass::List, &EnemyTypeFList},
};
// Type D goes through the StageFour pass here instead of TypeD, so illusory members are passed
// over, while large ones are not.
constexpr ShotPassRow kStageFourShots[] = {
    {ShotPass::StageFour, &EnemyTypeAList}, {ShotPass::StageFour, &EnemyTypeBList},
    {ShotPass::StageFour, &EnemyTypeCList}, {ShotPass::StageFour, &EnemyTypeDList},
    {ShotPass::StageFourTypeE, nullptr},    {ShotPass::Wall, &EnemyTypeFList},
};
constexpr ShotPassRow kStageFiveShots[] = {
    {ShotPass::List, &EnemyTypeAList}, {ShotPass::List, &EnemyTypeBList},  {ShotPass::TypeD, nullptr},
    {ShotPass::Centipede, nullptr},    {ShotPass::StageFiveTypeF, nullptr}, {ShotPass::Wall, &PartitionList},
    {ShotPass::List, &BitList},
};
// BossList is an ordinary row here, tested outside the boss scene as well; the stage's own boss is
// in SixthBossList and is reached through RunBossPass.
constexpr ShotPassRow kStageSixShots[] = {
    {ShotPass::List, &EnemyTypeAList}, {ShotPass::List, &EnemyTypeBList}, {ShotPass::List, &EnemyTypeCList},
    {ShotPass::TypeD, nullptr},        {ShotPass::List, &EnemyTypeEList}, {ShotPass::List, &KnightList},
    {ShotPass::List, &BossList},
};
struct ShotTable {
  const ShotPassRow* rows;
  int count;
};
template <size_t N>
constexpr ShotTable Rows(const ShotPassRow (&rows)[N]) {
  // The count is taken from the array's type, so adding a row to a table needs no second change.
  return {rows, static_cast<int>(N)};
}
constexpr ShotTable kShotPasses[6] = {Rows(kStageOneShots),  Rows(kStageTwoShots),  Rows(kStageThreeShots),
                                      Rows(kStageFourShots), Rows(kStageFiveShots), Rows(kStageSixShots)};

int RunShotPass(PlayerShot& shot, const ShotPassRow& row) {
  TaskList* list = row.list != nullptr ? *row.list : nullptr;
  switch (row.kind) {
    case ShotPass::List: return shot.HitEnemyList(list);
    case ShotPass::TypeD: return shot.HitEnemyTypeD();
    case ShotPass::StageFour: return shot.HitStageFourList(list);
    case ShotPass::StageFourTypeE: return shot.HitStageFourEnemyTypeE();
    case ShotPass::Wall: return shot.HitShotWall(list);
    case ShotPass::Centipede: return shot.HitCentipede();
    case ShotPass::StageFiveTypeF: return shot.HitStageFiveEnemyTypeF();
    case ShotPass::Anchor: return shot.HitAnchor();
  }
  return 0;
}

// The boss's hurt voice, one hit in a thousand; stage 5's boss has six.
void MaybeHurtVoice() {
  // The second number is drawn only when the first one passes, so a silent hit advances
  // EffectRandom by one step. The voices are 4 to 6, or 4 to 9 on stage 5.
  if (EffectRandom.Next() % kHurtVoiceChance != 0) return;
  const uint32_t r = EffectRandom.Next();
  RequestBossVoice(4 + static_cast<int>(r % (StageNumber == 5 ? 6u : 3u)));
}

int RunBossPass(PlayerShot& shot) {
  int hit = 0;
  switch (StageNumber) {
    case 1: hit = shot.HitEnemyList(BossList); break;
    case 2: hit = shot.HitEnemyList(SecondBossList); break;
    case 3: hit = shot.HitEnemyList(ThirdBossList); break;
    // Stages 4 and 6 return directly because their methods roll for a voice themselves; going on
    // to the common roll would give them a second chance per hit.
    case 4: return shot.HitFourthBoss();
    case 5: hit = shot.HitEnemyList(FifthBossList); break;
    case 6: return shot.HitSixthBoss();
    default: return 0;
  }
  if (hit != 0) MaybeHurtVoice();
  return hit;
}

// ---- Touch tests ----

// Corner records of a store that may have been copied without rebinding.
const QuadPoint& Corner(const QuadStore& quad, int i) { return quad.points[i]; }

// Valid for upright rectangles only: corner 0 is top left, 1 top right, 2 bottom right. The
// comparisons are strict, so boxes that share just an edge are not apart.
bool BoxesApart(const QuadStore& enemy, const QuadStore& shot) {
  return Corner(enemy, 1).x < Corner(shot, 0).x || Corner(enemy, 0).x > Corner(shot, 1).x ||
         Corner(enemy, 1).y > Corner(shot, 2).y || Corner(enemy, 2).y < Corner(shot, 1).y;
}

void SetRect(QuadStore& quad, float cx, float cy, float w, float h) { SetCentredCorners(quad.Get(), cx, cy, w, h); }

// An angle sum brought into 0..3599 by one step, as the shots keep their spin.
float WrapOnce(float a) {
  // A single step suffices for sums between -3600 and 7200. Exactly 3600 passes unchanged, and Sin
  // and Cos wrap their index again.
  if (a > 3600.0f) return a - 3600.0f;
  if (a < 0.0f) return a + 3600.0f;
  return a;
}

float Sin(float tenths) { return SinTable[WrapAngleIndex(tenths)]; }
float Cos(float tenths) { return CosTable[WrapAngleIndex(tenths)]; }
}  // namespace

// ---- PlayerShot ----

PlayerShot::PlayerShot(const PlayerDate* player, int place) : Move(PlayerShotList) {
  // A null player means the global record.
  const PlayerDate& p = player != nullptr ? *player : ThePlayer;
  x = p.position->x;
  y = p.position->y;
  kind = p.heroine;
  facingRight = p.facingRight;
  index = place;
  power = p.shotPower;
  // Direction is kept in the sign of speed from here on; Update, its edge test and the hit sparks
  // all rely on it.
  speed = facingRight != 0 ? p.shotSpeed : -p.shotSpeed;
  const float side = facingRight != 0 ? 1.0f : -1.0f;
  switch (kind) {
    case kVeskara:
      originX = x + 64.0f * side;
      // Index 0 starts 5 above the ship's centre and index 1 starts 5 below it; each further index
      // is 10 lower.
      originY = y - 5.0f + 10.0f * static_cast<float>(index);
      drawHalfWidth = 64.0f;
      drawHalfHeight = 32.0f;
      hitHalfWidth = 33.0f;
      hitHalfHeight = 25.0f;
      break;
    case kLapis:
      originX = x + 30.0f * side;
      // The sign of the index picks the side: positive starts below the ship, negative above.
      originY = index > 0 ? y + 15.0f : y - 15.0f;
      drawHalfWidth = 20.0f;
      drawHalfHeight = 20.0f;
      hitHalfWidth = 12.0f;
      hitHalfHeight = 12.0f;
      if (index > 0) {
        // Angles are in tenths of a degree. With a shotAngle of 15, index 1 flies at 0 and index 2
        // at 150; on the other side -1 gives 0 and -2 gives -150, which WrapOnce turns into 3450.
        angle = p.shotAngle * 10.0f * static_cast<float>(index - 1);
        spinStep = 100.0f;
      } else {
        angle = p.shotAngle * 10.0f * static_cast<float>(index + 1);
        spinStep = -100.0f;
      }
      angle = WrapOnce(angle);
      break;
    case kThorez:
      originX = x + 30.0f * side;
      originY = y;
      // Only the straight shot, index 1, is drawn larger; the hit size below is the same for all
      // three-way shots.
      drawHalfWidth = index == 1 ? 60.0f : 40.0f;
      drawHalfHeight = drawHalfWidth;
      hitHalfWidth = 12.0f;
      hitHalfHeight = 12.0f;
      break;
    default:
      originX = x;
      originY = y;
      break;
  }
  hitCentre = {x, y};
}

// The place comes from the start point and `frame`, not from the last place, so rounding does not
// build up and later moves of the ship do not drag the shot along. The first call, with frame 0,
// has no travel yet.
int PlayerShot::Update() {
  const int t = frame;
  const float ft = static_cast<float>(t);
  switch (kind) {
    case kVeskara: {
      // The wave advances 80 degrees a frame, with index 0 half a turn from the others. On frame
      // 1, index 1 is at sine of 80 degrees, about 9.8 below its line, and index 0 is as far
      // above.
      const int a = (800 * t + (index == 0 ? 1800 : 0)) % 3600;
      x = originX + speed * ft;
      y = originY + 10.0f * SinTable[a];
      SetRect(quad, x, y, drawHalfWidth, drawHalfHeight);
      break;
    }
    case kLapis: {
      // A negative speed reverses both components, so the fan fired to the left is the right one
      // turned by 180 degrees.
      x = originX + speed * Cos(angle) * ft;
      y = originY + speed * Sin(angle) * ft;
      spin = WrapOnce(spin + spinStep);
      // Directions of the top left, top right, bottom right and bottom left corners at spin 0.
      // drawHalfWidth is the distance to a corner here, so 20 gives a square about 28 wide.
      constexpr float kCornerOffsets[4] = {2250.0f, 3150.0f, 450.0f, 1350.0f};
      for (int i = 0; i < 4; ++i) {
        const float a = WrapOnce(spin + kCornerOffsets[i]);
        quad.points[i] = {x + drawHalfWidth * Cos(a), y + drawHalfHeight * Sin(a)};
      }
      break;
    }
    case kThorez: {
      // The last place is saved before the move because the picture is turned along the step just
      // made. On the first frame that step runs from the ship to the start point.
      previousX = x;
      previousY = y;
      if (index == 1) {
        x = originX + speed * ft;
      } else {
        // The wave turns 40 degrees a frame and widens by 3 each frame: its reach is 10 at frame 0
        // and 40 at frame 10. Index 2 runs half a turn from -2, so the two mirror each other.
        const int a = (400 * t + (index == 2 ? 1800 : 0)) % 3600;
        x = originX + speed * ft;
        y = originY + SinTable[a] * (3.0f * ft + 10.0f);
      }
      const float dx = x - previousX;
      const float dy = y - previousY;
      const float length = std::sqrt(dx * dx + dy * dy);
      // A step of no length has no direction; the shot then keeps its last spin, and the division
      // by zero is avoided.
      if (length != 0.0f) {
        spin = std::atan2(dy / length, dx / length) * kDegreesPerRadian * 10.0f;
        while (spin < 0.0f) spin += 3600.0f;
        while (spin > 3600.0f) spin -= 3600.0f;
      }
      SquareCornersAt(x, y, quad.Get(), spin, 0.0f, drawHalfWidth);
      break;
    }
    default:
      break;
  }
  hitCentre = {x, y};
  // The hit rectangle stays upright even when the picture spins, which the box tests depend on.
  SetRect(hitRect, x, y, hitHalfWidth, hitHalfHeight);
  frame += 1;
  const QuadPoint* r = hitRect.points;
  // The side limits shift with the signed speed. At 16 the shot ends once its left edge passes 623
  // or its right edge is under 16; at -16 the limits are 655 and -16. Above and below, it must
  // have left the screen fully.
  if (r[0].x > 639.0f - speed || r[1].x < speed || r[1].y > 479.0f || r[2].y < 0.0f) return 0;
  return 1;
}

int PlayerShot::Collide() {
  // Guards the table index below; on any other stage number the shot simply flies on.
  if (StageNumber < 1 || StageNumber > 6) return 1;
  const ShotTable& table = kShotPasses[StageNumber - 1];
  for (int i = 0; i < table.count; ++i) {
    // One contact uses the shot up, so it damages at most one enemy.
    if (RunShotPass(*this, table.rows[i]) != 0) return 0;
  }
  // The boss comes last, so an enemy touched in the same frame shields it. Once BossDefeated is
  // set, shots pass through the boss.
  if (SceneId == kSceneBossBattle && BossDefeated == 0 && RunBossPass(*this) != 0) return 0;
  return 1;
}

void PlayerShot::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  const bool thorez = kind == kThorez;
  // The third heroine's quad is already turned along its flight, so mirroring it by facing as well
  // would turn the picture wrongly.
  const int upright = thorez ? 1 : facingRight;
  IssuePlayerQuad(device, quadBuffer, HeroineShotTexture, quad, thorez ? 0xEE555555u : 0x55555555u, upright, 1, false);
  SetAdditive(device, true);
  IssuePlayerQuad(device, quadBuffer, HeroineShotTexture, quad, thorez ? 0xAAFFFFFFu : 0x88FFFFFFu, upright, 1, true);
  // Blending is set back here so that whatever is drawn next is not added to the picture.
  SetAdditive(device, false);
}

int PlayerShot::HitEnemyList(TaskList* list) { return HitWith(*this, list, kGeneralRule); }

int PlayerShot::HitEnemyTypeD() {
  // Large members are skipped, so shots fly through them and can still hit a small one further
  // along the list.
  EnemyTask* enemy = FirstTouched(
      *this, EnemyTypeDList, [](const EnemyTask& e) { return static_cast<const EnemyTypeD&>(e).large != 0; },
      kNever);
  if (enemy == nullptr) return 0;
  ApplyShotHit(*this, *enemy, *enemy, kBossFullSparkRule);
  return 1;
}

int PlayerShot::HitStageFourList(TaskList* list) {
  EnemyTask* enemy = FirstTouched(
      *this, list, [](const EnemyTask& e) { return e.record != nullptr && e.record->illusory != 0; }, kNever);
  if (enemy == nullptr) return 0;
  ApplyShotHit(*this, *enemy, *enemy, kBossRule);
  return 1;
}

int PlayerShot::HitStageFourEnemyTypeE() {
  // Only the large crystals and those already on their way stop shots.
  EnemyTask* enemy = FirstTouched(*this, EnemyTypeEList, kNever, [](const EnemyTask& e) {
    // A crystal of size 0.95 or less still in phase 0 ends the whole walk, so the ones after it in
    // the list are not tested for this shot.
    return e.record != nullptr && e.record->size <= kLargeTypeE && e.phase == 0;
  });
  if (enemy == nullptr) return 0;
  ApplyShotHit(*this, *enemy, *enemy, kTypeERule);
  return 1;
}

int PlayerShot::HitStageFiveEnemyTypeF() { return HitWith(*this, EnemyTypeFList, kTypeFRule); }

int PlayerShot::HitShotWall(TaskList* list) {
  EnemyTask* wall = FirstTouched(*this, list, kNever, kNever);
  if (wall == nullptr) return 0;
  // The wall takes nothing; the spark stands where the shot ends.
  SpawnHitSpark(x, y, 0, speed >= 0.0f ? 1 : 0, wall->drawHalfWidth);
  RequestPlayerEffect(kShotHitChannel);
  return 1;
}

// Defence and charge come from the touched segment and only the durability from the head, so where
// the centipede is struck can change the damage.
int PlayerShot::HitCentipede() {
  EnemyTask* segment = FirstTouched(*this, CentipedeList, kNever, kNever);
  if (segment == nullptr) return 0;
  // The damage lands on the head of the segment's centipede.
  ApplyShotHit(*this, *segment, CentipedeHead(*segment), kCentipedeRule);
  return 1;
}

int PlayerShot::HitAnchor() { return HitWith(*this, AnchorList, kAnchorRule); }

int PlayerShot::HitFourthBoss() {
  // A faded clone ends the walk at its place in the list, before any touch test.
  EnemyTask* enemy = FirstTouched(*this, FourthBossList, kNever, [](const EnemyTask& e) {
    return e.record != nullptr && e.record->type == kCloneType &&
           static_cast<uint32_t>(e.record->colour) < kFadedCloneColour;
  });
  if (enemy == nullptr) return 0;
  ApplyShotHit(*this, *enemy, *enemy, kBossRule);
  if (EffectRandom.Next() % kHurtVoiceChance == 0) {
    const uint32_t r = EffectRandom.Next();
    const bool clone = enemy->record->type == kCloneType;
    // The voices are 4 to 6 for a clone and 7 to 9 otherwise.
    RequestBossVoice(static_cast<int>(r % 3) + (clone ? 4 : 7));
  }
  return 1;
}

int PlayerShot::HitSixthBoss() {
  EnemyTask* enemy = FirstTouched(
      *this, SixthBossList, [](const EnemyTask& e) { return static_cast<const SixthBoss&>(e).bossPhase == kGuardPartPhase; },
      kNever);
  if (enemy == nullptr) return 0;
  ApplyShotHit(*this, *enemy, *enemy, kBossFullSparkRule);
  if (EffectRandom.Next() % kHurtVoiceChance == 0) {
    const uint32_t r = EffectRandom.Next();
    const bool lastForm = static_cast<SixthBoss*>(enemy)->bossPhase == 3;
    // Voice 6 or 7 in bossPhase 3, else 4 or 5.
    RequestBossVoice((lastForm ? 6 : 4) + static_cast<int>(r & 1u));
  }
  return 1;
}

// Returns 0 for a touch and 1 for a miss. It is not a pure test, as one branch below spawns a
// spark, so call it once per shot and enemy.
int TestShotHit(PlayerShot& shot, const EnemyTask& enemy) {
  if (enemy.classMode == kRoundBody) {
    if (BoxesApart(enemy.hitQuad, shot.hitRect)) return 1;
    const float dx = shot.hitCentre.x - enemy.hitCentre.x;
    const float dy = shot.hitCentre.y - enemy.hitCentre.y;
    // The half widths serve as radii, and squares are compared to save the root. With 40 and 12
    // the reach is 52; offsets of 48 and 20 give 2304 + 400 = 2704, exactly 52 squared, which
    // still touches.
    const float reach = enemy.hitHalfWidth + shot.hitHalfWidth;
    return dx * dx + dy * dy <= reach * reach ? 0 : 1;
  }
  if (shot.kind == kVeskara) {
    // A turned body no longer fills an upright box, so its edges are tested against the shot's.
    // The spark at the crossing comes on top of the one from ApplyShotHit.
    if (enemy.spriteRadius > kTurnedRadius) {
      QuadPoint crossing{};
      if (!EdgesCross(enemy.hitQuad, shot.hitRect, &crossing)) return 1;
      SpawnHitSpark(crossing.x, crossing.y, 0, 1, enemy.drawHalfWidth);
      return 0;
    }
    return BoxesApart(enemy.hitQuad, shot.hitRect) ? 1 : 0;
  }
  if (BoxesApart(enemy.hitQuad, shot.hitRect)) return 1;
  // The result is passed on unchanged, so TestPointQuadHit must keep the same meaning of 0.
  return TestPointQuadHit(enemy.hitCentre.x, enemy.hitCentre.y, enemy.hitHalfWidth, shot.hitRect);
}

void SpawnMuzzleSpark(const PlayerDate& p) {
  const bool right = p.facingRight != 0;
  // The spark starts 15 to 29 ahead of the ship and up to 31 above or below it.
  const uint32_t along = EffectRandom.Next() % 15 + 15;
  const float x = right ? p.position->x + static_cast<float>(along) : p.position->x - static_cast<float>(along);
  const bool up = (EffectRandom.Next() & 1u) != 0;
  const uint32_t magnitude = EffectRandom.Next() & 31u;
  const float y = p.position->y + (up ? -1.0f : 1.0f) * static_cast<float>(magnitude);
  // Both draws still move EffectRandom on; removing them would change the heading below and the
  // numbers later effects receive.
  EffectRandom.Next();  // drawn and not used
  EffectRandom.Next();  // the sign of a term that is zero
  // Heading in whole degrees: up to 120 degrees wide behind the muzzle.
  int degrees = static_cast<int>(EffectRandom.Next() % 120) + (right ? 120 : 300);
  // Facing right gives 120 to 239. Facing left gives 300 to 419, where 400 becomes 40 and 360
  // stays as it is.
  if (degrees > 360) degrees -= 360;
  new ShotEffect(x, y, degrees, 3.0f);
}

namespace {
// Each spirit in its attack orbit fires a pair from its own place, straight
// ahead in the heroine's facing.
void FireSpiritShots(PlayerDate& p) {
  if (ArsMagnaSpilitList == nullptr) return;
  for (Task* task = ArsMagnaSpilitList->First(); task != nullptr; task = ArsMagnaSpilitList->After(task)) {
    const auto& spirit = *static_cast<const ArsMagnaSpilit*>(task);
    if (spirit.state != kSpiritAttack) continue;
    // The shot's constructor reads its start from the player record, so the spirit's place is lent
    // to it for two shots. The ship's own place must be put back before anything else reads the
    // shared position.
    const QuadPoint ship = *p.position;
    *p.position = {spirit.x, spirit.y};
    // Places 1 and -1 both give angle 0 for this heroine, so the pair flies parallel, 15 below and
    // 15 above the spirit.
    new SpilitBullet(&p, 1, spirit.kind);
    new SpilitBullet(&p, -1, spirit.kind);
    *p.position = ship;
  }
}
}  // namespace

// The base constructor sets path, speed and power as for a main shot; only size and colours change
// here. This `kind` hides PlayerShot::kind, which still holds the heroine and is what Update and
// TestShotHit use.
SpilitBullet::SpilitBullet(const PlayerDate* player, int place, int spiritKind)
    : PlayerShot(player, place), kind(spiritKind) {
  drawHalfWidth = 12.0f;
  drawHalfHeight = 12.0f;
  hitHalfWidth = 6.0f;
  hitHalfHeight = 6.0f;
  const float* glow = SpiritGlowColour(spiritKind);
  const float* base = SpiritBaseColour(spiritKind);
  for (int c = 0; c < 3; ++c) {
    glowColour[c] = glow[c];
    baseColour[c] = base[c];
  }
  glowColour[3] = 0.8f;
  baseColour[3] = 0.4f;
}

void SpilitBullet::Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) {
  platform::gfx::Texture* picture = ArsMagnaTexturesD[0];
  IssuePlayerQuad(device, quadBuffer, picture, quad,
                  ArgbFromFractions(baseColour[0], baseColour[1], baseColour[2], baseColour[3]), facingRight, 1,
                  false);
  SetAdditive(device, true);
  IssuePlayerQuad(device, quadBuffer, picture, quad,
                  ArgbFromFractions(glowColour[0], glowColour[1], glowColour[2], glowColour[3]), facingRight, 1,
                  true);
  SetAdditive(device, false);
}

void PlayerTask::Fire() {
  PlayerDate& p = *playerDate;
  const int n = p.shotCount;
  switch (p.heroine) {
    case kVeskara:
      // The pointers can be dropped because each shot joins PlayerShotList in its constructor.
      for (int i = 0; i < n; ++i) new PlayerShot(&p, i);
      break;
    case kLapis:
      // Each step adds a pair, so a count of 3 makes six shots: two straight ahead and two on each
      // wider angle. A count of 0 makes none, but the spirits still fire.
      for (int k = 1; k <= n; ++k) {
        new PlayerShot(&p, k);
        new PlayerShot(&p, -k);
      }
      FireSpiritShots(p);
      break;
    case kThorez:
      // The straight shot comes even with a shot count of 0.
      new PlayerShot(&p, 1);
      // Starts at 2 because the straight shot is already made; a count of 3 gives five shots in
      // all.
      for (int k = 2; k <= n; ++k) {
        new PlayerShot(&p, k);
        new PlayerShot(&p, -k);
      }
      break;
    default:
      break;
  }
  if (EffectLevel < 2) SpawnMuzzleSpark(p);
  // Set once per volley whatever was created, so the interval holds for any shot count.
  shotCooldown = p.shotInterval;
  RequestPlayerEffect(kShotFireChannel);
}
