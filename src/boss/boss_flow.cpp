// The boss flow and the defeat sequences: the shared steps, and each
// member's differences as rows of constant tables.
#include "boss/boss_flow.h"

#include <algorithm>
#include <iterator>

#include "app/scene.h"
#include "boss/boss_parts.h"
#include "boss/boss_services.h"
#include "boss/boss_sounds.h"
#include "boss/bosses.h"
#include "editor/edit_state.h"
#include "enemy/enemy_record.h"
#include "enemy/stage_enemy_file.h"
#include "math/random.h"
#include "render/render_device.h"
#include "save/environment_file.h"
#include "stage/arcana_awards.h"
#include "sound/sound_manager.h"
#include "stage/effects.h"
#include "stage/explosion.h"
#include "stage/kill_pass.h"
#include "stage/markers.h"
#include "stage/stage_setup.h"
#include "stage/stage_state.h"
#include "stage/stage_tally.h"
#include "stage/task_lists.h"
#include "story/letter.h"
#include "story/novel_pages.h"

int BossPhaseTimers[4] = {3600, 3600, 7200, 10800};
int ArsMagnaOnBossForm = 0;
int HitOnBossForm = 0;

void FillBossPhaseTimers() {
  constexpr int kFull[4] = {3600, 3600, 7200, 10800};
  for (int i = 0; i < 4; ++i) BossPhaseTimers[i] = kFull[i];
}

