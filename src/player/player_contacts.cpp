/*
 * Tests the ship against whatever can hurt it on the current stage, then pushes it out of walls.
 * The stage number picks a table, and its rows run from top to bottom, each leading to one walk
 * over a task list. The walks share ThePlayer: a contact sets hitFlag, later walks return at once
 * when they see it, and so the row order decides which contact counts. Nothing here clears the
 * flag, so a run that starts with it set finds no contact. Walls stand apart: they push, and can
 * hurt, whatever the flag or the damage switch says.
 */
#include "player/player_contacts.h"

#include <algorithm>
#include <cstdint>

#include "app/scene.h"
#include "boss/boss_parts.h"
#include "boss/boss_services.h"
#include "boss/bosses.h"
#include "boss/laser_type_a.h"
#include "enemy/enemy_bullet.h"
#include "enemy/enemy_task.h"
#include "enemy/enemy_types.h"
#include "enemy/knight.h"
#include "enemy/special_bullets.h"
#include "input/input_records.h"
#include "math/angle_tables.h"
#include "player/hit_shapes.h"
#include "player/player_record.h"
#include "player/player_task.h"
#include "stage/ars_magna_state.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

namespace {
constexpr int kSpiritGuardFrames = 55;
constexpr int16_t kBossMovingDefence = 9999;  // a stage-1 boss on its way to a named attack has no contact
constexpr float kLargeSize = 0.95f;
// Added to corner 3 of the sprite quad, the bottom-left one, to get the ship's position back: a
// corner at (100, 300) gives (164, 236).
constexpr float kSpriteHalf = 64.0f;

bool Hit(const PlayerDate& p) { return p.hitFlag != 0; }

float EnemyAttack(const EnemyTask& enemy) {
  const Enemy* record = enemy.record;
  // With no record the attack is 0, but the touch still counts as a contact and sets hitFlag.
  if (record == nullptr) return 0.0f;
  // The phase is used as an array index, so it is forced into range first; a phase of -1 reads
  // entry 0.
  const int phase = std::clamp(static_cast<int>(enemy.phase), 0, kEnemyPhases - 1);
  return static_cast<float>(record->phases[phase].charge != 0 ? record->chargeAttack : record->normalAttack);
}

// The body walk shared by every enemy list; `counts` picks the members tested.
template <typename Filter>
void HitByBodies(TaskList* list, Filter counts) {
  PlayerDate& p = ThePlayer;
  if (list == nullptr || Hit(p)) return;
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    const auto& enemy = *static_cast<const EnemyTask*>(task);
    if (!counts(enemy)) continue;
    if (TestEnemyBodyHit(enemy, p) == 0) {
      TakePlayerContact(p, EnemyAttack(enemy), kBodyShakeCap);
      // One contact ends the walk, and the enemy itself stays in the list.
      return;
    }
  }
}

// Whether a boss object takes part in contact: on stage 1 not while it walks
// to its named attack; on stages 2 to 6 once its named attack has begun.
bool BossHasContact(const EnemyTask& boss) {
  // A boss without a record takes part too; its attack then counts as 0.
  if (StageNumber == 1) return boss.record == nullptr || boss.record->normalNearDefence != kBossMovingDefence;
  // The cast is unchecked, so outside stage 1 the list must hold objects derived from BossBase.
  // Stage 6 therefore sends BossList through the plain enemy test and only SixthBossList through
  // this one.
  return static_cast<const BossBase&>(boss).attackStarted != 0;
}

