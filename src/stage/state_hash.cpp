#include "stage/state_hash.h"

#include <bit>
#include <initializer_list>

#include <cstring>

#include "app/scene.h"
#include "app/world.h"
#include "boss/boss_flow.h"
#include "boss/boss_services.h"
#include "boss/boss_parts.h"
#include "boss/bosses.h"
#include "boss/laser_type_a.h"
#include "enemy/enemy_bullet.h"
#include "enemy/enemy_record.h"
#include "enemy/enemy_task.h"
#include "enemy/enemy_types.h"
#include "enemy/special_bullets.h"
#include "enemy/special_enemies.h"
#include "math/random.h"
#include "overlay/overlay_state.h"
#include "player/ars_magna.h"
#include "player/player_record.h"
#include "player/player_shot.h"
#include "player/player_task.h"
#include "player/sub_shots.h"
#include "save/stage_tables.h"
#include "stage/ars_magna_state.h"
#include "stage/backgrounds.h"
#include "stage/explosion.h"
#include "stage/beat.h"
#include "stage/items.h"
#include "stage/record_digests.h"
#include "stage/run_counters.h"
#include "stage/stage_state.h"
#include "stage/stage_tally.h"
#include "stage/task_lists.h"
#include "story/letter.h"

namespace {
uint64_t LoadLittleEndian(const unsigned char* bytes, size_t count);
}  // namespace

void StateHasher::Bytes(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  Int(static_cast<int64_t>(size));
  for (; size >= 8; bytes += 8, size -= 8) Int(static_cast<int64_t>(LoadLittleEndian(bytes, 8)));
  if (size > 0) Int(static_cast<int64_t>(LoadLittleEndian(bytes, size)));
}

void StateHasher::Int(int64_t value) {
  // One odd multiply and one shift-xor: each a bijection of the running
  // value, so two streams that differ in a single value never meet again.
  hash_ = (hash_ ^ static_cast<uint64_t>(value)) * 0x9E3779B97F4A7C15ull;
  hash_ ^= hash_ >> 29;
}

void StateHasher::Float(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  Int(bits);
}

namespace {
// Bytes read as a little-endian number, whatever the machine's order.
uint64_t LoadLittleEndian(const unsigned char* bytes, size_t count) {
  uint64_t value = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&value, bytes, count);
  } else {
    for (size_t i = 0; i < count; ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  }
  return value;
}

// How the objects of a list are hashed.
// NearTile: the near layer is play only on stages 3 and 5, where set-up makes
// it at every effect level (the stage-3 spawner reads its scroll step);
// elsewhere it is scenery of the higher effect levels and is skipped.
enum class Kind {
  Skip, Plain, Enemy, Bullet, Tile, NearTile, PlayerTask, PlayerShot, Item, Explosion, Beat,
  VeskaraCircle, LapisCircle, ThorezWedge, HomingShot, Beam,
  Meteor, BlackSphere, SmallSphere, Spiral, Spirit, Laser, Letter, Strike, Marker,
};

struct HashedList {
  TaskList** list;
  Kind kind;
};

// Every list, gameplay or cosmetic; a list missing here is hashed as Plain.
constexpr HashedList kListKinds[] = {
    {&EnemyTypeAList, Kind::Enemy},       {&EnemyTypeBList, Kind::Enemy},
    {&EnemyTypeCList, Kind::Enemy},       {&EnemyTypeDList, Kind::Enemy},
    {&EnemyTypeEList, Kind::Enemy},       {&EnemyTypeFList, Kind::Enemy},
    {&EBulletTypeAList, Kind::Bullet},    {&EBulletTypeBList, Kind::Bullet},
    {&EBulletTypeCList, Kind::Bullet},    {&EBulletTypeDList, Kind::Bullet},
    {&EBulletTypeEList, Kind::Bullet},    {&ButterflyBulletList, Kind::Bullet},
    {&RocketPunchList, Kind::Bullet},     {&BlackHoleList, Kind::Bullet},
    {&LanceList, Kind::Bullet},           {&FeatherList, Kind::Bullet},
    {&MissileList, Kind::Bullet},         {&BossList, Kind::Enemy},
    {&SecondBossList, Kind::Enemy},       {&ThirdBossList, Kind::Enemy},
    {&FourthBossList, Kind::Enemy},       {&FifthBossList, Kind::Enemy},
    {&SixthBossList, Kind::Enemy},        {&JewelList, Kind::Enemy},
    {&AnchorList, Kind::Enemy},           {&CentipedeList, Kind::Enemy},
    {&PartitionList, Kind::Enemy},        {&WaterList, Kind::Enemy},
    {&BitList, Kind::Enemy},              {&KnightList, Kind::Enemy},
    {&MirrorThorezList, Kind::Enemy},     {&FarBackGroundList, Kind::Tile},
    {&MiddleBackGroundList, Kind::Tile},  {&NearBackGroundList, Kind::NearTile},
    {&MagicBackGroundList, Kind::Skip},   {&HitEffectList, Kind::Skip},
    {&ExplosionList, Kind::Explosion},    {&PhotonParticleList, Kind::Skip},
    {&CrossGlareList, Kind::Skip},        {&FireEffectList, Kind::Skip},
    {&ShotEffectList, Kind::Skip},        {&CircleEffectList, Kind::Skip},
    {&DamageEffectList, Kind::Skip},      {&MagicCircleList, Kind::Skip},
    {&WarpAnimeList, Kind::Skip},         {&DebrisList, Kind::Skip},
    {&EndingLetterList, Kind::Skip},      {&LetterList, Kind::Letter},
    {&PlayerTaskList, Kind::PlayerTask},  {&PlayerShotList, Kind::PlayerShot},
    {&ItemPointList, Kind::Item},         {&ItemManaOneList, Kind::Item},
    {&ItemManaTenList, Kind::Item},       {&ItemArcanaList, Kind::Skip},
    {&ItemArcanaPieceList, Kind::Skip},   {&BeatList, Kind::Beat},
    {&PSSCircleVeskaraList, Kind::VeskaraCircle}, {&PSSCircleLapisList, Kind::LapisCircle},
    {&PSSCircleThorezList, Kind::ThorezWedge},    {&PSSVeskaraList, Kind::HomingShot},
    {&PSSThorezList, Kind::Beam},
    {&ArsMagnaMeteorList, Kind::Meteor},          {&ArsMagnaBlackList, Kind::BlackSphere},
    {&ArsMagnaMiniBlackList, Kind::SmallSphere},  {&ArsMagnaDSpiralList, Kind::Spiral},
    {&ArsMagnaSpilitList, Kind::Spirit},
    {&LaserTypeAList, Kind::Laser},
    {&LMDList, Kind::Strike},
    {&MissileTargetList, Kind::Marker},
};