namespace {
constexpr int kEditTemplateBase = 500;
constexpr int kBossShake = 20;
constexpr int kDefeatVoicePriority = 3;
constexpr int kRingsAt = 50;
constexpr int kSparksEvery10Above = 150;
constexpr float kMidBossAreaLeft = -150.0f, kMidBossAreaRight = 789.0f;
constexpr float kMidBossAreaTop = -150.0f, kMidBossAreaBottom = 629.0f;
constexpr float kWarpAway = -200.0f;
constexpr int kWarpVanish = 0;
constexpr int kWarpBossPicture = 8;

int& FormTimer(const BossBase& form) { return BossPhaseTimers[std::clamp(static_cast<int>(form.bossPhase), 0, 3)]; }

// A form falls when its durability is gone or its time has run out. A bare
// boss (no record) never does.
bool FormFell(const BossBase& form) {
  return form.record != nullptr && (form.record->durability <= 0.0f || FormTimer(form) <= 0);
}

int Blasts(int fromLevel) { return 4 - fromLevel; }

// A blast over the boss: boss-made explosions are scenery and draw from EffectRandom.
void Blast(BossBase& boss) { new Explosion(boss.drawQuad.Get(), Blasts(EffectLevel), 0, EffectRandom); }

// ---- Form ends ----

TaskList** const kPatternBullets[] = {&EBulletTypeAList, &EBulletTypeBList, &EBulletTypeCList, &EBulletTypeDList,
                                      &EBulletTypeEList};

// What one member does when a form falls, before what follows it.
struct FormEndRow {
  TaskList** const* cancelled;  // bullet lists turned into point items
  int cancelledCount;
  bool clearsStrikes;     // every pillar strike goes
  bool talliesTime;       // the form's time left into the stage tally, its timer to 0
  bool clearsFormZeroFlags;  // form 0 clears ArsMagnaOnBossForm and HitOnBossForm
  int cards[4];           // the Minor Arcana card the fallen form awards; 0 none
  int lastForm;
  int formTemplates[4];   // the template each form is built from
};
constexpr FormEndRow kStageOneForms = {kPatternBullets, 5, true, true, true, {0, 14, 52, 0}, 2, {5, 6, 7, -1}};
constexpr FormEndRow kMidBossForm = {kPatternBullets, 5, true, false, false, {0, 0, 4, 0}, 2, {-1, -1, 5, -1}};
// Stage 4: the main body's templates; its twins' are the next ones (6, 8, 10).
constexpr FormEndRow kStageFourForms = {kPatternBullets, 5, false, true, true, {0, 34, 22, 8}, 3, {5, 7, 9, 11}};
// Photon particles of a clone's burst at the fall of form 3, by effect level.
constexpr int kCloneBurst[4] = {20, 5, 0, 0};
// The fifth boss keeps the D bullets and turns its missiles into items.
TaskList** const kFifthBossCancelled[] = {&EBulletTypeAList, &EBulletTypeBList, &EBulletTypeCList, &EBulletTypeEList,
                                          &MissileList};
constexpr FormEndRow kFifthBossForms = {kFifthBossCancelled, 5, false, true, true, {0, 24, 5, 3}, 3, {5, 6, 7, 8}};
TaskList** const kStageTwoCancelled[] = {&EBulletTypeAList,    &EBulletTypeBList, &EBulletTypeCList,
                                         &EBulletTypeDList,    &EBulletTypeEList, &ButterflyBulletList,
                                         &RocketPunchList};
constexpr FormEndRow kStageTwoForms = {kStageTwoCancelled, 7, false, true, true, {0, 18, 37, 0}, 2, {5, 6, 7, -1}};
// Stage 3 leaves its class-D bullets in play.
TaskList** const kStageThreeCancelled[] = {&EBulletTypeAList, &EBulletTypeBList, &EBulletTypeCList,
                                           &EBulletTypeEList};
constexpr FormEndRow kStageThreeForms = {kStageThreeCancelled, 4, false, true, true, {0, 48, 16, 0}, 2,
                                         {5, 6, 7, -1}};

void EndForm(BossBase& form, const FormEndRow& row) {
  if (form.record->durability <= 0.0f) DropEnemyItems(form);
  for (int i = 0; i < row.cancelledCount; ++i) CancelBulletsToItems(*row.cancelled[i]);
  if (row.clearsStrikes) ClearTaskList(LMDList);
  if (row.talliesTime) {
    int& timer = FormTimer(form);
    StageTally.BossTimeLeft += timer;
    timer = 0;
  }
  const int f = std::clamp(static_cast<int>(form.bossPhase), 0, 3);
  if (f == 0 && row.clearsFormZeroFlags) {
    ArsMagnaOnBossForm = 0;
    HitOnBossForm = 0;
  }
  if (row.cards[f] != 0) AwardBossArcana(row.cards[f]);
}

// The record of template `t` of the stage (in edit mode record 500 + t).
Enemy* TemplateRecord(int t) { return StageTemplateRecord(StageTemplateCount(StageNumber) - t, kEditTemplateBase + t); }

// ---- Defeat sequences ----

// The frames of a member's countdown that blast, and what else it does.
struct DefeatSchedule {
  const int* blasts;
  int blastCount;
  int voiceAt;            // the defeat voice, just before that frame's blast
  bool ringsSparksVanish;  // the rings at 50, the sparks, the body gone from 50 on
};
constexpr int kStageOneBlasts[] = {300, 280, 260, 240, 220, 200, 180, 160, 140, 120, 100, 80, 60, 50, 40, 30, 20, 10};
constexpr DefeatSchedule kStageOneDefeat = {kStageOneBlasts, static_cast<int>(std::size(kStageOneBlasts)),
                                            kDefeatCountdownStart, true};

bool BlastsAt(const DefeatSchedule& s, int n) {
  const int* end = s.blasts + s.blastCount;
  return std::find(s.blasts, end, n) != end;
}

bool SparkAt(int n) { return n >= kSparksEvery10Above ? n % 10 == 0 : n % 5 == 0; }

// One frame of the countdown while it is above 0.
void DefeatStep(BossBase& boss, const DefeatSchedule& s) {
  const int n = boss.defeatCountdown;
  if (BlastsAt(s, n)) {
    if (n == s.voiceAt) RequestBossVoiceAt(boss_sound::kDefeat, kDefeatVoicePriority);
    Blast(boss);
    ScreenShake = kBossShake;
    RequestBossEffect(boss_sound::kExplosion);
  }
  if (s.ringsSparksVanish) {
    // Rings and sparks start at the boss's centre.
    QuadStore centre;
    for (QuadPoint& p : centre.points) p = boss.hitCentre;
    if (n == kRingsAt) {
      new Explosion(centre.Get(), 1, 3, EffectRandom);
      new Explosion(centre.Get(), 1, 2, EffectRandom);
    }
    if (SparkAt(n)) new Explosion(centre.Get(), 1, 1, EffectRandom);
    // n x 0.02 as a colour: 0x00000001 at 50, 0 below; no alpha either way, so the body is gone at once.
    if (n <= kRingsAt && boss.record != nullptr) boss.record->colour = n / kRingsAt;
  }
  boss.defeatCountdown = n - 1;
}

// The end of a defeat: the boss deleted, BossDefeated cleared and the stage left.
void LeaveStage(TaskListCursor& cursor) {
  ScreenShake = 0;
  ShakeOffsetX = 0;
  ShakeOffsetY = 0;
  cursor.EraseCurrent();
  BossDefeated = 0;
  if (EditMode != 0) {
    ResetStage();
    ChangeScene(kSceneEditEnemy, 0, 1);
    return;
  }
  if (NovelScenesOff != 0) {
    // The result screen first, then the tally it shows.
    ChangeScene(kSceneStageResult, 0, 1);
    TallyStageClearBonus();
    return;
  }
  // The after-boss conversation over the stage's field.
  StartConversation(AfterBossPages);
  ChangeScene(kSceneStageEndTalk, 0, 1);
  ConversationActive = 1;
}

// Stage 4's end takes the whole list with the boss, then leaves as stage 1
// does. A stage already on its result (in play) or already back in the
// editor (edit mode, where the list still goes) is left where it is.
void LeaveStageFour(TaskListCursor& cursor) {
  if (SceneId == (EditMode != 0 ? kSceneEditEnemy : kSceneStageResult)) {
    if (EditMode != 0) ClearTaskList(FourthBossList);
    return;
  }
  const Task* boss = static_cast<Task*>(cursor.current);
  TaskListCursor others(FourthBossList);
  while (others.HasNext()) {
    if (others.Advance() != boss) others.EraseCurrent();
  }
  LeaveStage(cursor);
}

// Every dying boss of `list` one frame on; the walk ends once the stage is
// left (by `leave`).
void RunDefeat(TaskList* list, const DefeatSchedule& schedule, void (*leave)(TaskListCursor&) = LeaveStage) {
  if (list == nullptr) return;
  TaskListCursor cursor(list);
  while (cursor.HasNext()) {
    auto* boss = static_cast<BossBase*>(cursor.Advance());
    if (boss->dying == 0) continue;
    const int n = boss->defeatCountdown;
    if (n > 0) {
      DefeatStep(*boss, schedule);
    } else if (n > kDefeatCountdownEnd) {
      boss->defeatCountdown = n - 1;
    } else {
      leave(cursor);
      return;
    }
  }
}

// Form 3's clones burst into photon particles and go, their records back to the pool.
void BurstClones(FourthBoss& main) {
  const int particles = kCloneBurst[std::clamp(EffectLevel, 0, 3)];
  TaskListCursor cursor(FourthBossList);
  while (cursor.HasNext()) {
    auto* object = static_cast<FourthBoss*>(cursor.Advance());
    if (object == &main) continue;
    SpawnPhotons(object, particles);
    object->ReleasePoolRecord();
    cursor.EraseCurrent();
  }
}

// The successor of form `form` on template `t`, in role `kind`, starting
// where `fallen` stood; nothing without the template or a free slot.
void BuildBody(const FourthBoss& fallen, int t, int form, int kind) {
  Enemy* record = TemplateRecord(t);
  if (record == nullptr) return;
  record->startX = fallen.hitCentre.x;
  record->startY = fallen.hitCentre.y;
  new FourthBoss(record, form, kind, 0);
}
}  // namespace