// deleteOnHit decides only about removal: the contact is taken first in the condition, so a bullet
// that is kept hurts just the same. The walk uses a cursor because it may erase the current
// bullet.
void HitByBullets(TaskList* list, bool deleteOnHit) {
  PlayerDate& p = ThePlayer;
  if (list == nullptr || Hit(p)) return;
  TaskListCursor cursor(list);
  while (cursor.HasNext()) {
    auto* bullet = static_cast<EnemyBullet*>(cursor.Advance());
    if (TestBulletHit(*bullet, p) != 0) continue;
    // A bullet the spirits absorbed stays.
    if (TakePlayerContact(p, static_cast<float>(bullet->Current().attack), kBulletShakeCap) && deleteOnHit) {
      cursor.EraseCurrent();
    }
    // The walk ends at the first bullet that touches, whether it was removed, kept or absorbed.
    return;
  }
}

// ---- The stage tables ----

enum class Contact : uint8_t {
  Enemies, Bosses, Large, SmallTypeD, Pillars, Bullets, KeptTypeE, Lasers, Knights, Lances, Feathers, Missiles
};
// Rows marked kBossScene are passed over unless the boss battle scene is running.
enum When : uint8_t { kEveryScene, kBossScene };
struct ContactPass {
  Contact kind;
  // The address of the global list pointer, not its value: the tables are constant, and the
  // pointer is read anew when the row runs. Only Enemies, Bosses, Large and Bullets use it; the
  // other kinds walk a list fixed in their own function.
  TaskList** list;
  When when;
};

