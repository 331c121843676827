// The enemy rules in the stand-in stages. One table names every rule of the
// enemy record (each motion component apart) with where it shows: a record,
// a phase, a fired slot, a burst of children, a kill, a return fire. The
// stage files the build wrote are read through the game's record reader and
// every rule must be used on every difficulty by an enemy that a stage run
// reaches; then each stage is played, headless, by a heroine who shoots, and
// every rule its file uses must be seen in play: the phase entered, the slot
// fired, the children let out, the enemy killed or firing back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/scene.h"
#include "enemy/centipede.h"
#include "enemy/enemy_task.h"
#include "enemy/stage_enemy_file.h"
#include "input/key_maps.h"
#include "player/player_record.h"
#include "save/file_io.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "support/game_folder.h"
#include "support/stage_runner.h"

namespace {
// What has to happen in play for a rule to count.
enum class Shows {
  kInPlay,        // an enemy of the record is in play
  kPhase,         // the phase is entered
  kSlot,          // the emitter of the phase fires
  kChildren,      // the phase lets out children
  kKilled,        // the enemy is destroyed
  kHitBack,       // a shot's hit makes it fire back
  kDeathBack,     // destroyed outside its counter phase, it fires back
  kFiresBack,     // either of the two
};

// Where a rule is looked for: the record (from the file), and by the rule's
// kind a phase, an even slot of it and the template its children copy.
struct Site {
  int stage;
  const Enemy& e;
  int p;
  int slot;
  const Enemy* child;

