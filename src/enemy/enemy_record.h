// The enemy definition record: when and where an enemy enters play, what it
// takes, deals and drops, and seven phases of movement, firing and child
// spawning with ten bullet slots each (slots 2k and 2k+1 form emitter k: the
// bullet as fired and the stage it changes into). Records in play hold game
// units; the editor's tables hold editor units.
#pragma once

#include <cstdint>

constexpr int kEnemyPhases = 7;
constexpr int kBulletSlots = 10;

struct EnemyPhase {
  int32_t enabled;
  int8_t nextPhase;
  int8_t changeCondition;  // 0 durability below, 1 phase frames, 2 shots spent, 3 target reached
  float changeValue;
  int32_t charge;
  float stopDistance;
  float speed;
  float acceleration;
  float speedLimit;
  int8_t moveKind[2];  // 0 curve, 1 meander, 2 none, 3 zigzag
  float moveA[2];
  float moveB[2];
  float moveP[2];
  int32_t counterClockwise[2];
  int32_t roundTrip;
  int8_t targetMode;  // 0 point, 1 fixed direction, 2 toward the heroine, 3 homing
  float targetX;
  float targetY;
  int32_t childDelay;
  int8_t childTemplate;
  float childRotation;
  float childReverseLimit;
  int32_t childCount;
  int8_t childFormation;
  float childSpread;
  int16_t childSpreadCount;
  int32_t childChain;
  float childSpeedStep;
  float childAccelStep;
  int16_t childChainCount;
};

struct BulletSlot {
  int32_t fireFrame;
  float originX;
  float originY;
  int16_t attack;
  int16_t shotsLeft;
  float speed;
  float acceleration;
  float speedLimit;
  int8_t moveKind[2];
  float moveA[2];
  float moveB[2];
  float moveP[2];
  int32_t counterClockwise[2];
  int32_t roundTrip;
  int8_t targetMode;  // 0 toward a point, 1 fixed angle in degrees, 2 and 3 toward the heroine
  float targetX;
  float targetY;
  int8_t spreadKind;  // 0 fan with centre, 1 fan, 2 line, 3 random angle and speed, 4 random angle, 5 one
  float spreadStep;
  int16_t spreadCount;
  int32_t burst;
  float burstSpeedStep;
  float burstAccelStep;
  int16_t burstCount;
  int16_t volleyInterval;
  float volleyRotation;
  float reverseLimit;
  int32_t changes;
  int8_t splitMode;  // 0 none, 1 split and vanish, 2 split and stay
  int16_t splitInterval;
  float splitAngle;
  int16_t splitCount;
  int16_t splitTimes;
  float gravity;
  float bulletSize;
  int32_t colour;
  int32_t vanish;
  int8_t wrapCount;
  int8_t bounceCount;
  float spin;
  int8_t bulletClass;  // 0..4 EBulletTypeA..E; in a change slot also 5 butterfly, 6 rocket punch
};

// The per-phase and per-slot values are held inside the record, so a copy is
// always deep and nothing is allocated per record.
class Enemy {
 public:
  Enemy() = default;
  Enemy(const Enemy& other) = default;
  Enemy& operator=(const Enemy& other) = default;
  virtual ~Enemy() = default;

  // Every field to its editor-unit default (size 10 and bullet size 1000 mean 1.0).
  void Reset();
  // Copies every value of `source`, the in-use word included.
  static void Assign(Enemy* destination, const Enemy* source);
  // The record's arrays live inside it: nothing to free, and a second call is as harmless as the first.
  void FreeArrays() {}

  int8_t type = 0;
  int32_t spawnFrame = 0;
  float size = 0;
  float startX = 0;
  float startY = 0;
  float durability = 0;
  int16_t normalAttack = 0;
  int16_t chargeAttack = 0;
  int16_t normalNearDefence = 0;
  int16_t normalFarDefence = 0;
  int16_t chargeNearDefence = 0;
  int16_t chargeFarDefence = 0;
  int16_t arsMagnaDefence = 0;
  int32_t score = 0;
  float manaDrop = 0;
  int8_t returnFire = 0;
  int8_t returnFireKind = 0;
  int32_t illusory = 0;
  int32_t colour = 0;
  int8_t bulletVanish = 0;
  int32_t inUse = 0;
  EnemyPhase phases[kEnemyPhases] = {};
  BulletSlot slots[kEnemyPhases][kBulletSlots] = {};
};

constexpr int kEnemyRecordPoolSize = 300;
constexpr int kEditEnemyTableSize = 220;
constexpr int kEditEnemyPoolSize = 520;

extern Enemy* EnemyRecordPool;       // 300 records for enemies made during play
extern Enemy* StageEnemyTable;       // the current stage's records, templates last
extern int StageEnemyCount;
extern Enemy* EditEnemyTable;        // edit mode only
extern Enemy* EditEnemyPool;         // edit mode only
extern int StageEnemyTableCapacity;  // records allocated for StageEnemyTable
extern int NextEnemyTaskId;          // the id the next enemy task gets

// Record StageEnemyCount - k of the stage table, or the fixed edit-mode
// record; null when that index lies outside the table.
Enemy* StageTemplateRecord(int k, int editIndex);

// The first record of EnemyRecordPool whose in-use word is 0; null when none is free.
Enemy* FreePoolRecord();