// Bodies stand before bullets, so when both touch in one frame the body's attack is the one that
// counts. Type E bullets are ordinary here and vanish on a hit, unlike on stages 3, 4 and 6, where
// KeptTypeE leaves them in place.
constexpr ContactPass kStageOneContacts[] = {
    {Contact::Enemies, &EnemyTypeAList, kEveryScene},  {Contact::Enemies, &EnemyTypeBList, kEveryScene},
    {Contact::Enemies, &EnemyTypeCList, kEveryScene},  {Contact::SmallTypeD, nullptr, kEveryScene},
    {Contact::Enemies, &EnemyTypeEList, kEveryScene},  {Contact::Enemies, &EnemyTypeFList, kEveryScene},
    {Contact::Bosses, &BossList, kBossScene},          {Contact::Pillars, &LMDList, kBossScene},
    {Contact::Bullets, &EBulletTypeAList, kEveryScene}, {Contact::Bullets, &EBulletTypeBList, kEveryScene},
    {Contact::Bullets, &EBulletTypeCList, kEveryScene}, {Contact::Bullets, &EBulletTypeDList, kEveryScene},
    {Contact::Bullets, &EBulletTypeEList, kEveryScene},
};
// Butterflies and rocket punches run as ordinary bullets and are removed when they do damage.
// Jewels run as plain bodies, so they can touch before the boss's named attack has begun.
constexpr ContactPass kStageTwoContacts[] = {
    {Contact::Enemies, &EnemyTypeAList, kEveryScene},      {Contact::Enemies, &EnemyTypeBList, kEveryScene},
    {Contact::Enemies, &EnemyTypeCList, kEveryScene},      {Contact::SmallTypeD, nullptr, kEveryScene},
    {Contact::Enemies, &EnemyTypeEList, kEveryScene},      {Contact::Enemies, &EnemyTypeFList, kEveryScene},
    {Contact::Bosses, &SecondBossList, kBossScene},        {Contact::Enemies, &JewelList, kBossScene},
    {Contact::Bullets, &ButterflyBulletList, kBossScene},  {Contact::Bullets, &RocketPunchList, kBossScene},
    {Contact::Bullets, &EBulletTypeAList, kEveryScene},    {Contact::Bullets, &EBulletTypeBList, kEveryScene},
    {Contact::Bullets, &EBulletTypeCList, kEveryScene},    {Contact::Bullets, &EBulletTypeDList, kEveryScene},
    {Contact::Lasers, &LaserTypeAList, kEveryScene},
};
constexpr ContactPass kStageThreeContacts[] = {
    {Contact::Enemies, &EnemyTypeAList, kEveryScene},   {Contact::Enemies, &EnemyTypeBList, kEveryScene},
    {Contact::Enemies, &EnemyTypeCList, kEveryScene},   {Contact::SmallTypeD, nullptr, kEveryScene},
    {Contact::Enemies, &EnemyTypeEList, kEveryScene},   {Contact::Enemies, &EnemyTypeFList, kEveryScene},
    {Contact::Bosses, &ThirdBossList, kBossScene},      {Contact::Enemies, &AnchorList, kBossScene},
    {Contact::Bullets, &EBulletTypeAList, kEveryScene}, {Contact::Bullets, &EBulletTypeBList, kEveryScene},
    {Contact::Bullets, &EBulletTypeCList, kEveryScene}, {Contact::Bullets, &EBulletTypeDList, kEveryScene},
    {Contact::KeptTypeE, nullptr, kEveryScene},
};
// EnemyTypeFList has no row because its members are walls on this stage; RunPlayerContactTests
// handles them after the table.
constexpr ContactPass kStageFourContacts[] = {
    {Contact::Enemies, &EnemyTypeAList, kEveryScene},   {Contact::Enemies, &EnemyTypeBList, kEveryScene},
    {Contact::Enemies, &EnemyTypeCList, kEveryScene},   {Contact::SmallTypeD, nullptr, kEveryScene},
    {Contact::Large, &EnemyTypeEList, kEveryScene},     {Contact::Bosses, &FourthBossList, kBossScene},
    {Contact::Bullets, &EBulletTypeAList, kEveryScene}, {Contact::Bullets, &EBulletTypeBList, kEveryScene},
    {Contact::Bullets, &EBulletTypeCList, kEveryScene}, {Contact::Bullets, &EBulletTypeDList, kEveryScene},
    {Contact::KeptTypeE, nullptr, kEveryScene},
};
// EnemyTypeFList and PartitionList are walls here and so have no row. Lasers come before bullets,
// the other way round from stage 2.
constexpr ContactPass kStageFiveContacts[] = {
    {Contact::Enemies, &EnemyTypeAList, kEveryScene},   {Contact::Enemies, &EnemyTypeBList, kEveryScene},
    {Contact::SmallTypeD, nullptr, kEveryScene},        {Contact::Large, &CentipedeList, kEveryScene},
    {Contact::Enemies, &WaterList, kEveryScene},        {Contact::Lasers, &LaserTypeAList, kEveryScene},
    {Contact::Enemies, &BitList, kBossScene},           {Contact::Bosses, &FifthBossList, kBossScene},
    {Contact::Missiles, &MissileList, kBossScene},       {Contact::Bullets, &EBulletTypeAList, kEveryScene},
    {Contact::Bullets, &EBulletTypeBList, kEveryScene}, {Contact::Bullets, &EBulletTypeCList, kEveryScene},
    {Contact::Bullets, &EBulletTypeDList, kEveryScene},
};
// Stage 6 tests all of EnemyTypeD, the knights (bodies and swords) and the mid-boss.
constexpr ContactPass kStageSixContacts[] = {
    {Contact::Enemies, &EnemyTypeAList, kEveryScene},   {Contact::Enemies, &EnemyTypeBList, kEveryScene},
    {Contact::Enemies, &EnemyTypeCList, kEveryScene},   {Contact::Enemies, &EnemyTypeDList, kEveryScene},
    {Contact::Enemies, &EnemyTypeEList, kEveryScene},   {Contact::Knights, &KnightList, kEveryScene},
    {Contact::Enemies, &BossList, kEveryScene},         {Contact::Pillars, &LMDList, kEveryScene},
    {Contact::Bosses, &SixthBossList, kBossScene},      {Contact::Lances, &LanceList, kBossScene},
    {Contact::Feathers, &FeatherList, kBossScene},      {Contact::Bullets, &EBulletTypeAList, kEveryScene},
    {Contact::Bullets, &EBulletTypeBList, kEveryScene}, {Contact::Bullets, &EBulletTypeCList, kEveryScene},
    {Contact::Bullets, &EBulletTypeDList, kEveryScene}, {Contact::KeptTypeE, nullptr, kEveryScene},
};