  const EnemyPhase& Ph() const { return e.phases[p]; }
  const BulletSlot& S() const { return e.slots[p][slot]; }
  const BulletSlot& Next() const { return e.slots[p][slot + 1]; }
};

struct Rule {
  const char* name;
  Shows shows;
  bool (*uses)(const Site&);
};

bool Wave(int8_t kind, float a, float b) { return kind == 1 && (a != 0.0f || b != 0.0f); }
bool Changes(const Site& s, int cls) { return s.S().changes != 0 && s.Next().bulletClass == cls; }

const Rule kRules[] = {
    // The phase motion, component by component (0 curve, 1 meander, 2 none, 3 zigzag).
    {"phase motion 1: curve", Shows::kPhase, [](const Site& s) { return s.Ph().moveKind[0] == 0; }},
    {"phase motion 1: meander", Shows::kPhase, [](const Site& s) { return s.Ph().moveKind[0] == 1; }},
    {"phase motion 1: none", Shows::kPhase, [](const Site& s) { return s.Ph().moveKind[0] == 2; }},
    {"phase motion 1: zigzag", Shows::kPhase, [](const Site& s) { return s.Ph().moveKind[0] == 3; }},
    {"phase motion 2: curve", Shows::kPhase, [](const Site& s) { return s.Ph().moveKind[1] == 0; }},
    {"phase motion 2: meander", Shows::kPhase, [](const Site& s) { return s.Ph().moveKind[1] == 1; }},
    {"phase motion 2: none", Shows::kPhase, [](const Site& s) { return s.Ph().moveKind[1] == 2; }},
    {"phase motion 2: zigzag", Shows::kPhase, [](const Site& s) { return s.Ph().moveKind[1] == 3; }},
    {"phase motion: sine wave", Shows::kPhase,
     [](const Site& s) {
       const EnemyPhase& ph = s.Ph();
       return Wave(ph.moveKind[0], ph.moveA[0], ph.moveB[0]) || Wave(ph.moveKind[1], ph.moveA[1], ph.moveB[1]);
     }},
    {"phase: positive speed limit", Shows::kPhase, [](const Site& s) { return s.Ph().speedLimit > 0.0f; }},
    {"phase: negative speed limit", Shows::kPhase, [](const Site& s) { return s.Ph().speedLimit < 0.0f; }},
    {"phase: stop distance above 0.1", Shows::kPhase, [](const Site& s) { return s.Ph().stopDistance > 0.1f; }},
    {"phase: stop distance at or below 0.1", Shows::kPhase,
     [](const Site& s) { return s.Ph().stopDistance > 0.0f && s.Ph().stopDistance <= 0.1f; }},
    {"phase: round trip", Shows::kPhase, [](const Site& s) { return s.Ph().roundTrip > 0; }},
    {"phase: charge", Shows::kPhase, [](const Site& s) { return s.Ph().charge != 0; }},
    {"phase target 0: point", Shows::kPhase, [](const Site& s) { return s.Ph().targetMode == 0; }},
    {"phase target 1: direction", Shows::kPhase, [](const Site& s) { return s.Ph().targetMode == 1; }},
    {"phase target 2: heroine", Shows::kPhase, [](const Site& s) { return s.Ph().targetMode == 2; }},
    {"phase target 3: homing", Shows::kPhase, [](const Site& s) { return s.Ph().targetMode == 3; }},
    {"change 0: durability below", Shows::kPhase, [](const Site& s) { return s.Ph().changeCondition == 0; }},
    {"change 1: phase frames", Shows::kPhase, [](const Site& s) { return s.Ph().changeCondition == 1; }},
    {"change 2: shots spent", Shows::kPhase, [](const Site& s) { return s.Ph().changeCondition == 2; }},
    {"change 3: target reached", Shows::kPhase, [](const Site& s) { return s.Ph().changeCondition == 3; }},

    // The bullet motion, component by component (0 curve, 1 meander, anything else none).
    {"bullet motion 1: curve", Shows::kSlot, [](const Site& s) { return s.S().moveKind[0] == 0; }},
    {"bullet motion 1: meander", Shows::kSlot, [](const Site& s) { return s.S().moveKind[0] == 1; }},
    {"bullet motion 1: none", Shows::kSlot, [](const Site& s) { return s.S().moveKind[0] > 1; }},
    {"bullet motion 2: curve", Shows::kSlot, [](const Site& s) { return s.S().moveKind[1] == 0; }},
    {"bullet motion 2: meander", Shows::kSlot, [](const Site& s) { return s.S().moveKind[1] == 1; }},
    {"bullet motion 2: none", Shows::kSlot, [](const Site& s) { return s.S().moveKind[1] > 1; }},
    {"bullet motion: meander wave", Shows::kSlot,
     [](const Site& s) {
       const BulletSlot& b = s.S();
       return Wave(b.moveKind[0], b.moveA[0], b.moveB[0]) || Wave(b.moveKind[1], b.moveA[1], b.moveB[1]);
     }},
    {"bullet heading 0: point", Shows::kSlot, [](const Site& s) { return s.S().targetMode == 0; }},
    {"bullet heading 1: angle", Shows::kSlot, [](const Site& s) { return s.S().targetMode == 1; }},
    {"bullet heading 2: heroine", Shows::kSlot, [](const Site& s) { return s.S().targetMode == 2; }},
    {"bullet heading 3: re-aimed", Shows::kSlot, [](const Site& s) { return s.S().targetMode == 3; }},
    {"bullet: round trip", Shows::kSlot, [](const Site& s) { return s.S().roundTrip > 0; }},
    {"bullet: positive speed limit", Shows::kSlot, [](const Site& s) { return s.S().speedLimit > 0.0f; }},
    {"bullet: negative speed limit", Shows::kSlot, [](const Site& s) { return s.S().speedLimit < 0.0f; }},
    {"bullet: burst", Shows::kSlot, [](const Site& s) { return s.S().burst != 0 && s.S().burstCount > 0; }},
    {"bullet: burst speed step", Shows::kSlot,
     [](const Site& s) { return s.S().burst != 0 && s.S().burstCount > 0 && s.S().burstSpeedStep != 0.0f; }},
    {"bullet: burstAccelStep", Shows::kSlot,
     [](const Site& s) { return s.S().burst != 0 && s.S().burstCount > 0 && s.S().burstAccelStep != 0.0f; }},
    {"bullet: volley rotation", Shows::kSlot, [](const Site& s) { return s.S().volleyRotation != 0.0f; }},
    {"bullet: rotation reversal", Shows::kSlot, [](const Site& s) { return s.S().reverseLimit != 0.0f; }},
    {"bullet: gravity", Shows::kSlot, [](const Site& s) { return s.S().gravity != 0.0f; }},
    {"bullet: wraps", Shows::kSlot, [](const Site& s) { return s.S().wrapCount > 0; }},
    {"bullet: bounces", Shows::kSlot, [](const Site& s) { return s.S().bounceCount > 0; }},
    {"bullet: spin", Shows::kSlot, [](const Site& s) { return s.S().spin != 0.0f; }},
    {"spread 0: fan with centre", Shows::kSlot, [](const Site& s) { return s.S().spreadKind == 0; }},
    {"spread 1: fan", Shows::kSlot, [](const Site& s) { return s.S().spreadKind == 1; }},
    {"spread 2: line", Shows::kSlot, [](const Site& s) { return s.S().spreadKind == 2; }},
    {"spread 3: random angle and speed", Shows::kSlot, [](const Site& s) { return s.S().spreadKind == 3; }},
    {"spread 4: random angle", Shows::kSlot, [](const Site& s) { return s.S().spreadKind == 4; }},
    {"spread 5: one", Shows::kSlot, [](const Site& s) { return s.S().spreadKind == 5; }},
    {"bullet class 0 fired", Shows::kSlot, [](const Site& s) { return s.S().bulletClass == 0; }},
    {"bullet class 1 fired", Shows::kSlot, [](const Site& s) { return s.S().bulletClass == 1; }},
    {"bullet class 2 fired", Shows::kSlot, [](const Site& s) { return s.S().bulletClass == 2; }},
    {"bullet class 3 fired", Shows::kSlot, [](const Site& s) { return s.S().bulletClass == 3; }},
    {"bullet class 4 fired", Shows::kSlot, [](const Site& s) { return s.S().bulletClass == 4; }},
    {"split and vanish", Shows::kSlot, [](const Site& s) { return s.S().splitMode == 1; }},
    {"split and stay", Shows::kSlot, [](const Site& s) { return s.S().splitMode == 2; }},
    {"change into class 0", Shows::kSlot, [](const Site& s) { return Changes(s, 0); }},
    {"change into class 1", Shows::kSlot, [](const Site& s) { return Changes(s, 1); }},
    {"change into class 2", Shows::kSlot, [](const Site& s) { return Changes(s, 2); }},
    {"change into class 3", Shows::kSlot, [](const Site& s) { return Changes(s, 3); }},
    {"change into class 4", Shows::kSlot, [](const Site& s) { return Changes(s, 4); }},
    {"change into class 5 (ends the bullet)", Shows::kSlot, [](const Site& s) { return Changes(s, 5); }},
    {"split in the changed stage", Shows::kSlot,
     [](const Site& s) { return s.S().changes != 0 && s.Next().splitMode != 0; }},

    // Children, by the class their template makes.
    {"child class A", Shows::kChildren, [](const Site& s) { return s.child->type == 0; }},
    {"child class B", Shows::kChildren, [](const Site& s) { return s.child->type == 1; }},
    {"child class C", Shows::kChildren, [](const Site& s) { return s.child->type == 2; }},
    {"child class D", Shows::kChildren, [](const Site& s) { return s.child->type == 3; }},
    {"child class E", Shows::kChildren, [](const Site& s) { return s.child->type == 4 && s.stage != 5; }},
    {"child centipede", Shows::kChildren, [](const Site& s) { return s.child->type == 4 && s.stage == 5; }},
    {"child anchor kind 0", Shows::kChildren, [](const Site& s) { return s.child->type == 7; }},
    {"child anchor kind 1", Shows::kChildren, [](const Site& s) { return s.child->type == 8; }},
    {"chained children", Shows::kChildren, [](const Site& s) { return s.Ph().childChain != 0; }},
    {"child rotation", Shows::kChildren, [](const Site& s) { return s.Ph().childRotation != 0.0f; }},

    // The record: looks, stage types and what a kill does.
    {"colour 0x88FFFFFF", Shows::kInPlay,
     [](const Site& s) { return s.e.colour == static_cast<int32_t>(0x88FFFFFFu) && s.e.type != 3; }},
    {"large stage-1 ghost", Shows::kInPlay,
     [](const Site& s) { return s.stage == 1 && s.e.type == 3 && s.e.size > 1.05f; }},
    {"stage-4 obstacle", Shows::kInPlay,
     [](const Site& s) { return s.stage == 4 && s.e.type == 5 && s.e.size >= 0.95f; }},
    {"small stage-4 obstacle", Shows::kInPlay,
     [](const Site& s) { return s.stage == 4 && s.e.type == 5 && s.e.size < 0.95f; }},
    {"stage-4 twin mirrored in x", Shows::kInPlay, [](const Site& s) { return s.stage == 4 && s.e.illusory == 1; }},
    {"stage-4 twin mirrored in y", Shows::kInPlay, [](const Site& s) { return s.stage == 4 && s.e.illusory == 2; }},
    {"stage-4 twin mirrored through the centre", Shows::kInPlay,
     [](const Site& s) { return s.stage == 4 && s.e.illusory == 3; }},
    {"stage-2 laser eye", Shows::kInPlay, [](const Site& s) { return s.stage == 2 && s.e.type == 2; }},
    {"stage-5 laser battery", Shows::kInPlay, [](const Site& s) { return s.stage == 5 && s.e.type == 2; }},
    {"stage-5 wall keeper", Shows::kInPlay, [](const Site& s) { return s.stage == 5 && s.e.type == 5; }},
    {"stage-5 centipede", Shows::kInPlay, [](const Site& s) { return s.stage == 5 && s.e.type == 4; }},
    {"stage-6 knight", Shows::kInPlay, [](const Site& s) { return s.stage == 6 && s.e.type == 5; }},
    {"bullet vanish 1: class A", Shows::kKilled, [](const Site& s) { return s.e.bulletVanish == 1; }},
    {"bullet vanish 2: class B", Shows::kKilled, [](const Site& s) { return s.e.bulletVanish == 2; }},
    {"bullet vanish 3: class C", Shows::kKilled, [](const Site& s) { return s.e.bulletVanish == 3; }},
    {"bullet vanish 4: class D", Shows::kKilled, [](const Site& s) { return s.e.bulletVanish == 4; }},
    {"bullet vanish 5: class E", Shows::kKilled, [](const Site& s) { return s.e.bulletVanish == 5; }},
    {"bullet vanish 6: every class", Shows::kKilled, [](const Site& s) { return s.e.bulletVanish == 6; }},
    {"bullet vanish 7: its own", Shows::kKilled, [](const Site& s) { return s.e.bulletVanish == 7; }},
    {"return fire 1: on a hit", Shows::kHitBack, [](const Site& s) { return s.e.returnFire == 1; }},
    {"return fire 2: on death", Shows::kDeathBack, [](const Site& s) { return s.e.returnFire == 2; }},
    {"return fire 3: on both", Shows::kDeathBack, [](const Site& s) { return s.e.returnFire == 3; }},
    {"return-fire kind 0", Shows::kFiresBack, [](const Site& s) { return s.e.returnFireKind == 0; }},
    {"return-fire kind 1", Shows::kFiresBack, [](const Site& s) { return s.e.returnFireKind == 1; }},
    {"return-fire kind 2", Shows::kFiresBack, [](const Site& s) { return s.e.returnFireKind == 2; }},
    {"return-fire kind 3", Shows::kFiresBack, [](const Site& s) { return s.e.returnFireKind == 3; }},
    {"return-fire kind 4", Shows::kFiresBack, [](const Site& s) { return s.e.returnFireKind == 4; }},
};
constexpr int kRuleCount = static_cast<int>(sizeof(kRules) / sizeof(kRules[0]));

bool AtRecord(Shows shows) {
  return shows == Shows::kInPlay || shows == Shows::kKilled || shows == Shows::kHitBack ||
         shows == Shows::kDeathBack || shows == Shows::kFiresBack;
}
bool FiresBack(const Enemy& e) { return e.returnFire != 0; }

// The frame each stage's run ends at: the boss hand-over (stage 6: its mid-boss).
constexpr int kPlayedUntil[6] = {10701, 10451, 11701, 12601, 12701, 4368};

// A stage file as the build wrote it, read record by record with the game's reader.
std::vector<Enemy> ReadBuiltStageFile(int stage, int difficulty) {
  const std::string path = BuiltGameFolder() + "/data/enemydata/" + StageEnemyFileName(stage, difficulty);
  std::vector<Enemy> records;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return records;
  uint8_t head[4] = {};
  if (std::fread(head, 1, 4, file) == 4) {
    const int32_t count = ReadI32Le(head);
    if (count > 0 && count <= kMaxStageEnemyRecords) {
      records.resize(static_cast<size_t>(count));
      int32_t offset = 4;
      for (Enemy& e : records) {
        e.Reset();
        offset = ReadEnemyRecord(offset, file, e);
      }
    }
  }
  std::fclose(file);
  return records;
}

// The number of uses of each rule among the records a stage run reaches.
std::vector<int> CountUses(int stage, const std::vector<Enemy>& records) {
  std::vector<int> uses(kRuleCount, 0);
  const int templates = StageTemplateCount(stage);
  const int enemies = static_cast<int>(records.size()) - templates;
  for (int i = 0; i < enemies; ++i) {
    const Enemy& e = records[i];
    if (e.spawnFrame >= kPlayedUntil[stage - 1]) continue;
    for (int r = 0; r < kRuleCount; ++r) {
      const Rule& rule = kRules[r];
      if (AtRecord(rule.shows)) {
        if (rule.shows == Shows::kFiresBack && !FiresBack(e)) continue;
        uses[r] += rule.uses(Site{stage, e, 0, 0, nullptr}) ? 1 : 0;
        continue;
      }
      for (int p = 0; p < kEnemyPhases; ++p) {
        const EnemyPhase& ph = e.phases[p];
        if (ph.enabled == 0) continue;
        if (rule.shows == Shows::kPhase) uses[r] += rule.uses(Site{stage, e, p, 0, nullptr}) ? 1 : 0;
        if (rule.shows == Shows::kSlot) {
          for (int k = 0; k < kBulletSlots; k += 2) {
            if (e.slots[p][k].shotsLeft > 0) uses[r] += rule.uses(Site{stage, e, p, k, nullptr}) ? 1 : 0;
          }
        }
        if (rule.shows == Shows::kChildren && ph.childDelay != 0 && ph.childCount != 0 &&
            ph.childTemplate >= 0 && ph.childTemplate < templates) {
          uses[r] += rule.uses(Site{stage, e, p, 0, &records[enemies + ph.childTemplate]}) ? 1 : 0;
        }
      }
    }
  }
  return uses;
}

TEST(EnemyRules, TheBuiltStageFilesUseEveryRuleOnEveryDifficulty) {
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    std::vector<int> total(kRuleCount, 0);
    for (int stage = 1; stage <= 6; ++stage) {
      const std::vector<Enemy> records = ReadBuiltStageFile(stage, difficulty);
      ASSERT_GT(records.size(), static_cast<size_t>(StageTemplateCount(stage)))
          << StageEnemyFileName(stage, difficulty);
      const std::vector<int> uses = CountUses(stage, records);
      for (int r = 0; r < kRuleCount; ++r) total[r] += uses[r];
    }
    for (int r = 0; r < kRuleCount; ++r) {
      EXPECT_GT(total[r], 0) << kRules[r].name << " is used by no enemy on difficulty " << difficulty;
    }
  }
}