Kind FindKind(TaskList** list) {
  for (const HashedList& entry : kListKinds) {
    if (entry.list == list) return entry.kind;
  }
  return Kind::Plain;
}

// The kinds of the world's lists, then the heroine's, in their hashing order, looked up once.
struct ListKinds {
  Kind kinds[kWorldTaskListCount + kHeroineTaskListCount];
  ListKinds() {
    int i = 0;
    for (const TaskListSpec& spec : kWorldTaskLists) kinds[i++] = FindKind(spec.list);
    for (const TaskListSpec& spec : kHeroineTaskLists) kinds[i++] = FindKind(spec.list);
  }
};

Kind KindOf(int index) {
  static const ListKinds table;
  return table.kinds[index];
}

// A record pointer as a stable number: its index in the stage table or the pool.
int64_t RecordIndex(const Enemy* record) {
  if (record == nullptr) return -1;
  if (StageEnemyTable != nullptr && record >= StageEnemyTable && record < StageEnemyTable + StageEnemyTableCapacity) {
    return record - StageEnemyTable;
  }
  if (EnemyRecordPool != nullptr && record >= EnemyRecordPool && record < EnemyRecordPool + kEnemyRecordPoolSize) {
    return 100000 + (record - EnemyRecordPool);
  }
  return -2;
}

void HashQuad(StateHasher& h, const QuadStore& quad) {
  for (const QuadPoint& point : quad.points) {
    h.Float(point.x);
    h.Float(point.y);
  }
}

// The phase machine's state, with the facing and the laser state (the stage-2
// eye steps them where its draw follows the update). Left out: the draw's own
// counters (charge and counter letters, blink, aura), which no update reads back.
// The stage-2 eye's states, which the laser timing and the facing follow.
void HashEye(StateHasher& h, const EnemyTypeC& eye) {
  for (int value : {eye.animFrame, eye.animDirection, eye.eyeStep, eye.eyeCount, eye.eyeTurnFrame, eye.laserWarnFrames,
                    eye.laserFireFrames, eye.eyePicture}) {
    h.Int(value);
  }
}

// A conversation's page: where it is in its script and what its update and
// its step move (the page effect and the stand motions that pages wait on).
void HashLetter(StateHasher& h, const Letter& letter) {
  for (int value : {int(letter.pageIndex), int(letter.pageCount), letter.backSteps, letter.shownChars,
                    letter.typeCountdown, letter.inputLock, letter.effectCounter, letter.typingAllowed,
                    letter.musicCueDone, int(letter.speakerSide), letter.iconCounter}) {
    h.Int(value);
  }
  h.Float(letter.iconBob);
  for (int i = 0; i < kNovelStandSlots; ++i) {
    h.Int(letter.standCounters[i]);
    h.Int(letter.standFlip[i]);
    h.Float(letter.standOffsets[i].x);
    h.Float(letter.standOffsets[i].y);
  }
}

void HashEnemy(StateHasher& h, const EnemyTask& enemy) {
  NoteRecordInPlay(enemy.record);
  h.Int(RecordIndex(enemy.record));
  h.Int(enemy.taskId);
  h.Int(enemy.phase);
  h.Int(enemy.phaseFrame);
  h.Float(enemy.phaseTime);
  h.Int(enemy.homingTimer);
  h.Int(enemy.arsMagnaCooldown);
  h.Int(enemy.returnFireCooldown);
  h.Int(enemy.killed);
  h.Int(enemy.facing);
  h.Int(enemy.laserState);
  h.Int(enemy.crossHitOnce);
  h.Int(enemy.classMode);
  h.Float(enemy.hitCentre.x);
  h.Float(enemy.hitCentre.y);
  h.Float(enemy.hitHalfWidth);
  h.Float(enemy.hitHalfHeight);
  h.Float(enemy.drawHalfWidth);
  h.Float(enemy.drawHalfHeight);
  HashQuad(h, enemy.hitQuad);
  h.Float(enemy.trail[0][0]);
  h.Float(enemy.trail[0][1]);
  h.Float(enemy.stepX);
  for (float value : {enemy.aimX, enemy.aimY, enemy.offset1X, enemy.offset1Y, enemy.offset2X, enemy.offset2Y,
                      enemy.progress1, enemy.progress2, enemy.maxDurability, enemy.spriteRadius, enemy.hitRadius,
                      enemy.hitHalfAngle, enemy.spriteAngle, enemy.angleOffset, enemy.childTurn}) {
    h.Float(value);
  }
  for (float angle : enemy.emitterAngles) h.Float(angle);
  for (float turn : enemy.volleyTurn) h.Float(turn);
  for (int k = 0; k < kBulletSlots; ++k) {
    h.Int(enemy.savedShots[k]);
    h.Int(enemy.savedFireFrames[k]);
    h.Float(enemy.savedVolleyRotations[k]);
    h.Float(enemy.savedSlotAngles[k][0]);
    h.Float(enemy.savedSlotAngles[k][1]);
  }
  for (float value : {enemy.savedChangeValue, enemy.savedSpeed, enemy.savedAcceleration, enemy.savedSpeedLimit}) {
    h.Float(value);
  }
  for (int value : {enemy.savedCharge, enemy.zigzagTimer, enemy.zigzagSide, enemy.childCountdown, enemy.childRearm}) {
    h.Int(value);
  }
}

