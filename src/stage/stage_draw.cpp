// The play-field draw: backgrounds, every object list in the order of its
// stage, heroine and card position, the additive glow passes, then the
// overlays' tail. The orders are tables (one row a stage); a step of a row is
// a list drawn with its Draw, a list walked with one class's own draw, or a
// switch of the destination blend.
#include "stage/stage_draw.h"

#include "app/scene.h"
#include "boss/boss_flow.h"
#include "boss/boss_services.h"
#include "boss/fifth_boss.h"
#include "boss/sixth_boss.h"
#include "enemy/pattern_bullets.h"
#include "enemy/special_bullets.h"
#include "frontend/frontend_draws.h"
#include "overlay/cut_in.h"
#include "overlay/hud.h"
#include "overlay/overlay_draws.h"
#include "overlay/overlay_state.h"
#include "player/player_record.h"
#include "player/sub_shots.h"
#include "platform/gfx.h"
#include "records/replay.h"
#include "render/frame_draw.h"
#include "render/quad_draw.h"
#include "render/render_device.h"
#include "save/environment_file.h"
#include "stage/ars_magna_state.h"
#include "stage/markers.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"
#include "story/letter.h"

namespace gfx = platform::gfx;

namespace {
// From this height on, 20 below the 480-high field, DrawStgScene shows the game-over menu.
constexpr float kFallenShipY = 500.0f;

// What one step of a draw order does.
enum class Op : uint8_t {
  // Has to stay the first value: a zero-filled Step then reads as List without a list, which is
  // the end mark RunOrder looks for.
  List,          // DrawTaskList
  DebrisLayer0,  // Debris::DrawOnLayer, layer 0
  DebrisLayer1,  // layer 1
  WarpGrids,     // DrawWarpGrid over WarpAnimeList
  FifthBossTrails,
  SixthBossTrails,
  LanceBodies,
  ChangeGlowE,   // EBulletTypeE::DrawChangeGlow
  HaloA,
  HaloB,
  HaloC,
  HaloD,
  HaloE,
  ButterflyHalos,
  // The switch stays in force on the device until Normal, so each row that uses it must switch
  // back before its ordinary lists.
  Additive,      // destination blend ONE
  Normal,        // destination blend INVSRCALPHA
};

// Holds the address of the global list pointer, not the list. That lets the tables be compile-time
// constants, while RunStep reads whichever list exists when it draws.
struct Step {
  Op op;
  TaskList** list = nullptr;
};

constexpr Step L(TaskList** list) { return {Op::List, list}; }
// The null list does not end a row, because RunOrder checks the op as well.
constexpr Step Do(Op op) { return {op, nullptr}; }

// Up to 16 steps; an unused step has no list and draws nothing.
struct Order {
  // The longest rows, the effects and the stage-5 bullets, use 15 steps. A row with more than 16
  // does not compile; a shorter one is filled with zero steps.
  Step steps[16];
};

// Backgrounds by stage (index 0: any number outside 2-6, drawn as stage 1).
constexpr Order kBackgrounds[7] = {
    {{L(&FarBackGroundList), L(&MiddleBackGroundList)}},
    {{L(&FarBackGroundList), L(&MiddleBackGroundList)}},
    {{L(&FarBackGroundList), L(&MiddleBackGroundList), L(&NearBackGroundList)}},
    {{L(&FarBackGroundList), L(&MiddleBackGroundList), L(&NearBackGroundList)}},
    {{L(&FarBackGroundList), L(&MiddleBackGroundList)}},
    {{L(&FarBackGroundList), L(&EnemyTypeCList), L(&MiddleBackGroundList), L(&NearBackGroundList)}},
    {{L(&FarBackGroundList), Do(Op::DebrisLayer0), L(&MiddleBackGroundList), Do(Op::DebrisLayer1),
      L(&NearBackGroundList)}},
};

// The stage's own layer under the Ars Magna objects.
constexpr Order kStageLayer[7] = {
    {},
    {},
    {},
    {{Do(Op::WarpGrids)}},
    {{L(&EnemyTypeFList)}},
    {{L(&PartitionList)}},
    {{Do(Op::WarpGrids), L(&BlackHoleList)}},
};

// Enemies and bosses (index 0: none).
constexpr Order kEnemies[7] = {
    {},
    {{L(&EnemyTypeBList), L(&EnemyTypeCList), L(&EnemyTypeEList), L(&EnemyTypeDList), L(&EnemyTypeAList),
      L(&BossList), L(&LMDList)}},
    {{L(&EnemyTypeBList), L(&EnemyTypeCList), L(&EnemyTypeEList), L(&EnemyTypeDList), L(&EnemyTypeAList),
      L(&SecondBossList), L(&JewelList)}},
    {{L(&EnemyTypeBList), L(&EnemyTypeEList), L(&EnemyTypeDList), L(&EnemyTypeAList), L(&EnemyTypeCList),
      L(&ThirdBossList), L(&AnchorList)}},
    {{L(&EnemyTypeEList), L(&EnemyTypeBList), L(&EnemyTypeDList), L(&EnemyTypeAList), L(&EnemyTypeCList),
      L(&MirrorThorezList), L(&FourthBossList)}},
    {{L(&EnemyTypeEList), L(&EnemyTypeDList), L(&EnemyTypeAList), L(&CentipedeList), L(&EnemyTypeBList),
      Do(Op::FifthBossTrails), L(&BitList), L(&EnemyTypeFList), L(&WaterList)}},
    {{L(&EnemyTypeEList), L(&EnemyTypeDList), L(&EnemyTypeCList), L(&EnemyTypeAList), L(&KnightList),
      L(&EnemyTypeBList), L(&BossList), Do(Op::SixthBossTrails), L(&LMDList), Do(Op::LanceBodies),
      L(&FeatherList)}},
};

// Effects and items.
constexpr Order kEffects = {{L(&HitEffectList), L(&PlayerShotList), L(&ItemPointList), L(&ItemArcanaList),
                             L(&ItemArcanaPieceList), L(&ItemManaOneList), L(&ItemManaTenList), L(&ExplosionList),
                             Do(Op::Additive), L(&ShotEffectList), L(&PhotonParticleList), L(&CrossGlareList),
                             L(&FireEffectList), Do(Op::Normal), L(&DamageEffectList)}};

// Enemy bullets: the lists before the glow pass, the glow pass, then the bodies (index 0: none).
constexpr Order kBullets[7] = {
    {},
    {{Do(Op::Additive), Do(Op::HaloB), Do(Op::HaloA), Do(Op::HaloC), Do(Op::HaloD), Do(Op::HaloE), Do(Op::Normal),
      L(&EBulletTypeBList), L(&EBulletTypeAList), L(&EBulletTypeCList), L(&EBulletTypeDList),
      L(&EBulletTypeEList)}},
    // The butterfly bullets' bodies are drawn inside the additive pass; stage 2 has no EBulletTypeE.
    {{L(&RocketPunchList), L(&LaserTypeAList), Do(Op::Additive), Do(Op::HaloB), Do(Op::HaloA), Do(Op::HaloC),
      Do(Op::HaloD), Do(Op::ButterflyHalos), L(&ButterflyBulletList), Do(Op::Normal), L(&EBulletTypeBList),
      L(&EBulletTypeAList), L(&EBulletTypeCList), L(&EBulletTypeDList)}},
    {{Do(Op::Additive), Do(Op::ChangeGlowE), Do(Op::HaloB), Do(Op::HaloA), Do(Op::HaloC), Do(Op::HaloD),
      Do(Op::Normal), L(&EBulletTypeEList), L(&EBulletTypeBList), L(&EBulletTypeAList), L(&EBulletTypeCList),
      L(&EBulletTypeDList)}},
    {{Do(Op::Additive), Do(Op::HaloB), Do(Op::HaloE), Do(Op::HaloA), Do(Op::HaloC), Do(Op::HaloD), Do(Op::Normal),
      L(&EBulletTypeBList), L(&EBulletTypeEList), L(&EBulletTypeAList), L(&EBulletTypeCList),
      L(&EBulletTypeDList)}},
    {{L(&LaserTypeAList), Do(Op::Additive), Do(Op::HaloB), Do(Op::HaloE), Do(Op::HaloA), Do(Op::HaloC),
      Do(Op::HaloD), Do(Op::Normal), L(&EBulletTypeBList), L(&EBulletTypeEList), L(&EBulletTypeAList),
      L(&EBulletTypeCList), L(&EBulletTypeDList), L(&MissileList), L(&MissileTargetList)}},
    {{Do(Op::Additive), Do(Op::HaloB), Do(Op::HaloE), Do(Op::HaloA), Do(Op::HaloC), Do(Op::HaloD), Do(Op::Normal),
      L(&EBulletTypeBList), L(&EBulletTypeEList), L(&EBulletTypeAList), L(&EBulletTypeCList),
      L(&EBulletTypeDList)}},
};

// Calls `draw` on every object of `list` in chain order, as T.
template <typename T, typename Draw>
void DrawTaskListWith(TaskList* list, ListWalk walk, Draw draw) {
  // The watcher is told before the null test, so it hears of the walk even when there is no list.
  NotifyListDraw(list, walk);
  if (list == nullptr) return;
  // The next task is looked up after the draw, so a draw must not take its own object off the
  // list. The cast is unchecked: T has to be the class that the list holds.
  for (Task* task = list->First(); task != nullptr; task = list->After(task)) draw(*static_cast<T*>(task));
}

// The glow passes' blend switches, told to the list-walk watcher as well.
void SwitchDestBlend(gfx::Device* device, uint32_t blend) {
  // A null list marks the entry as a blend switch. Any blend other than ONE is reported as
  // BlendInvSrcAlpha, so a third blend would need its own ListWalk value.
  NotifyListDraw(nullptr, blend == gfx::BlendOne ? ListWalk::BlendOne : ListWalk::BlendInvSrcAlpha);
  SetDestBlend(device, blend);
}

// Carries out one table step. The op fixes list, class and draw method together, so they must
// agree in each case. The lambdas capture by reference, which holds because DrawTaskListWith calls
// them before it returns. There is no default case: a new Op without a case here would draw
// nothing.
void RunStep(const Step& step, gfx::Device* device, RenderResources* resources) {
  gfx::VertexBuffer* quad = resources->quadBuffer;
  switch (step.op) {
    case Op::List:
      if (step.list != nullptr) DrawTaskList(*step.list, device, quad);
      break;
    case Op::DebrisLayer0:
    case Op::DebrisLayer1: {
      // Both steps walk the same DebrisList and differ only in the layer passed on. In stage 6
      // layer 0 comes between the far and middle backgrounds, layer 1 between the middle and near
      // ones.
      const int layer = step.op == Op::DebrisLayer0 ? 0 : 1;
      const ListWalk walk = layer == 0 ? ListWalk::DebrisLayer0 : ListWalk::DebrisLayer1;
      DrawTaskListWith<Debris>(DebrisList, walk, [&](Debris& d) { d.DrawOnLayer(device, quad, layer); });
      break;
    }
    case Op::WarpGrids:
      // The grids use their own vertex and index buffers instead of the shared quad, so a plain
      // List step could not supply what they need.
      DrawTaskListWith<WarpAnime>(WarpAnimeList, ListWalk::WarpGrids, [&](WarpAnime& w) {
        DrawWarpGrid(&w, device, resources->gridVertices, resources->gridIndices);
      });
      break;
    case Op::FifthBossTrails:
      // The stage-5 row has no List step for FifthBossList, so this is the one call the tables
      // make for that boss.
      DrawTaskListWith<FifthBoss>(FifthBossList, ListWalk::Trails,
                                  [&](FifthBoss& boss) { boss.DrawTrail(device, resources); });
      break;
    case Op::SixthBossTrails:
      // As with the fifth boss, no row lists SixthBossList itself; removing this step would take
      // away its only draw in the tables.
      DrawTaskListWith<SixthBoss>(SixthBossList, ListWalk::Trails,
                                  [&](SixthBoss& b) { b.DrawTrail(device, resources); });
      break;
    case Op::LanceBodies:
      // LanceList has no List step either. In the stage-6 row the lances come after the bosses and
      // before the feathers.
      DrawTaskListWith<Lance>(LanceList, ListWalk::Bodies, [&](Lance& l) { l.DrawBody(device, resources); });
      break;
    case Op::ButterflyHalos:
      // The same list is drawn again by the next step of the stage-2 row for the bodies, still
      // with the additive blend.
      DrawTaskListWith<ButterflyBullet>(ButterflyBulletList, ListWalk::Halos,
                                        [&](ButterflyBullet& b) { b.DrawHalo(device, quad); });
      break;
    case Op::ChangeGlowE:
      // Used by the stage-3 row, where it takes the place of HaloE for this bullet type.
      DrawTaskListWith<EBulletTypeE>(EBulletTypeEList, ListWalk::ChangeGlow,
                                     [&](EBulletTypeE& b) { b.DrawChangeGlow(device, quad); });
      break;
    case Op::HaloA:
      // Halos have a pass of their own ahead of the body lists. Drawing glow and body bullet by
      // bullet would let one bullet's glow cover the body of its neighbour.
      DrawTaskListWith<EBulletTypeA>(EBulletTypeAList, ListWalk::Halos,
                                     [&](EBulletTypeA& b) { b.DrawHalo(device, quad); });
      break;
    case Op::HaloB:
      DrawTaskListWith<EBulletTypeB>(EBulletTypeBList, ListWalk::Halos,
                                     [&](EBulletTypeB& b) { b.DrawHalo(device, quad); });
      break;
    case Op::HaloC:
      DrawTaskListWith<EBulletTypeC>(EBulletTypeCList, ListWalk::Halos,
                                     [&](EBulletTypeC& b) { b.DrawHalo(device, quad); });
      break;
    case Op::HaloD:
      DrawTaskListWith<EBulletTypeD>(EBulletTypeDList, ListWalk::Halos,
                                     [&](EBulletTypeD& b) { b.DrawHalo(device, quad); });
      break;
    case Op::HaloE:
      DrawTaskListWith<EBulletTypeE>(EBulletTypeEList, ListWalk::Halos,
                                     [&](EBulletTypeE& b) { b.DrawHalo(device, quad); });
      break;
    // With a destination factor of ONE the picture below is kept in full and the new colour is
    // added to it, so overlapping glows grow brighter.
    case Op::Additive: SwitchDestBlend(device, gfx::BlendOne); break;
    // Brings back ordinary transparency, where the picture below is weakened by the new pixel's
    // alpha. The later rows, the HUD and the menus are drawn after it.
    case Op::Normal: SwitchDestBlend(device, gfx::BlendInvSrcAlpha); break;
  }
}

void RunOrder(const Order& order, gfx::Device* device, RenderResources* resources) {
  for (const Step& step : order.steps) {
    // The first empty step ends the row, so a gap in the middle would cut off everything after it.
    // A row written as {} ends at once.
    if (step.op == Op::List && step.list == nullptr) break;
    RunStep(step, device, resources);
  }
}

// The Ars Magna objects of the heroine and card position.
void DrawArsMagnaObjects(gfx::Device* device, RenderResources* resources) {
  // Starts empty and is filled at run time, since it depends on ThePlayer and cannot be a constant
  // table. If no branch fills it, RunOrder draws nothing.
  Order order{};
  if (ThePlayer.heroine == kVeskara) {
    // Any position other than kCorrect takes the second order.
    order = ThePlayer.cardPosition == kCorrect ? Order{{L(&ArsMagnaBlackList), L(&ArsMagnaMiniBlackList)}}
                                               : Order{{L(&MagicBackGroundList)}};
  } else if (ThePlayer.heroine == kLapis) {
    // In other positions Lapis has nothing at this depth. With kReverse her ArsMagnaSpilitList is
    // drawn later, by DrawStgScene after the effects.
    if (ThePlayer.cardPosition == kCorrect) order = Order{{L(&ArsMagnaMeteorList), L(&CircleEffectList)}};
  } else if (ThePlayer.heroine == kThorez) {
    // The card position makes no difference for this heroine.
    order = Order{{L(&MagicBackGroundList), L(&ArsMagnaDSpiralList)}};
  }
  RunOrder(order, device, resources);
}

// Keeps the index inside the seven-row tables. Row 0 has backgrounds but no enemies or bullets, so
// an unknown stage number still draws a field.
int StageRow() { return StageNumber >= 1 && StageNumber <= 6 ? StageNumber : 0; }
}  // namespace