// The counting itself: a table of the test's own with one enemy for a few
// rules finds those and only those.
TEST(EnemyRules, TheCountFindsWhatARecordUses) {
  Enemy e = MakeEnemyRecord(0, 100, 320, -40);
  e.phases[0].moveKind[0] = 0;
  e.phases[0].stopDistance = 0.1f;
  e.slots[0][0].shotsLeft = 3;
  e.slots[0][0].changes = 1;
  e.slots[0][1].bulletClass = 4;
  e.slots[0][1].splitMode = 2;
  e.slots[0][2].shotsLeft = 2;
  e.slots[0][2].bulletClass = 3;
  e.slots[0][2].burstAccelStep = 0.1f;
  e.bulletVanish = 3;
  // Not counted: a phase that is not enabled, and an enemy after the stage run's end.
  e.phases[1].speedLimit = -1.0f;
  Enemy late = MakeEnemyRecord(0, 11000, 320, -40);
  late.bulletVanish = 5;
  const std::vector<Enemy> table = MakeStageTable(2, {e, late});
  const std::vector<int> uses = CountUses(2, table);
  std::map<std::string, int> found;
  for (int r = 0; r < kRuleCount; ++r) {
    if (uses[r] != 0) found[kRules[r].name] = uses[r];
  }
  // Two slots fire; a step without a burst is no burst, and kind 0 is no
  // return fire where the record has none.
  const std::map<std::string, int> expected = {
      {"phase motion 1: curve", 1}, {"phase motion 2: none", 1}, {"phase: stop distance at or below 0.1", 1},
      {"phase target 0: point", 1}, {"change 0: durability below", 1}, {"bullet motion 1: meander", 2},
      {"bullet motion 2: none", 2}, {"bullet heading 1: angle", 2}, {"spread 5: one", 2},
      {"bullet class 0 fired", 1}, {"bullet class 3 fired", 1}, {"change into class 4", 1},
      {"split in the changed stage", 1}, {"bullet vanish 3: class C", 1}};
  EXPECT_EQ(found, expected);
}