struct ContactTable {
  const ContactPass* rows;
  int count;
};
// The length is taken from the array type, so a row added to a table needs no count changed
// elsewhere.
template <size_t N>
constexpr ContactTable Rows(const ContactPass (&rows)[N]) {
  return {rows, static_cast<int>(N)};
}
// Indexed by StageNumber - 1, so the order of the entries must follow the stage numbers.
constexpr ContactTable kContacts[6] = {Rows(kStageOneContacts),  Rows(kStageTwoContacts), Rows(kStageThreeContacts),
                                       Rows(kStageFourContacts), Rows(kStageFiveContacts), Rows(kStageSixContacts)};

void RunContact(const ContactPass& pass) {
  // A row without a list passes null, which its case ignores.
  TaskList* list = pass.list != nullptr ? *pass.list : nullptr;
  switch (pass.kind) {
    case Contact::Enemies: HitPlayerByEnemies(list); break;
    case Contact::Bosses: HitPlayerByBosses(list); break;
    case Contact::Large: HitPlayerByLargeEnemies(list); break;
    case Contact::SmallTypeD: HitPlayerBySmallTypeD(); break;
    case Contact::Pillars: HitPlayerByLmds(); break;
    case Contact::Bullets: HitPlayerByBullets(list); break;
    case Contact::KeptTypeE: HitPlayerByTypeEBullets(); break;
    case Contact::Lasers: HitPlayerByLasers(); break;
    case Contact::Knights: HitPlayerByKnights(); break;
    case Contact::Lances: HitPlayerByLances(); break;
    case Contact::Feathers: HitPlayerByFeathers(); break;
    case Contact::Missiles: HitPlayerByMissiles(); break;
  }
}

// This switches off the tables only; walls still push the ship. With another heroine or a Reverse
// card the tests go on during an Ars Magna, and TakePlayerContact then gives her no help from the
// spirits.
bool DamageTestsOff(const PlayerDate& p) {
  if (p.invincibleFrames != 0 || BossDefeated != 0 || WarpState != 0) return true;
  // A Correct Ars Magna of Veskara or Lapis shields her.
  return ArsMagnaTimer != 0 && (p.heroine == kVeskara || p.heroine == kLapis) && p.cardPosition != kReverse;
}


// The cross area while a pushed ship holds cross: Lapis's square, for the
// others a rectangle reaching crossReach in front of her.
void RebuildHeldCrossArea(PlayerDate& p) {
  if (p.heroine == kLapis) {
    SetCentredCorners(p.crossArea.Get(), p.position->x, p.position->y, p.crossReach, p.crossReach);
    return;
  }
  const float x = p.position->x;
  const float y = p.position->y;
  const float reach = p.crossReach;
  // crossAngle is in whole degrees and the table in tenths, hence the factor of 10. With a reach
  // of 100 and 30 degrees s is about 50, so the area runs from y - 50 to y + 50.
  const float s = SinTable[WrapAngleIndex(static_cast<int>(p.crossAngle) * 10)] * reach;
  const float front = p.facingRight != 0 ? x + reach : x - reach;
  // Sorting the two sides keeps corner 0 at the top left whichever way she faces: at x = 300 with
  // reach 100, facing left gives 200 and 300.
  const float left = std::min(x, front);
  const float right = std::max(x, front);
  QuadPoint* c = p.crossArea.points;
  c[0] = {left, y - s};
  c[1] = {right, y - s};
  c[2] = {right, y + s};
  c[3] = {left, y + s};
}

// Tests the position only, not the hit box; a ship exactly on 0, 639 or 479 is still on the field.
bool OffField(const QuadPoint& at) { return at.x > 639.0f || at.x < 0.0f || at.y > 479.0f || at.y < 0.0f; }
}  // namespace