// Draws one frame from back to front, so a call's place decides what it covers. The stage rows and
// the heroine's own lists are interleaved, which is why the heroine's parts are spread over the
// function and not kept in one table.
void DrawStgScene(gfx::Device* device, RenderResources* resources) {
  ApplyPendingRenderStates(device);
  gfx::VertexBuffer* quad = resources->quadBuffer;
  const int row = StageRow();
  // Must agree with kBackgrounds: the numbers that give true here are those whose row leaves out
  // NearBackGroundList. A mismatch would draw the near layer twice or not at all.
  const bool nearLast = StageNumber != 2 && StageNumber != 3 && StageNumber != 5 && StageNumber != 6;

  RunOrder(kBackgrounds[row], device, resources);
  RunOrder(kStageLayer[row], device, resources);
  // Skipped only while ArsMagnaTimer is 0 and BossPhaseTimers[0] is running.
  if (ArsMagnaTimer != 0 || BossPhaseTimers[0] == 0) DrawArsMagnaObjects(device, resources);
  DrawTaskList(MagicCircleList, device, quad);
  // The circles of Veskara and Lapis come before PlayerTaskList and so lie under the heroine; the
  // one of Thorez is drawn after the enemy bullets.
  if (ThePlayer.heroine == kVeskara) DrawTaskList(PSSCircleVeskaraList, device, quad);
  if (ThePlayer.heroine == kLapis) DrawTaskList(PSSCircleLapisList, device, quad);
  DrawTaskList(PlayerTaskList, device, quad);
  RunOrder(kEnemies[row], device, resources);

  if (ThePlayer.heroine == kVeskara) {
    // Every homing shot rewrites the one ribbon buffer before it draws.
    DrawTaskListWith<PSSVeskara>(PSSVeskaraList, ListWalk::Trails, [&](PSSVeskara& shot) {
      shot.DrawTrail(device, resources->ribbonVertices[0], resources->ribbonIndices);
    });
  }
  // Lapis's reverse card is drawn in two parts: these bullets under the effects and items,
  // ArsMagnaSpilitList over them but still under the enemy bullets.
  if (ThePlayer.heroine == kLapis && ThePlayer.cardPosition == kReverse) DrawTaskList(SpilitBulletList, device, quad);
  if (ThePlayer.heroine == kThorez) DrawTaskList(PSSThorezList, device, quad);

  RunOrder(kEffects, device, resources);
  if (ThePlayer.heroine == kLapis && ThePlayer.cardPosition == kReverse) {
    DrawTaskList(ArsMagnaSpilitList, device, quad);
  }
  // Enemy bullets come after the effects row, so explosions and items cannot hide them from the
  // player.
  RunOrder(kBullets[row], device, resources);
  if (ThePlayer.heroine == kThorez) DrawTaskList(PSSCircleThorezList, device, quad);
  // Stages 1 and 4: the near layer lies over everything drawn so far.
  if (nearLast) DrawTaskList(NearBackGroundList, device, quad);

  // From here on the overlays are drawn, above the near background of stages 1 and 4 too.
  DrawStgHud(device, quad, resources->gaugeStrip, resources->gaugeIndices);
  DrawTaskList(BeatList, device, quad);
  // The heart needs PlayerActive to be exactly 1, while the pause menu below accepts any non-zero
  // value.
  if (PlayerActive == 1) DrawPlayerHeart(device, quad);
  if (GameReplay.ReplayPlaying != 0) DrawReplayLabel(&GameReplay, device, quad);
  // Called on each draw while a request is pending or the timer runs, not just once at the launch.
  if (ArsMagnaRequest != 0 || ArsMagnaTimer != 0) LaunchArsMagna(device, quad);
  // Drawn also in its last frame, the one that set CutInTimer back to 0.
  if (OverlayShown.cutIn != 0) DrawBossCutIn(device, quad);
  // Comes after the cut-in, so a game paused during one shows the menu on top.
  if (Paused != 0 && PlayerActive != 0) DrawPauseMenu(device, quad);
  // The pointer is tested first because the heroine may have no position. The save dialog follows
  // the menu and so lies over it.
  if (ThePlayer.position != nullptr && ThePlayer.position->y >= kFallenShipY) {
    DrawGameOverMenu(device, quad);
    DrawReplaySaveDialog(&GameReplay, device, quad);
  }
  // Last of all, so that the fade covers the menus and the HUD as well as the field.
  if (BossDefeated != 0) DrawFadeOuts(device, quad);
}

void DrawAdvScene(gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  // Runs before the early return below, so pending render states are applied even in a frame that
  // shows nothing.
  ApplyPendingRenderStates(device);
  // The lowest effect level shows nothing of a conversation scene's first frames (the Letter step counts them).
  if (EffectLevel == 3 && NovelPageHidden != 0) return;
  DrawTaskList(LetterList, device, quadBuffer);
}