// ---- In play ----

std::vector<TaskList*> MappedLists() {
  return {EnemyTypeAList, EnemyTypeBList, EnemyTypeCList, EnemyTypeDList,
          EnemyTypeEList, EnemyTypeFList, KnightList,     CentipedeList};
}

// The stage-table record an enemy in play stands for: its own, or for a
// pool copy made by the spawner (a centipede segment, a stage-4 twin) the
// record of the same spawn frame and type. Children (spawn frame 0) and
// escorts stand for none: -1.
int TableIndex(const Enemy* record, int enemies) {
  if (record >= StageEnemyTable && record < StageEnemyTable + enemies) {
    return static_cast<int>(record - StageEnemyTable);
  }
  if (record < EnemyRecordPool || record >= EnemyRecordPool + kEnemyRecordPoolSize || record->spawnFrame <= 1) {
    return -1;
  }
  for (int i = 0; i < enemies; ++i) {
    if (StageEnemyTable[i].spawnFrame == record->spawnFrame && StageEnemyTable[i].type == record->type) return i;
  }
  return -1;
}

// What one enemy in play was doing at the last frame.
struct Seen {
  Enemy* record;
  int index;
  int phase;
  int since;  // the frame it was first seen
};

// The heroine leaves an enemy alone until it is in its last phase, one
// that leads nowhere, or has been in play this long, so that its phases,
// volleys and children come first.
constexpr int kSparedFrames = 600;