// The flow fields of every boss class, and the Boss's own cycle: its
// action and the animation that ends a sword swing (stepped where its draw
// follows the update), its counters, the rush's saved speed and the arrival.
void HashBossBase(StateHasher& h, const BossBase& boss) {
  for (int value : {boss.bossPhase, boss.dying, boss.defeatCountdown, boss.startDurability, boss.timedOut,
                    boss.attackStarted, boss.clockArmed}) {
    h.Int(value);
  }
  for (float value : boss.savedDefences) h.Float(value);
}

void HashBoss(StateHasher& h, const Boss& boss) {
  for (int value : {int{boss.animCounter}, int{boss.lastDrawnPhase}, int{boss.action}, boss.actionFrame,
                    boss.lmdCounter, boss.lmdInterval, boss.rushSpeedReplaced, boss.charging, boss.standNext,
                    boss.stunWalking, boss.arrived, boss.chargeActive}) {
    h.Int(value);
  }
  h.Float(boss.savedRushSpeed);
}

// The stage-4 boss's own state: its formations' senses, waves, speeds and
// drift, the voice it owes, and its picture's counters (stepped where its
// draw follows the update) with the charge start they take.
void HashFourthBoss(StateHasher& h, const FourthBoss& boss) {
  for (int value : {boss.animFrame, boss.counterClockwise, int{boss.waveCounter}, boss.voicePending,
                    boss.chargeActive, boss.chargeFlash, boss.counterFlash, boss.counterBlink, int{boss.drawFrame}}) {
    h.Int(value);
  }
  for (float value : {boss.waveMovePA, boss.waveMovePB, boss.swirlSpeed, boss.driftSpeed, boss.driftDirection[0],
                      boss.driftDirection[1]}) {
    h.Float(value);
  }
}

// The fifth boss's script state, its eclipse (the cross reads the form, the
// draw step moves the size) and the trail its draw lays.
void HashFifthBoss(StateHasher& h, const FifthBoss& boss) {
  for (int value : {boss.animFrame, boss.eclipseForm, boss.bitSide, boss.atRight, boss.targetVolleyFrame,
                    boss.targetVolleyShots, boss.patternOrient, boss.patternReverse, boss.patternAllAtOnce,
                    boss.patternCount, boss.eclipseClosing, boss.counterBlink, int{boss.drawFrame}, boss.chargeActive,
                    boss.chargeFlash, boss.counterFlash, boss.childCountdown, boss.childRearm}) {
    h.Int(value);
  }
  for (float value : boss.volleyAngles) h.Float(value);
  for (float value : {boss.stepA[0], boss.stepA[1], boss.stepB[0], boss.stepB[1], boss.eclipseSize}) h.Float(value);
  HashQuad(h, boss.trailQuads[0]);
}

// A missile's curve and state, and a marker's lock-on.
void HashMissile(StateHasher& h, const Missile& m) {
  for (float value : m.control) h.Float(value);
  for (float value : {m.curvePoint[0], m.curvePoint[1], m.t, m.step[0], m.step[1], m.heading}) h.Float(value);
  for (int value : {m.missileState, m.mainMissile, m.curveSide, m.explosionFrame, m.curveSteps}) h.Int(value);
}

void HashMarker(StateHasher& h, const MissileTarget& m) {
  h.Int(m.frame);
  h.Int(m.markerState);
  h.Float(m.halfDiagonal);
  h.Float(m.angle);
  h.Float(m.colour[3]);
}

// The final boss's script state and what its drawn-state step moves: the
// pose, the cloak and the record's alpha it fades, the letters' clocks.
void HashSixthBoss(StateHasher& h, const SixthBoss& boss) {
  for (int value : {boss.pose, boss.poseFrame, boss.debrisClock, boss.passesLeft, boss.cloaking, boss.cloakDraw,
                    boss.lineToggle, boss.warpArrived, boss.lancesAtOnce, boss.lanceDirection, boss.lancePattern,
                    boss.lancesLeft, boss.chargeActive, boss.chargeFlash, boss.counterFlash, boss.counterBlink,
                    int{boss.drawFrame}}) {
    h.Int(value);
  }
  for (float value : {boss.cloakShift, boss.lanceRingAngle, boss.ringCount, boss.savedStopDistance}) h.Float(value);
  for (float speed : boss.savedLanceSpeeds) h.Float(speed);
  if (boss.record != nullptr) h.Int(boss.record->colour);
}