void UpdateBossPhases() {
  if (BossList == nullptr) return;
  const FormEndRow& row = kStageOneForms;
  TaskListCursor cursor(BossList);
  while (cursor.HasNext()) {
    auto* form = static_cast<Boss*>(cursor.Advance());
    if (form->arsMagnaCooldown > 0) form->arsMagnaCooldown -= 1;
    if (form->dying != 0 || !FormFell(*form)) continue;
    EndForm(*form, row);
    if (form->bossPhase < row.lastForm) {
      // The next form starts where this one stood, in the same frame.
      const int next = form->bossPhase + 1;
      if (Enemy* record = TemplateRecord(row.formTemplates[next])) {
        record->startX = form->hitCentre.x;
        record->startY = form->hitCentre.y;
        new Boss(record, next);
      }
      cursor.EraseCurrent();
      continue;
    }
    form->dying = 1;
    form->defeatCountdown = kDefeatCountdownStart;
    BossDefeated = 1;
  }
}

void UpdateMidBossPhase() {
  if (BossList == nullptr) return;
  TaskListCursor cursor(BossList);
  while (cursor.HasNext()) {
    auto* boss = static_cast<Boss*>(cursor.Advance());
    if (boss->arsMagnaCooldown > 0) boss->arsMagnaCooldown -= 1;
    // Pushed out of the area it is gone, without items, card or signal.
    if (boss->x < kMidBossAreaLeft || boss->x > kMidBossAreaRight || boss->y < kMidBossAreaTop ||
        boss->y > kMidBossAreaBottom) {
      cursor.EraseCurrent();
      return;
    }
    if (!FormFell(*boss)) continue;
    EndForm(*boss, kMidBossForm);
    RequestBossVoiceAt(boss_sound::kMidBossFall, kDefeatVoicePriority);
    Blast(*boss);
    Blast(*boss);
    ScreenShake = kBossShake;
    RequestBossEffect(boss_sound::kExplosion);
    new WarpAnime(boss->x, boss->y, boss->facing, boss->drawHalfWidth, boss->drawHalfHeight, kWarpVanish,
                  kWarpBossPicture, kWarpAway, kWarpAway);
    cursor.EraseCurrent();
    // The stage-6 timeline's cue for the after-mid-boss conversation.
    StageProgressKills = 1;
  }
}