bool LastPhase(const Enemy& e, int p) {
  const EnemyPhase& ph = e.phases[p];
  const bool leads = ph.nextPhase >= 0 && ph.nextPhase < kEnemyPhases && ph.nextPhase != p &&
                     e.phases[ph.nextPhase].enabled != 0 && (ph.changeCondition != 0 || ph.changeValue > 0.0f);
  return !leads && ph.stopDistance <= 0.0f;
}

// A heroine who holds her fire for the enemies whose kill clears bullets or
// fires back, and once one of them is spared no longer keeps level
// with it at a shooting distance, facing it (her shots fly the way she
// faces), and shoots it down. The others she leaves alone, but she flies up
// to one that would stop short of her. Otherwise she waits low in the
// middle, out of reach of the enemies' hold on their fire near her.
void ShooterKeys(ScriptedKeys& keys, const std::map<const EnemyTask*, Seen>& inPlay, int frame) {
  keys.ReleaseAll();
  const QuadPoint& ship = *ThePlayer.position;
  const EnemyTask* target = nullptr;
  const EnemyTask* stopper = nullptr;
  float best = 1.0e9f;
  for (const auto& [enemy, seen] : inPlay) {
    if (enemy->x < 30.0f || enemy->x > 610.0f || enemy->y < 30.0f || enemy->y > 440.0f) continue;
    if (enemy->record->phases[seen.phase].stopDistance > 0.1f) stopper = enemy;
    const Enemy& e = StageEnemyTable[seen.index];
    if (e.bulletVanish == 0 && e.returnFire == 0) continue;
    if (!LastPhase(e, seen.phase) && frame - seen.since < kSparedFrames) continue;
    const float d = std::fabs(enemy->x - ship.x) + std::fabs(enemy->y - ship.y);
    if (d < best) {
      best = d;
      target = enemy;
    }
  }
  float wantX = 320.0f;
  float wantY = 440.0f;
  if (target != nullptr) {
    keys.Hold(dik::kZ);
    wantX = std::clamp(target->x >= 320.0f ? target->x - 150.0f : target->x + 150.0f, 30.0f, 610.0f);
    wantY = std::clamp(target->y, 40.0f, 440.0f);
    if ((ThePlayer.facingRight != 0) != (target->x > ship.x)) keys.Hold(dik::kC);
  } else if (stopper != nullptr) {
    wantX = stopper->x;
    wantY = std::min(stopper->y + 60.0f, 440.0f);
  }
  if (ship.x < wantX - 4.0f) keys.Hold(dik::kRight);
  if (ship.x > wantX + 4.0f) keys.Hold(dik::kLeft);
  if (ship.y < wantY - 4.0f) keys.Hold(dik::kDown);
  if (ship.y > wantY + 4.0f) keys.Hold(dik::kUp);
}