// The second boss's volley variant and the picture state its step and a returned punch read.
void HashSecondBoss(StateHasher& h, const SecondBoss& boss) {
  for (int value : {boss.butterflyVariant, boss.punchPose, boss.animFrame, boss.counterBlink, boss.chargeActive,
                    boss.chargeFlash, boss.counterFlash}) {
    h.Int(value);
  }
}

// The third boss's warp, its anchor charge and its pose.
void HashThirdBoss(StateHasher& h, const ThirdBoss& boss) {
  for (int value : {boss.away, boss.station, boss.rearmChildDelay, boss.animFrame, boss.pose}) h.Int(value);
  for (float value : {boss.appearPoint[0], boss.appearPoint[1], boss.savedHitHalf[0], boss.savedHitHalf[1]}) {
    h.Float(value);
  }
}

// A rocket punch's course and the turned quad its draw step leaves (the stage-2 entry explodes on it).
void HashRocketPunch(StateHasher& h, const RocketPunch& punch) {
  for (int value : {punch.animFrame, punch.reaimed, punch.chargeTrigger, punch.chargeFlash, punch.auraFrame,
                    punch.launched, punch.charged, punch.countered, punch.counterFlash}) {
    h.Int(value);
  }
  h.Float(punch.target[0]);
  h.Float(punch.target[1]);
  HashQuad(h, punch.quad);
}

bool IsBossList(const TaskList* list) {
  for (TaskList* bosses : {BossList, SecondBossList, ThirdBossList, FourthBossList, FifthBossList, SixthBossList}) {
    if (list == bosses) return true;
  }
  return false;
}

// A pillar strike: its clock, place, hit box, power and the volley's cooldown.
void HashStrike(StateHasher& h, const LMD& strike) {
  for (int value : {strike.frame, strike.struck, strike.volleyCooldown, strike.spawnFlag}) h.Int(value);
  h.Float(strike.strikePoint.x);
  h.Float(strike.strikePoint.y);
  h.Float(strike.hitRadius);
  h.Float(strike.power);
  HashQuad(h, strike.hitBox);
  HashQuad(h, strike.marker);
}

void HashStage(StateHasher& h, const BulletStage& s) {
  h.Int(s.present ? 1 : 0);
  h.Int(s.bulletClass);
  h.Int(s.changeFrame);
  h.Float(s.originX);
  h.Float(s.originY);
  h.Int(s.attack);
  h.Float(s.speed);
  h.Float(s.acceleration);
  h.Float(s.speedLimit);
  for (int c = 0; c < 2; ++c) {
    h.Int(s.moveKind[c]);
    h.Float(s.moveA[c]);
    h.Float(s.moveB[c]);
    h.Float(s.moveP[c]);
    h.Int(s.counterClockwise[c]);
  }
  h.Int(s.roundTrip);
  h.Int(s.targetMode);
  h.Float(s.targetX);
  h.Float(s.targetY);
  h.Int(s.changes);
  h.Int(s.splitMode);
  h.Int(s.splitInterval);
  h.Float(s.splitAngle);
  h.Int(s.splitCount);
  h.Int(s.splitTimes);
  h.Float(s.gravity);
  h.Float(s.bulletSize);
  h.Int(s.vanish);
  h.Int(s.wrapCount);
  h.Int(s.bounceCount);
  h.Int(s.ownerId);
}

void HashBullet(StateHasher& h, const EnemyBullet& bullet) {
  HashStage(h, bullet.stages[0]);
  HashStage(h, bullet.stages[1]);
  h.Int(bullet.stageIndex);
  h.Int(bullet.age);
  h.Float(bullet.motionTime);
  h.Float(bullet.headingX);
  h.Float(bullet.headingY);
  h.Float(bullet.hitHalfWidth);
  h.Float(bullet.hitHalfHeight);
  h.Float(bullet.emitterAngle);
  h.Int(bullet.homingTimer);
  h.Int(bullet.splitTimer);
  h.Float(bullet.offset1X);
  h.Float(bullet.offset1Y);
  h.Float(bullet.offset2X);
  h.Float(bullet.offset2Y);
}

void HashPlayerTask(StateHasher& h, const PlayerTask& task) {
  h.Int(task.shotCooldown);
  h.Int(task.turnCooldown);
  h.Int(task.crossLock);
  h.Int(task.shotHoldStep);
}

void HashPlayerShot(StateHasher& h, const PlayerShot& shot) {
  h.Int(shot.kind);
  h.Int(shot.index);
  h.Int(shot.frame);
  h.Int(shot.facingRight);
  h.Float(shot.originX);
  h.Float(shot.originY);
  h.Float(shot.power);
  h.Float(shot.speed);
  h.Float(shot.angle);
  h.Float(shot.hitHalfWidth);
  h.Float(shot.hitHalfHeight);
}

void HashItem(StateHasher& h, const Item& item) {
  h.Int(item.homing);
  h.Float(item.value);
  h.Float(item.speed);
  h.Int(item.reaimCounter);
  h.Float(item.directionX);
  h.Float(item.directionY);
  h.Int(item.settled);
  h.Float(item.halfWidth);
  h.Float(item.halfHeight);
  h.Int(item.fallingIn);
  HashQuad(h, item.quad);
}

// The rank cross-fade of a point item, stepped where its draw follows the update.
void HashPointItem(StateHasher& h, const ItemPoint& item) {
  for (int value : {item.changing, item.oldRank, item.newRank, item.rankTag}) h.Int(value);
  h.Float(item.oldColour[3]);
  h.Float(item.newColour[3]);
}