void UpdateFourthBossPhases() {
  FourthBoss* main = FourthBossMainBody();
  if (main == nullptr) return;
  FourthBoss* twin = main->bossPhase < 3 ? FourthBossTwin() : nullptr;
  if (main->arsMagnaCooldown > 0) main->arsMagnaCooldown -= 1;
  if (twin != nullptr && twin->arsMagnaCooldown > 0) twin->arsMagnaCooldown -= 1;
  if (main->record == nullptr) return;
  // The twin never falls: what it takes below 0 the main body takes.
  if (twin != nullptr && twin->record != nullptr && twin->record->durability < 0.0f) {
    main->record->durability += twin->record->durability;
    twin->record->durability = 0.0f;
  }
  if (main->dying != 0 || !(main->record->durability <= 0.0f || main->timedOut != 0)) return;
  const FormEndRow& row = kStageFourForms;
  EndForm(*main, row);
  Blast(*main);
  if (twin != nullptr) Blast(*twin);
  const int form = std::clamp(static_cast<int>(main->bossPhase), 0, 3);
  if (form < row.lastForm) {
    // The new main body first, then the new twin: the twin takes the first object for the main body.
    // Each takes the role its fallen body's record had.
    BuildBody(*main, row.formTemplates[form + 1], form + 1, main->record->type);
    if (form + 1 < row.lastForm) {
      // Without a twin (no slot was free for one) the new one starts at the main body.
      const bool hadTwin = twin != nullptr && twin->record != nullptr;
      BuildBody(hadTwin ? *twin : *main, row.formTemplates[form + 1] + 1, form + 1,
                hadTwin ? twin->record->type : kFourthBossTwin);
    }
    delete main;
    if (twin != nullptr) delete twin;
  } else {
    main->dying = 1;
    main->defeatCountdown = kDefeatCountdownStart;
    BossDefeated = 1;
    BurstClones(*main);
  }
  if (EnemyTypeEList != nullptr) {
    for (Task* task = EnemyTypeEList->First(); task != nullptr; task = EnemyTypeEList->After(task)) {
      auto* crystal = static_cast<EnemyTask*>(task);
      if (crystal->record != nullptr) crystal->record->durability = 0.0f;
    }
  }
}

namespace {
// Every record of `list` destroyed by the kill pass that follows.
void DestroyAll(TaskList* list) {
  if (list == nullptr) return;
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) {
    auto* enemy = static_cast<EnemyTask*>(task);
    if (enemy->record != nullptr) enemy->record->durability = 0.0f;
  }
}