// Returns true when the ship took the blow and false when the spirits absorbed it, which callers
// use to decide whether to delete the bullet. hitFlag is set either way, so an absorbed contact
// also ends the testing.
bool TakePlayerContact(PlayerDate& p, float attack, int shakeCap) {
  if (p.spiritCount == 0 || ArsMagnaTimer != 0) {
    // An attack of 12 against a defence of 20 does 0 damage instead of healing, though it still
    // counts as a hit.
    const float damage = std::max(attack - p.defence, 0.0f);
    p.hp -= damage;
    p.hitFlag = 1;
    // The shake counts the damage in whole tens; a float too large for an int shakes the most.
    const int tens = damage < 1.0e6f ? static_cast<int>(damage) / 10 * 10 : shakeCap;
    // Replaces the current shake instead of adding to it: damage of 37 gives 30 if the cap allows,
    // damage of 7 gives 0.
    ScreenShake = std::min(tens, shakeCap);
    return true;
  }
  // Only the guard timer is started; spiritCount is not lowered here.
  p.spiritGuardFrames = kSpiritGuardFrames;
  p.hitFlag = 1;
  return false;
}

void HitPlayerByEnemies(TaskList* enemies) {
  HitByBodies(enemies, [](const EnemyTask&) { return true; });
}

void HitPlayerByBosses(TaskList* bosses) {
  PlayerDate& p = ThePlayer;
  if (bosses == nullptr || Hit(p)) return;
  for (Task* task = bosses->First(); task != nullptr; task = bosses->After(task)) {
    const auto& boss = *static_cast<const EnemyTask*>(task);
    // The final boss's small copies neither touch her nor end the walk.
    if (static_cast<const BossBase&>(boss).bossPhase == kSixthBossCopyForm) continue;
    // This ends the whole walk, so a boss that is not yet in contact also keeps those behind it in
    // the list from being tested.
    if (!BossHasContact(boss)) return;
    if (TestEnemyBodyHit(boss, p) == 0) {
      TakePlayerContact(p, EnemyAttack(boss), kBodyShakeCap);
      return;
    }
  }
}

void HitPlayerByLargeEnemies(TaskList* enemies) {
  HitByBodies(enemies, [](const EnemyTask& e) {
    // An enemy at phase 0 counts only with a record and a size above 0.95; a size of exactly 0.95
    // is passed over.
    return e.phase > 0 || (e.record != nullptr && e.record->size > kLargeSize);
  });
}

void HitPlayerBySmallTypeD() {
  // The cast relies on EnemyTypeDList holding nothing but EnemyTypeD. Large ones are left out
  // here, while stage 6 tests the same list as plain enemies.
  HitByBodies(EnemyTypeDList, [](const EnemyTask& e) { return static_cast<const EnemyTypeD&>(e).large == 0; });
}

void HitPlayerByLmds() {
  PlayerDate& p = ThePlayer;
  if (LMDList == nullptr || Hit(p)) return;
  for (Task* task = LMDList->First(); task != nullptr; task = LMDList->After(task)) {
    const auto& strike = *static_cast<const LMD*>(task);
    if (TestLmdHit(strike, p) == 0) {
      TakePlayerContact(p, strike.power, kBulletShakeCap);
      return;
    }
  }
}

void HitPlayerByBullets(TaskList* bullets) { HitByBullets(bullets, true); }

// These stay even after doing damage, so the same bullet can touch again in a later run.
void HitPlayerByTypeEBullets() { HitByBullets(EBulletTypeEList, false); }