void HashBeat(StateHasher& h, const Beat& beat) {
  for (int value : {beat.animationTimer, beat.newCounter, beat.count, beat.displayTimer, beat.sparkCounter}) {
    h.Int(value);
  }
  h.Float(beat.grow);
  h.Float(beat.slide);
}

void HashTile(StateHasher& h, const BackGroundTile& tile) {
  h.Float(tile.scrollX);
  h.Float(tile.scrollY);
  h.Int(tile.layoutRow);
  h.Int(tile.layoutColumn);
}

// A blast chain of the kill rules draws GameRandom as it breeds: its frames,
// delays and generations are play. The bosses' blasts draw EffectRandom and
// are left out (see HashList).
void HashExplosion(StateHasher& h, const Explosion& blast) {
  h.Int(blast.kind);
  h.Int(blast.frame);
  h.Int(blast.childDelay);
  h.Int(blast.generations);
}

// The sub-shots: their charge cycles, sizes, fades (a fade's length is play:
// the next charge waits for it) and the wedge's aim and corners.
void HashColour(StateHasher& h, const float (&colour)[4]) {
  for (float c : colour) h.Float(c);
}

void HashSubShot(StateHasher& h, const PlayerSubShot& shot) {
  h.Int(shot.state);
  for (float value : {shot.innerSize, shot.radius, shot.chargeLevel, shot.spinAngle, shot.spinStep, shot.power,
                      shot.range, shot.charge}) {
    h.Float(value);
  }
  HashQuad(h, shot.quad);
  HashQuad(h, shot.innerQuad);
}

void HashVeskaraCircle(StateHasher& h, const PSSCircleVeskara& circle) {
  HashSubShot(h, circle);
  HashColour(h, circle.glowColour);
  HashColour(h, circle.baseColour);
  for (int value : {circle.satelliteNumber, circle.side, circle.pulse, circle.pulseStep, circle.satellites,
                    circle.stateFrames}) {
    h.Int(value);
  }
  h.Float(circle.orbitAngle);
  h.Float(circle.orbitStep);
}

void HashLapisCircle(StateHasher& h, const PSSCircleLapis& circle) {
  HashSubShot(h, circle);
  HashColour(h, circle.glowColour);
  HashColour(h, circle.baseColour);
  h.Int(circle.pulse);
  h.Int(circle.pulseStep);
  h.Float(circle.fadeStep);
}

void HashThorezWedge(StateHasher& h, const PSSCircleThorez& wedge) {
  HashSubShot(h, wedge);
  HashColour(h, wedge.colour);
  h.Int(wedge.hitFlag);
}

void HashHomingShot(StateHasher& h, const PSSVeskara& shot) {
  for (float value : {shot.pointX, shot.pointY, shot.previousX, shot.previousY, shot.t, shot.power,
                      shot.directionX, shot.directionY}) {
    h.Float(value);
  }
  for (float value : shot.control) h.Float(value);
  h.Int(shot.started);
  h.Int(shot.side);
  HashQuad(h, shot.quad);
}

void HashBeam(StateHasher& h, const PSSThorez& beam) {
  h.Int(beam.frameCount);
  h.Int(beam.direction);
  HashQuad(h, beam.quad);
}

// The Ars Magna objects: their clocks, phases, reaches and what their
// spawners drew (their colours only show).
void HashMeteor(StateHasher& h, const ArsMagnaMeteor& m) {
  for (int value : {m.frameCount, m.imageFrame, m.imageStep, m.flightFrames}) h.Int(value);
  h.Float(m.stepX);
  h.Float(m.stepY);
}

void HashBlackSphere(StateHasher& h, const ArsMagnaBlack& b) {
  for (int value : {b.phase, b.frameCount, b.spawned, b.imageFrame}) h.Int(value);
  for (int q = 0; q < 4; ++q) {
    h.Int(b.spawnInterval[q]);
    h.Int(b.spawnCounter[q]);
  }
  h.Float(b.coreRadius);
  h.Float(b.ringRadius);
  h.Float(b.power);
  h.Float(b.ringGlow[3]);
  HashQuad(h, b.reachQuad);
}

void HashSmallSphere(StateHasher& h, const ArsMagnaMiniBlack& b) {
  for (int value : {b.phase, b.frameCount, b.pulse, b.pulseStep}) h.Int(value);
  for (float value : {b.size, b.targetX, b.targetY, b.speedX, b.speedY, b.turnStep, b.turnAngle}) h.Float(value);
}

void HashSpiral(StateHasher& h, const ArsMagnaDSpiral& s) {
  h.Int(s.phase);
  h.Int(s.frameCount);
  for (float value : {s.radius, s.reach, s.turnAngle, s.power}) h.Float(value);
  HashQuad(h, s.reachQuad);
}

void HashSpirit(StateHasher& h, const ArsMagnaSpilit& s) {
  for (int value : {s.state, s.stateFrame, s.kind, s.releaseMark}) h.Int(value);
  for (float value : {s.orbitAngle, s.orbitRadius, s.spinAngle, s.power}) h.Float(value);
  HashQuad(h, s.burstQuad);
}