// The walk of a class whose step raises its own time-out: a form falls on
// its durability or its timedOut. `onEnd` runs on every form that falls,
// before the next form is built. True when a form fell.
template <typename BossClass>
bool EndTimedForms(TaskList* list, const FormEndRow& row, void (*onEnd)(BossBase&)) {
  if (list == nullptr) return false;
  bool fell = false;
  TaskListCursor cursor(list);
  while (cursor.HasNext()) {
    auto* form = static_cast<BossClass*>(cursor.Advance());
    if (form->arsMagnaCooldown > 0) form->arsMagnaCooldown -= 1;
    if (form->dying != 0 || form->record == nullptr) continue;
    if (form->record->durability > 0.0f && form->timedOut == 0) continue;
    fell = true;
    EndForm(*form, row);
    onEnd(*form);
    if (form->bossPhase < row.lastForm) {
      // The next form starts where this one stood, in the same frame.
      const int next = form->bossPhase + 1;
      if (Enemy* record = TemplateRecord(row.formTemplates[next])) {
        record->startX = form->hitCentre.x;
        record->startY = form->hitCentre.y;
        new BossClass(record, next);
      }
      cursor.EraseCurrent();
      continue;
    }
    form->dying = 1;
    form->defeatCountdown = kDefeatCountdownStart;
    BossDefeated = 1;
  }
  return fell;
}

// Stage 2: the jewels go with the form (the jewels' kill pass follows in this frame).
void EndSecondBossForm(BossBase& form) {
  DestroyAll(JewelList);
  Blast(form);
}

void EndThirdBossForm(BossBase& form) { Blast(form); }
}  // namespace

void UpdateSecondBossPhases() { EndTimedForms<SecondBoss>(SecondBossList, kStageTwoForms, &EndSecondBossForm); }

void UpdateThirdBossPhases() {
  if (!EndTimedForms<ThirdBoss>(ThirdBossList, kStageThreeForms, &EndThirdBossForm)) return;
  // The anchors and the small enemies go at the next frame's kill pass.
  for (TaskList* list : {AnchorList, EnemyTypeAList, EnemyTypeBList, EnemyTypeCList}) DestroyAll(list);
}
void UpdateFifthBossPhases() {
  if (FifthBossList == nullptr) return;
  const FormEndRow& row = kFifthBossForms;
  bool anyFell = false;
  TaskListCursor cursor(FifthBossList);
  while (cursor.HasNext()) {
    auto* form = static_cast<FifthBoss*>(cursor.Advance());
    if (form->arsMagnaCooldown > 0) form->arsMagnaCooldown -= 1;
    if (form->dying != 0 || form->record == nullptr) continue;
    if (form->record->durability > 0.0f && form->timedOut == 0) continue;
    anyFell = true;
    EndForm(*form, row);
    Blast(*form);
    // The markers and lasers of the fallen form finish by themselves.
    if (MissileTargetList != nullptr) {
      for (Task* task = MissileTargetList->First(); task != nullptr; task = MissileTargetList->After(task)) {
        static_cast<MissileTarget*>(task)->markerState = kMarkerSpent;
      }
    }
    FadeAllLasers();
    if (form->bossPhase < row.lastForm) {
      const int next = form->bossPhase + 1;
      if (Enemy* record = TemplateRecord(row.formTemplates[next])) {
        record->startX = form->hitCentre.x;
        record->startY = form->hitCentre.y;
        new FifthBoss(record, next);
      }
      cursor.EraseCurrent();
      continue;
    }
    form->dying = 1;
    form->defeatCountdown = kDefeatCountdownStart;
    BossDefeated = 1;
  }
  // The bits of a fallen form go with it (the kill pass that follows ends them).
  if (anyFell && BitList != nullptr) {
    for (Task* task = BitList->First(); task != nullptr; task = BitList->After(task)) {
      if (Enemy* record = static_cast<EnemyTask*>(task)->record) record->durability = 0.0f;
    }
  }
}
// ---- The final boss ----