void HitPlayerByLasers() {
  PlayerDate& p = ThePlayer;
  if (LaserTypeAList == nullptr || Hit(p)) return;
  const QuadPoint& at = *p.position;
  for (Task* task = LaserTypeAList->First(); task != nullptr; task = LaserTypeAList->After(task)) {
    const auto& laser = *static_cast<const LaserTypeA*>(task);
    // Checked before any geometry: a laser outside its beam state, or of the harmless kind, is
    // passed over whatever its quad covers.
    if (laser.laserState != kLaserBeam || laser.laserKind == kHarmlessLaser) continue;
    if (TestPointQuadHit(at.x, at.y, p.hitHalfSize, laser.hitQuad) == 0) {
      TakePlayerContact(p, laser.power, kBulletShakeCap);
      return;
    }
  }
}

void HitPlayerByKnights() {
  PlayerDate& p = ThePlayer;
  if (KnightList == nullptr || Hit(p)) return;
  const QuadPoint& at = *p.position;
  for (Task* task = KnightList->First(); task != nullptr; task = KnightList->After(task)) {
    const auto& knight = *static_cast<const Knight*>(task);
    // The body comes first, so when body and sword both touch, the body's attack counts.
    if (TestEnemyBodyHit(knight, p) == 0) {
      TakePlayerContact(p, EnemyAttack(knight), kBodyShakeCap);
      return;
    }
    // The record is required because the sword's attack is read from it. The sword uses
    // normalAttack even in a charge phase, where the body would use chargeAttack, and it takes the
    // bullet shake cap.
    if (knight.swinging != 0 && knight.swordLive != 0 && knight.record != nullptr &&
        TestPointQuadHit(at.x, at.y, p.hitHalfSize, knight.swordPoints) == 0) {
      TakePlayerContact(p, static_cast<float>(knight.record->normalAttack), kBulletShakeCap);
      return;
    }
  }
}

void HitPlayerByLances() {
  PlayerDate& p = ThePlayer;
  if (LanceList == nullptr || Hit(p)) return;
  const QuadPoint& at = *p.position;
  // Passed to LanceTouches, which supplies the quads to test. The corners arrive as a plain array,
  // so they are copied into a QuadStore, the form the point test accepts.
  const auto touches = [&](const QuadPoint (&points)[4]) {
    QuadStore quad;
    for (int i = 0; i < 4; ++i) quad.points[i] = points[i];
    return TestPointQuadHit(at.x, at.y, p.hitHalfSize, quad) == 0;
  };
  for (Task* task = LanceList->First(); task != nullptr; task = LanceList->After(task)) {
    const auto& lance = *static_cast<const Lance*>(task);
    if (LanceTouches(lance, touches)) {
      TakePlayerContact(p, static_cast<float>(lance.Current().attack), kBulletShakeCap);
      return;
    }
  }
}

void HitPlayerByMissiles() {
  PlayerDate& p = ThePlayer;
  if (MissileList == nullptr || Hit(p)) return;
  TaskListCursor cursor(MissileList);
  while (cursor.HasNext()) {
    auto* missile = static_cast<Missile*>(cursor.Advance());
    // Only main missiles can touch. Their attack comes from the first stage entry, whatever stage
    // the missile is in, while ordinary bullets use their current one.
    if (missile->mainMissile == 0 || TestBulletHit(*missile, p) != 0) continue;
    // A missile the spirits absorbed stays, as a bullet does.
    if (TakePlayerContact(p, static_cast<float>(missile->stages[0].attack), kBulletShakeCap)) cursor.EraseCurrent();
    return;
  }
}

void HitPlayerByFeathers() {
  PlayerDate& p = ThePlayer;
  if (FeatherList == nullptr || Hit(p)) return;
  TaskListCursor cursor(FeatherList);
  while (cursor.HasNext()) {
    auto* feather = static_cast<Feather*>(cursor.Advance());
    if (TestBulletHit(*feather, p) != 0) continue;
    // A feather the spirits absorbed stays.
    if (TakePlayerContact(p, feather->attack, kBulletShakeCap)) cursor.EraseCurrent();
    return;
  }
}