// The special enemies' own state: the centipede's crawl and drag, the
// knight's swing and sword, a partition's keeper and side.
void HashCentipede(StateHasher& h, const Centipede& c) {
  // The id as the counter left it: ids only tell centipedes apart, and the
  // counter runs on from run to run.
  for (int value : {c.bodyCount, c.targetIsDirection, c.centipedeId - CentipedeIdCounter, c.segmentIndex}) h.Int(value);
  for (float value : {c.heading, c.spacing, c.targetX, c.targetY, c.cornerX, c.cornerY, c.dirX, c.dirY}) h.Float(value);
  for (float value : c.headingHistory) h.Float(value);
}

void HashKnight(StateHasher& h, const Knight& k) {
  for (int value : {k.swingFrame, k.swinging, k.swordLive}) h.Int(value);
  HashQuad(h, k.swordPoints);
}

// The anchors' kinds, re-entries and release, the bits' curves, the jewels'
// waves. Left out: the anchors' heading and glow and the jewels' picture
// counter, which only their draws step.
void HashAnchor(StateHasher& h, const Anchor& a) {
  for (int value : {a.kind, a.fanIndex, a.finished, a.doomed, a.reentriesLeft, a.released}) h.Int(value);
  for (const QuadPoint& p : a.reentryPoints) {
    h.Float(p.x);
    h.Float(p.y);
  }
}

void HashBit(StateHasher& h, const Bit& b) {
  for (const QuadPoint& p : {b.prevPoint, b.curvePoint, b.startPoint, b.control1, b.control2, b.target}) {
    h.Float(p.x);
    h.Float(p.y);
  }
  for (float value : {b.curveT, b.heading, b.curveStep, b.velocityX, b.velocityY, b.fastStep}) h.Float(value);
  h.Int(b.side);
  h.Int(b.flightState);
}

void HashJewel(StateHasher& h, const Jewel& j) {
  for (int value : {j.kind, j.type, j.phaseOneStarted}) h.Int(value);
}

// The special bullets' own state. Left out: the butterflies' halos, which
// their draws pulse, and the lances' portal corners, the draw's scratch.
void HashBlackHole(StateHasher& h, const BlackHole& b) {
  for (int value : {b.state, b.duration, b.pullFrames, b.frame}) h.Int(value);
  for (float value : {b.strength, b.spin, b.overlaySpin, b.overlayAlpha, b.alphaStep}) h.Float(value);
}

void HashFeather(StateHasher& h, const Feather& f) {
  for (int value : {int(f.blown), f.blowFrames, f.halfDiagonal, f.mirrored, f.crossHitDone}) h.Int(value);
  for (float value : {f.blowDirX, f.blowDirY, f.blowSpeed, f.swingLimit, f.swingSpeed, f.fallSpeed, f.baseX,
                      f.baseY, f.attack, f.swingStart, f.swingRadius, f.spin, f.spinStep, f.progress1}) {
    h.Float(value);
  }
}

void HashLance(StateHasher& h, const Lance& l) {
  for (int value : {l.state, l.stateFrames, l.bodyPhase}) h.Int(value);
  for (float value : {l.glowAlpha, l.glowAlphaStep, l.glowSpin, l.glowHalfWidth, l.glowHalfHeight, l.angle,
                      l.savedSpeed, l.savedAcceleration, l.travelled}) {
    h.Float(value);
  }
  for (const auto* points : {&l.bodyPoints, &l.hitPoints, &l.tipPoints}) {
    for (const QuadPoint& p : *points) {
      h.Float(p.x);
      h.Float(p.y);
    }
  }
}

void HashPartition(StateHasher& h, const Partition& p) {
  h.Int(p.ownerTaskId);
  h.Int(p.partitionSide);
}

// A laser's beam and core, its timing and its colours (the fade's end is play).
void HashLaser(StateHasher& h, const LaserTypeA& laser) {
  h.Int(laser.anchor != nullptr ? 1 : 0);
  h.Float(laser.OriginX());
  h.Float(laser.OriginY());
  for (float value : {laser.offsetX, laser.offsetY, laser.power, laser.halfWidth, laser.beamLength, laser.spin,
                      laser.angle, laser.spinAccel}) {
    h.Float(value);
  }
  for (int value : {laser.beamFrames, laser.warnFrames, laser.laserState, laser.frame, laser.pulseDir, laser.sideFlag,
                    laser.ownerId, laser.laserKind}) {
    h.Int(value);
  }
  HashColour(h, laser.coreColour);
  HashColour(h, laser.glowColour);
  HashQuad(h, laser.beamQuad);
  HashQuad(h, laser.hitQuad);
}