namespace {
constexpr int kSixthBossCards[4] = {0, 1, 7, 31};
constexpr int kSixthBossNext[2] = {8, 10};  // the template built after forms 0 and 1
constexpr int kLastFormTemplate = 11;
constexpr int kHandOverWarpAt = 65;
constexpr int kHandOverDebrisEvery = 3;
constexpr int kFinalVoiceBase = 35;
constexpr int kHandOverBlasts[] = {240, 220, 200, 180, 160, 140, 120, 110, 100, 80, 60, 40, 30, 10};
constexpr DefeatSchedule kHandOverDefeat = {kHandOverBlasts, static_cast<int>(std::size(kHandOverBlasts)), 240,
                                            false};
// Form 3 ends as stage 1's boss does, its own voice in place of the defeat voice.
constexpr DefeatSchedule kFinalFormDefeat = {kStageOneBlasts, static_cast<int>(std::size(kStageOneBlasts)), -1,
                                             true};

// The bursts of the feathers and lances a form's fall clears: 20 at effect level 0, 5 at 1, none above.
int ClearedBurst() { return EffectLevel == 0 ? 20 : EffectLevel == 1 ? 5 : 0; }

void BurstAndClear(TaskList* list, int particles) {
  if (list == nullptr) return;
  TaskListCursor cursor(list);
  while (cursor.HasNext()) {
    Task* task = cursor.Advance();
    if (particles > 0) SpawnPhotons(static_cast<Move*>(task), particles);
    cursor.EraseCurrent();
  }
}

void ClearSmallCopies() {
  TaskListCursor cursor(SixthBossList);
  while (cursor.HasNext()) {
    auto* boss = static_cast<SixthBoss*>(cursor.Advance());
    if (boss->MainForm()) continue;
    SpawnPhotonBurst(boss);
    cursor.EraseCurrent();
  }
}

// What falls with a form of the final boss; true when the form was replaced
// (deleted, its successor built at the chain's end).
bool EndSixthBossForm(TaskListCursor& cursor, SixthBoss& form) {
  const int f = std::clamp(static_cast<int>(form.bossPhase), 0, 3);
  if (form.record->durability <= 0.0f) DropEnemyItems(form);
  for (TaskList** list : kPatternBullets) CancelBulletsToItems(*list);
  ClearTaskList(LMDList);
  BurstAndClear(FeatherList, ClearedBurst());
  ClearTaskList(BlackHoleList);
  BurstAndClear(LanceList, ClearedBurst());
  if (Task* after = SixthBossList->After(&form)) {
    SpawnPhotonBurst(static_cast<Move*>(after));
    delete after;
  }
  if (f == 0) {
    ArsMagnaOnBossForm = 0;
    HitOnBossForm = 0;
  } else {
    AwardBossArcana(kSixthBossCards[f]);
    if (f == 3) AwardStageArcana();
  }
  int& timer = BossPhaseTimers[f];
  StageTally.BossTimeLeft += timer;
  timer = 0;
  Blast(form);
  if (f == 2) ClearSmallCopies();
  if (f < 2) {
    if (Enemy* record = TemplateRecord(kSixthBossNext[f])) {
      record->startX = form.hitCentre.x;
      record->startY = form.hitCentre.y;
      new SixthBoss(record, f + 1);
    }
    cursor.EraseCurrent();
    return true;
  }
  form.dying = 1;
  form.defeatCountdown = kDefeatCountdownStart;
  BossDefeated = 1;
  return false;
}

// One frame of form 2's hand-over while its countdown is above 0.
void HandOverStep(SixthBoss& boss) {
  const int n = boss.defeatCountdown;
  if (BlastsAt(kHandOverDefeat, n)) {
    if (n == kHandOverDefeat.voiceAt) RequestBossVoiceAt(boss_sound::kDefeat, kDefeatVoicePriority);
    Blast(boss);
    ScreenShake = kBossShake;
    RequestBossEffect(boss_sound::kExplosion);
  }
  if (n == kHandOverWarpAt) WarpState = 2;
  if (n % kHandOverDebrisEvery == 0 && DebrisList != nullptr && DebrisList->FreeCount() > 0) {
    const float x = static_cast<float>(EffectRandom.Next() % 640u);
    const int layer = static_cast<int>(EffectRandom.Next() & 1u);
    new Debris(x, -50.0f, layer);
  }
  boss.defeatCountdown = n - 1;
}

// The hand-over's end: form 3 built where form 2 stood, which goes.
void BuildLastForm(TaskListCursor& cursor, SixthBoss& boss) {
  ScreenShake = 0;
  ShakeOffsetX = 0;
  ShakeOffsetY = 0;
  BossDefeated = 0;
  if (Enemy* record = TemplateRecord(kLastFormTemplate)) {
    record->startX = boss.hitCentre.x;
    record->startY = boss.hitCentre.y;
    new SixthBoss(record, 3);
  }
  cursor.EraseCurrent();
  if (EditMode == 0) WarpState = 2;
}
}  // namespace