class EnemyRulesInPlay : public ::testing::TestWithParam<int> {};

TEST_P(EnemyRulesInPlay, EveryRuleOfTheStageFileIsSeenInPlay) {
  const int stage = GetParam();
  constexpr int kDifficulty = 2;
  const std::vector<Enemy> file = ReadBuiltStageFile(stage, kDifficulty);
  const int enemies = static_cast<int>(file.size()) - StageTemplateCount(stage);
  ASSERT_GT(enemies, 0);
  StageRunner runner;
  StageRunSpec spec;
  spec.stage = stage;
  spec.difficulty = kDifficulty;
  runner.Start(spec);
  ASSERT_EQ(StageEnemyCount, static_cast<int>(file.size()));

  std::vector<bool> seen(kRuleCount, false);
  const auto look = [&](Shows shows, const Site& site) {
    for (int r = 0; r < kRuleCount; ++r) {
      if (kRules[r].shows != shows || seen[r]) continue;
      if (shows == Shows::kFiresBack && !FiresBack(site.e)) continue;
      seen[r] = kRules[r].uses(site);
    }
  };
  std::map<const EnemyTask*, Seen> last;
  const auto handedOver = [stage] {
    return SceneId != kSceneStagePlay || (stage == 6 && BossList->LiveCount() > 0);
  };
  int frame = 0;
  for (; frame < 16000 && !handedOver(); ++frame) {
    ShooterKeys(runner.Keys(), last, frame);
    ThePlayer.hp = 1.0e6f;
    runner.Frame();
    std::map<const EnemyTask*, Seen> now;
    for (TaskList* list : MappedLists()) {
      for (Task* t = list->First(); t != nullptr; t = list->After(t)) {
        const auto* enemy = static_cast<const EnemyTask*>(t);
        const int i = TableIndex(enemy->record, enemies);
        if (i < 0) continue;
        const Enemy& e = file[i];
        const int p = enemy->phase;
        const auto before = last.find(enemy);
        const bool same = before != last.end() && before->second.record == enemy->record;
        now[enemy] = Seen{enemy->record, i, p, same ? before->second.since : frame};
        look(Shows::kInPlay, Site{stage, e, 0, 0, nullptr});
        look(Shows::kPhase, Site{stage, e, p, 0, nullptr});
        for (int k = 0; k < kBulletSlots; k += 2) {
          if (enemy->record->slots[p][k].shotsLeft < enemy->savedShots[k]) look(Shows::kSlot, Site{stage, e, p, k, nullptr});
        }
        const EnemyPhase& ph = e.phases[p];
        if (enemy->record->phases[p].childCount < ph.childCount && ph.childTemplate >= 0 &&
            ph.childTemplate < StageTemplateCount(stage)) {
          look(Shows::kChildren, Site{stage, e, p, 0, &file[enemies + ph.childTemplate]});
        }
        if (enemy->returnFireCooldown != 0) {
          look(Shows::kHitBack, Site{stage, e, p, 0, nullptr});
          look(Shows::kFiresBack, Site{stage, e, p, 0, nullptr});
        }
      }
    }
    // The enemies gone since the last frame, and of them the destroyed ones.
    for (const auto& [task, was] : last) {
      const auto still = now.find(task);
      if (still != now.end() && still->second.record == was.record) continue;
      if (was.record->durability > 0.0f) continue;
      const Site site{stage, file[was.index], was.phase, 0, nullptr};
      look(Shows::kKilled, site);
      if (was.phase != 6 && file[was.index].returnFire >= 2) {
        look(Shows::kDeathBack, site);
        look(Shows::kFiresBack, site);
      }
    }
    last = std::move(now);
  }
  ASSERT_TRUE(handedOver()) << "stage " << stage << " still in play after " << frame << " frames";
  const std::vector<int> uses = CountUses(stage, file);
  for (int r = 0; r < kRuleCount; ++r) {
    if (uses[r] == 0) continue;
    EXPECT_TRUE(seen[r]) << "stage " << stage << ": " << kRules[r].name << " (used " << uses[r]
                         << " times in the file) never showed in play";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStage, EnemyRulesInPlay, ::testing::Range(1, 7));
}  // namespace