void HashList(StateHasher& h, TaskList** slot, int index) {
  const Kind kind = KindOf(index);
  TaskList* list = *slot;
  if (kind == Kind::Skip || (kind == Kind::NearTile && StageNumber != 3 && StageNumber != 5)) return;
  h.Int(index);
  // A missing list hashes as an empty one: lists that a run made (a Lapis
  // reverse run's) stay allocated, empty, for later runs in the same process,
  // and a run must hash alike there and in a fresh process.
  if (list == nullptr) {
    h.Int(0);
    return;
  }
  const auto leftOut = [kind](const Task* task) {
    return kind == Kind::Explosion && !static_cast<const Explosion*>(task)->DrawsGameRandom();
  };
  int hashed = 0;
  for (const Task* task = list->First(); task != nullptr; task = list->After(task)) hashed += leftOut(task) ? 0 : 1;
  h.Int(hashed);
  for (const Task* task = list->First(); task != nullptr; task = list->After(task)) {
    if (leftOut(task)) continue;
    const auto* object = static_cast<const Move*>(task);
    // A blast's place is show (its chain's offsets come from EffectRandom); its timing is play.
    if (kind != Kind::Explosion) {
      h.Float(object->x);
      h.Float(object->y);
    }
    switch (kind) {
      case Kind::Enemy:
        HashEnemy(h, *static_cast<const EnemyTask*>(object));
        // Only stage 2's eye steps these (stage 5's battery counts its pictures as it draws).
        if (list == EnemyTypeCList && StageNumber == 2) HashEye(h, *static_cast<const EnemyTypeC*>(object));
        if (list == CentipedeList) HashCentipede(h, *static_cast<const Centipede*>(object));
        if (list == KnightList) HashKnight(h, *static_cast<const Knight*>(object));
        if (list == PartitionList) HashPartition(h, *static_cast<const Partition*>(object));
        if (IsBossList(list)) HashBossBase(h, *static_cast<const BossBase*>(object));
        if (list == BossList) HashBoss(h, *static_cast<const Boss*>(object));
        if (list == FourthBossList) HashFourthBoss(h, *static_cast<const FourthBoss*>(object));
        if (list == FifthBossList) HashFifthBoss(h, *static_cast<const FifthBoss*>(object));
        if (list == SixthBossList) HashSixthBoss(h, *static_cast<const SixthBoss*>(object));
        if (list == SecondBossList) HashSecondBoss(h, *static_cast<const SecondBoss*>(object));
        if (list == ThirdBossList) HashThirdBoss(h, *static_cast<const ThirdBoss*>(object));
        if (list == AnchorList) HashAnchor(h, *static_cast<const Anchor*>(object));
        if (list == BitList) HashBit(h, *static_cast<const Bit*>(object));
        if (list == JewelList) HashJewel(h, *static_cast<const Jewel*>(object));
        break;
      case Kind::Bullet:
        HashBullet(h, *static_cast<const EnemyBullet*>(object));
        if (list == ButterflyBulletList) h.Int(static_cast<const ButterflyBullet*>(object)->variant);
        if (list == RocketPunchList) HashRocketPunch(h, *static_cast<const RocketPunch*>(object));
        if (list == BlackHoleList) HashBlackHole(h, *static_cast<const BlackHole*>(object));
        if (list == FeatherList) HashFeather(h, *static_cast<const Feather*>(object));
        if (list == LanceList) HashLance(h, *static_cast<const Lance*>(object));
        if (list == MissileList) HashMissile(h, *static_cast<const Missile*>(object));
        break;
      case Kind::Tile:
      case Kind::NearTile: HashTile(h, *static_cast<const BackGroundTile*>(object)); break;
      case Kind::PlayerTask: HashPlayerTask(h, *static_cast<const PlayerTask*>(object)); break;
      case Kind::PlayerShot: HashPlayerShot(h, *static_cast<const PlayerShot*>(object)); break;
      case Kind::Item:
        HashItem(h, *static_cast<const Item*>(object));
        if (list == ItemPointList) HashPointItem(h, *static_cast<const ItemPoint*>(object));
        break;
      case Kind::Beat: HashBeat(h, *static_cast<const Beat*>(object)); break;
      case Kind::Explosion: HashExplosion(h, *static_cast<const Explosion*>(object)); break;
      case Kind::VeskaraCircle: HashVeskaraCircle(h, *static_cast<const PSSCircleVeskara*>(object)); break;
      case Kind::LapisCircle: HashLapisCircle(h, *static_cast<const PSSCircleLapis*>(object)); break;
      case Kind::ThorezWedge: HashThorezWedge(h, *static_cast<const PSSCircleThorez*>(object)); break;
      case Kind::HomingShot: HashHomingShot(h, *static_cast<const PSSVeskara*>(object)); break;
      case Kind::Beam: HashBeam(h, *static_cast<const PSSThorez*>(object)); break;
      case Kind::Meteor: HashMeteor(h, *static_cast<const ArsMagnaMeteor*>(object)); break;
      case Kind::BlackSphere: HashBlackSphere(h, *static_cast<const ArsMagnaBlack*>(object)); break;
      case Kind::SmallSphere: HashSmallSphere(h, *static_cast<const ArsMagnaMiniBlack*>(object)); break;
      case Kind::Spiral: HashSpiral(h, *static_cast<const ArsMagnaDSpiral*>(object)); break;
      case Kind::Spirit: HashSpirit(h, *static_cast<const ArsMagnaSpilit*>(object)); break;
      case Kind::Laser: HashLaser(h, *static_cast<const LaserTypeA*>(object)); break;
      case Kind::Letter: HashLetter(h, *static_cast<const Letter*>(object)); break;
      case Kind::Strike: HashStrike(h, *static_cast<const LMD*>(object)); break;
      case Kind::Marker: HashMarker(h, *static_cast<const MissileTarget*>(object)); break;
      default: break;
    }
  }
}