void UpdateSixthBossPhases() {
  if (SixthBossList == nullptr) return;
  TaskListCursor cursor(SixthBossList);
  while (cursor.HasNext()) {
    auto* form = static_cast<SixthBoss*>(cursor.Advance());
    if (form->arsMagnaCooldown > 0) form->arsMagnaCooldown -= 1;
    // A small copy takes no damage and keeps no time: it never falls here.
    if (form->dying != 0 || !form->MainForm() || form->record == nullptr) continue;
    if (form->record->durability > 0.0f && form->timedOut == 0) continue;
    EndSixthBossForm(cursor, *form);
  }
}

void RunBossDefeatSequence() { RunDefeat(BossList, kStageOneDefeat); }
// Stage 4's blasts, sparks and rings are stage 1's; its end takes the whole list.
void RunFourthBossDefeatSequence() { RunDefeat(FourthBossList, kStageOneDefeat, LeaveStageFour); }
void RunSecondBossDefeatSequence() {
  // The lasers still move and end while the countdown runs, after its blasts.
  bool counting = false;
  if (SecondBossList != nullptr) {
    for (Task* task = SecondBossList->First(); task != nullptr; task = SecondBossList->After(task)) {
      const auto* boss = static_cast<const BossBase*>(task);
      counting = counting || (boss->dying != 0 && boss->defeatCountdown > 0);
    }
  }
  RunDefeat(SecondBossList, kStageOneDefeat);
  if (counting) UpdateTaskList(LaserTypeAList);
}
void RunThirdBossDefeatSequence() { RunDefeat(ThirdBossList, kStageOneDefeat); }
// The lasers still move and end while the fifth boss blasts.
void RunFifthBossDefeatSequence() {
  bool blasting = false;
  if (FifthBossList != nullptr) {
    for (Task* task = FifthBossList->First(); task != nullptr; task = FifthBossList->After(task)) {
      const auto* boss = static_cast<const BossBase*>(task);
      blasting = blasting || (boss->dying != 0 && boss->defeatCountdown > 0);
    }
  }
  RunDefeat(FifthBossList, kStageOneDefeat);
  if (blasting) UpdateTaskList(LaserTypeAList);
}
void RunSixthBossDefeatSequence() {
  if (SixthBossList == nullptr) return;
  TaskListCursor cursor(SixthBossList);
  while (cursor.HasNext()) {
    auto* boss = static_cast<SixthBoss*>(cursor.Advance());
    if (boss->dying == 0) continue;
    const int n = boss->defeatCountdown;
    const bool handOver = boss->bossPhase == 2;
    if (n > 0) {
      if (handOver) {
        HandOverStep(*boss);
        continue;
      }
      if (n == kDefeatCountdownStart) {
        TheSoundManager.StopBossVoice();
        TheSoundManager.PlayVoice("boss6", kFinalVoiceBase + static_cast<int>(EffectRandom.Next() & 1u), 2);
      }
      DefeatStep(*boss, kFinalFormDefeat);
    } else if (n > kDefeatCountdownEnd) {
      boss->defeatCountdown = n - 1;
    } else if (handOver) {
      BuildLastForm(cursor, *boss);
      return;
    } else {
      LeaveStage(cursor);
      return;
    }
  }
}

Enemy* BossTemplate(int t) { return TemplateRecord(t); }

bool BossEntryDone(int stage, const Task* boss) {
  if (boss == nullptr || stage < 1 || stage > 6) return false;
  if (stage == 1) return static_cast<const Boss*>(boss)->arrived != 0;
  return static_cast<const BossBase*>(boss)->clockArmed != 0;
}