void PushPlayerOutOfWalls(TaskList* walls) {
  PlayerDate& p = ThePlayer;
  if (walls == nullptr) return;
  for (Task* task = walls->First(); task != nullptr; task = walls->After(task)) {
    const auto& wall = *static_cast<const EnemyTask*>(task);
    // A wall that is off the screen does not push.
    if (!QuadOnScreen(wall.hitQuad)) continue;
    const float cx = wall.hitCentre.x;
    const float cy = wall.hitCentre.y;
    const float hx = wall.hitHalfWidth;
    const float hy = wall.hitHalfHeight;
    const float* box = p.hitBox;
    if (!(cx + hx >= box[0] && cx - hx <= box[1] && cy - hy <= box[2] && cy + hy >= box[3])) continue;
    QuadPoint& at = *p.position;
    // The reach on this axis: wall half width plus ship half size. f is its square less the
    // squared distance, so the smaller f is, the nearer the ship is to the wall's side; below zero
    // it is past it.
    const float e = hx + p.hitHalfSize;
    const float dx = at.x - cx;
    const float f = e * e - dx * dx;
    const float g = hy + p.hitHalfSize;
    const float dy = at.y - cy;
    const float h = g * g - dy * dy;
    // The ship leaves by the axis with the smaller value, and by both when they are equal. Wall at
    // (300, 200), half sizes 20 and 40, ship half size 4, ship at (320, 210): f = 576 - 400 = 176
    // and h = 1936 - 100 = 1836, so only x moves, to 324.
    const bool across = f >= 0.0f ? (h < 0.0f || f <= h) : false;
    const bool upDown = h >= 0.0f ? (f < 0.0f || f >= h) : false;
    // A ship level with the wall's centre goes left here, and up in the next line.
    if (across) at.x = dx > 0.0f ? cx + e : cx - e;
    if (upDown) at.y = dy > 0.0f ? cy + g : cy - g;
    if (OffField(at)) {
      // Back to where the last update left the ship.
      at.x = p.spriteQuad.points[3].x + kSpriteHalf;
      at.y = p.spriteQuad.points[3].y - kSpriteHalf;
      // The ship is put back even while invincible; only the harm depends on this.
      if (p.invincibleFrames == 0) {
        if (p.spiritCount == 0 || ArsMagnaTimer != 0) {
          // The same choice between ship and spirits as in TakePlayerContact, but with a fixed
          // damage that defence does not lower. hitFlag is not consulted, so this can come on top
          // of a contact taken earlier in the frame.
          p.hp -= kWallCrushDamage;
          p.hitFlag = 1;
          ScreenShake = kBodyShakeCap;
        } else {
          p.spiritGuardFrames = kSpiritGuardFrames;
          p.hitFlag = 1;
        }
      }
    }
    // The next wall in the list is compared with p.hitBox, so the box has to match the moved
    // position before the loop goes on.
    RebuildShipGeometry(p);
    if (ButtonRecord.cross != 0) RebuildHeldCrossArea(p);
  }
}

void RunPlayerContactTests() {
  PlayerDate& p = ThePlayer;
  // The range check protects the table index below; with any other stage number no contact is
  // tested.
  if (!DamageTestsOff(p) && StageNumber >= 1 && StageNumber <= 6) {
    const ContactTable& table = kContacts[StageNumber - 1];
    const bool bossScene = SceneId == kSceneBossBattle;
    for (int i = 0; i < table.count; ++i) {
      const ContactPass& pass = table.rows[i];
      if (pass.when == kBossScene && !bossScene) continue;
      RunContact(pass);
    }
  }
  // Walls come after the tables, so contacts are judged at the position from before the push. On
  // stage 5 partitions come last and have the final say on where the ship ends up.
  if (StageNumber == 4) {
    PushPlayerOutOfWalls(EnemyTypeFList);
  } else if (StageNumber == 5) {
    PushPlayerOutOfWalls(EnemyTypeFList);
    PushPlayerOutOfWalls(PartitionList);
  }
}