void HashPlayer(StateHasher& h) {
  const PlayerDate& p = ThePlayer;
  for (float value : {p.hp, p.arsGauge, p.crossGauge, p.crossRecovery, p.crossPower, p.shotPower, p.arsPower,
                      p.defence, p.crossReach, p.crossAngle, p.shotSpeed, p.shotAngle, p.moveSpeed[0],
                      p.moveSpeed[1], p.moveSpeed[2], p.hitHalfSize, p.arsRecovery, p.subShotPower,
                      p.subShotRange, p.subShotCharge}) {
    h.Float(value);
  }
  for (int value : {p.crossDuration, p.shotInterval, p.shotCount, p.heroine, p.arsDuration, p.cardPosition}) {
    h.Int(value);
  }
  h.Float(p.position->x);
  h.Float(p.position->y);
  h.Float(p.hitCentre->x);
  h.Float(p.hitCentre->y);
  HashQuad(h, p.spriteQuad);
  HashQuad(h, p.crossArea);
  for (int i = 0; i < 3; ++i) {
    h.Float(p.speedX[i]);
    h.Float(p.speedY[i]);
    h.Float(p.speedDiagonal[i]);
  }
  for (float edge : p.hitBox) h.Float(edge);
  for (int value : {p.crossFrames, p.facingRight, p.moveMode, p.score.low, p.score.high, p.pointTotal,
                    p.spiritGuardFrames, p.spiritCount, p.hitFlag, p.invincibleFrames, p.downFrames,
                    p.subShotHeld, p.crossToggle, p.shotHoldFrames, p.entryFrames, p.crossStarted,
                    p.crossAnimFrames, p.turnStarted}) {
    h.Int(value);
  }
}

void HashGlobals(StateHasher& h) {
  // The pause's own values (its fade, the confirm held at the pause, the
  // clock step given back) are left out: no unpaused frame reads them, and a
  // replay, which records no paused frame, plays a run without its pauses.
  // So are the boss form's Ars Magna and hit flags: only the card awards read
  // them, cards are not play, and a replay that may not advance cards leaves
  // them standing where the recorded run's awards used them up.
  for (int value :
       {StageNumber, Difficulty, SceneId, StageFrame, StageClock, StartAtBoss, ClockStep, Paused, PlayerActive,
        ContinuesLeft, ContinuesAllowed, RunInProgress, PracticeMode,
        TimelineHold, StageKillWaitA, StageKillWaitB, StageProgressKills, BackgroundScrolling, ThorezHalfStep,
        SpawnCursor, NextEnemyTaskId, WarpState, WarpStep, WarpFrame, BossDefeated, ArsMagnaRequest, ArsMagnaTimer,
        ArsMagnaBlastCount, SpiritReleaseRequest, ArsMagnaCutInSlide, ArsMagnaCutInFade, ArsMagnaOpeningFrame, CutInTimer, CutInSlide, CutInFade,
        WhiteFlashActive, WhiteFlashFrame, GameOverFade, MenuFadeIn,
        ScoreMilestone, BeatMilestone, RunBestBeat, RunHitFlag, ComboRank, ArsMagnaCrossBoost, MeteorsLeft,
        FourthBossFormation}) {
    h.Int(value);
  }
  for (int timer : MeteorSpawnTimers) h.Int(timer);
  for (int timer : BossPhaseTimers) h.Int(timer);
  // The tile tables steer play too (a terminal tile stops the scrolling or
  // closes a kill wait); 768 bytes a frame.
  for (const uint8_t* table : {NearTileTable, MiddleTileTable, FarTileTable}) h.Bytes(table, kTileTableSize);
  h.Float(MaxHealth);
  h.Float(FourthBossGrowth);
  const StageTallyRecord& t = StageTally;
  for (int value : {t.LifeBonus, t.CounterCount, t.CounterBonus, t.StageMaxBeat, t.BeatBonus, t.TerminatorFlag,
                    t.TerminatorBonus, t.ArsMagnaFlag, t.ArsMagnaBonus, t.BossTimeLeft, t.TimeBonus}) {
    h.Int(value);
  }
  // The boss entry counts its frames in SceneFrame, and so does a conversation at the lowest
  // effect level; elsewhere in play it only paces the title logo.
  if (SceneId == kSceneBossEntry || IsConversationScene(SceneId)) h.Int(SceneFrame);
  // Only the conversation scenes read the conversation flag. Elsewhere it is
  // what the last conversation left (0 in a fresh process, 1 after any run),
  // and hashing it there made a run hash otherwise after another run.
  if (IsConversationScene(SceneId)) h.Int(ConversationActive);
  // The shake's frames left: read by the draws, and in play by nothing else
  // (the pause stops it, so a run without its pauses shakes on where the
  // recording stood still). A conversation starts it from 0 and its shake
  // page counts it down.
  if (IsConversationScene(SceneId)) h.Int(ScreenShake);
  h.Int(NovelMusicPlaying);
  // The front-end screens' clocks and machines, which their keys and updates wait on.
  if (SceneId >= kSceneLogo && SceneId <= kSceneStageTitle) {
    for (int value : {SceneFrame, SceneTimer, SceneCursor, SceneMode, int{SceneSubState}, int{SceneSubParam},
                      DifficultySelectState}) {
      h.Int(value);
    }
    h.Float(MenuAnimation);
  }
}

void HashRandom(StateHasher& h) {
  const auto& state = GameRandom.State();
  h.Bytes(state.data(), state.size() * sizeof state[0]);
  h.Int(GameRandom.Index());
}
}  // namespace

uint64_t StateHash() {
  StartRecordHash();
  StateHasher h;
  HashGlobals(h);
  HashRandom(h);
  HashPlayer(h);
  int index = 0;
  for (const TaskListSpec& spec : kWorldTaskLists) HashList(h, spec.list, index++);
  for (const TaskListSpec& spec : kHeroineTaskLists) HashList(h, spec.list, index++);
  HashRecords(h);
  return h.Value();
}

uint64_t StateHashAfresh() {
  SetRecordsDigestedAfresh(true);
  const uint64_t hash = StateHash();
  SetRecordsDigestedAfresh(false);
  return hash;
}
