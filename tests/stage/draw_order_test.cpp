// The play field's draw order, read as the sequence of list walks DrawStgScene
// makes: for every stage, heroine and card position, with and without the Ars
// Magna objects shown. The expected order is built here from per-stage rows
// (backgrounds, stage layer, enemies, bullets in their three columns) and the
// heroine's own lists, so a list drawn out of place, twice or not at all, a
// halo walk taken for a body walk or a glow pass switched at the wrong point
// shows as the first differing walk.
#include "stage/stage_draw.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/release.h"
#include "boss/boss_flow.h"
#include "player/player_record.h"
#include "render/render_fixture.h"
#include "stage/ars_magna_state.h"
#include "stage/stage_state.h"
#include "stage/task.h"
#include "stage/task_lists.h"
#include "support/stage_runner.h"

namespace {

// Compares two flat sequences of (list, kind) pairs: the one ExpectedOrder assembles from the row
// tables, and the one Record collects while DrawStgScene runs under the list observer. The tables
// hold addresses of the list globals, so the real pointers are read only after the runner has
// started a stage. Blend switches are entries of the same sequence, which ties each one to its
// exact place between two walks. The two timers must be set after the start and before the draw,
// since the test varies them on a stage that is already running.
struct Walk {
  // Null for the two blend switches, which belong to no list; elsewhere the pointer itself is the
  // identity that gets compared.
  const TaskList* list;
  ListWalk kind;
  // Both members count: a Trails walk expected of a boss list does not match a Draw walk of that
  // same list.
  bool operator==(const Walk&) const = default;
};

// Kept at namespace scope because Record is a free function with no context argument through which
// it could reach the fixture. DrawnWalks empties it before each draw.
std::vector<Walk> Recorded;
void Record(const TaskList* list, ListWalk kind) { Recorded.push_back({list, kind}); }

// Serves the failure message only. The two blend cases must not touch w.list, which is null for
// them.
std::string Describe(const Walk& w) {
  switch (w.kind) {
    case ListWalk::BlendOne: return "destination blend one";
    case ListWalk::BlendInvSrcAlpha: return "destination blend inverse-source-alpha";
    case ListWalk::Draw: return std::string("draw ") + TaskListName(w.list);
    case ListWalk::DebrisLayer0: return std::string("layer 0 of ") + TaskListName(w.list);
    case ListWalk::DebrisLayer1: return std::string("layer 1 of ") + TaskListName(w.list);
    case ListWalk::WarpGrids: return std::string("grids of ") + TaskListName(w.list);
    case ListWalk::Trails: return std::string("trails of ") + TaskListName(w.list);
    case ListWalk::Bodies: return std::string("bodies of ") + TaskListName(w.list);
    case ListWalk::ChangeGlow: return std::string("change glow of ") + TaskListName(w.list);
    case ListWalk::Halos: return std::string("halos of ") + TaskListName(w.list);
  }
  return "?";
}

// A walk named by the list's global, read when the expectation is built.
struct Ref {
  // The tables below are filled at program start, so a plain TaskList* here would freeze whatever
  // the global held then. The extra level lets Expectation::Add read the list that exists once the
  // stage has started.
  TaskList** list;
  // The default lets a row write {&SomeList} for a plain draw; a kind is spelled out just for the
  // other walks.
  ListWalk kind = ListWalk::Draw;
};
Ref Halo(TaskList** list) { return {list, ListWalk::Halos}; }
Ref Trail(TaskList** list) { return {list, ListWalk::Trails}; }
using Row = std::vector<Ref>;

// Step 2 of the order: backgrounds by stage (index 0 unused).
const Row kBackgroundRows[7] = {
    {},
    {{&FarBackGroundList}, {&MiddleBackGroundList}},
    {{&FarBackGroundList}, {&MiddleBackGroundList}, {&NearBackGroundList}},
    {{&FarBackGroundList}, {&MiddleBackGroundList}, {&NearBackGroundList}},
    {{&FarBackGroundList}, {&MiddleBackGroundList}},
    {{&FarBackGroundList}, {&EnemyTypeCList}, {&MiddleBackGroundList}, {&NearBackGroundList}},
    {{&FarBackGroundList},
     {&DebrisList, ListWalk::DebrisLayer0},
     {&MiddleBackGroundList},
     {&DebrisList, ListWalk::DebrisLayer1},
     {&NearBackGroundList}},
};

// Indexed by stage like the backgrounds; stages 1 and 2 have nothing here. EnemyTypeFList stands
// in this layer on stage 4, beneath the heroine, but among the enemies on stage 5.
const Row kStageLayerRows[7] = {
    {},
    {},
    {},
    {{&WarpAnimeList, ListWalk::WarpGrids}},
    {{&EnemyTypeFList}},
    {{&PartitionList}},
    {{&WarpAnimeList, ListWalk::WarpGrids}, {&BlackHoleList}},
};

// The order of the enemy types differs by stage, so the rows can't be merged. Stage 5 leaves out
// EnemyTypeCList because its background row already holds it. The fifth and sixth bosses are
// expected as Trails walks, the lances as a Bodies walk.
const Row kEnemyRows[7] = {
    {},
    {{&EnemyTypeBList}, {&EnemyTypeCList}, {&EnemyTypeEList}, {&EnemyTypeDList}, {&EnemyTypeAList}, {&BossList},
     {&LMDList}},
    {{&EnemyTypeBList}, {&EnemyTypeCList}, {&EnemyTypeEList}, {&EnemyTypeDList}, {&EnemyTypeAList},
     {&SecondBossList}, {&JewelList}},
    {{&EnemyTypeBList}, {&EnemyTypeEList}, {&EnemyTypeDList}, {&EnemyTypeAList}, {&EnemyTypeCList},
     {&ThirdBossList}, {&AnchorList}},
    {{&EnemyTypeEList}, {&EnemyTypeBList}, {&EnemyTypeDList}, {&EnemyTypeAList}, {&EnemyTypeCList},
     {&MirrorThorezList}, {&FourthBossList}},
    {{&EnemyTypeEList}, {&EnemyTypeDList}, {&EnemyTypeAList}, {&CentipedeList}, {&EnemyTypeBList},
     Trail(&FifthBossList), {&BitList}, {&EnemyTypeFList}, {&WaterList}},
    {{&EnemyTypeEList}, {&EnemyTypeDList}, {&EnemyTypeCList}, {&EnemyTypeAList}, {&KnightList}, {&EnemyTypeBList},
     {&BossList}, Trail(&SixthBossList), {&LMDList}, {&LanceList, ListWalk::Bodies}, {&FeatherList}},
};

// Enemy bullets: before the glow pass, the additive glow pass, the bodies.
struct BulletRow {
  // ExpectedOrder puts a blend switch on each side of glow, so before and bodies are drawn with
  // inverse source alpha and glow with destination blend one.
  Row before, glow, bodies;
};
// The halos go in the same order as the bodies. Two stages break the pattern: stage 2 draws
// ButterflyBulletList itself inside the glow pass, so it is absent from the bodies, and stage 3
// opens the pass with a ChangeGlow walk of EBulletTypeEList in place of its halos.
const BulletRow kBulletRows[7] = {
    {},
    {{},
     {Halo(&EBulletTypeBList), Halo(&EBulletTypeAList), Halo(&EBulletTypeCList), Halo(&EBulletTypeDList),
      Halo(&EBulletTypeEList)},
     {{&EBulletTypeBList}, {&EBulletTypeAList}, {&EBulletTypeCList}, {&EBulletTypeDList}, {&EBulletTypeEList}}},
    {{{&RocketPunchList}, {&LaserTypeAList}},
     {Halo(&EBulletTypeBList), Halo(&EBulletTypeAList), Halo(&EBulletTypeCList), Halo(&EBulletTypeDList),
      Halo(&ButterflyBulletList), {&ButterflyBulletList}},
     {{&EBulletTypeBList}, {&EBulletTypeAList}, {&EBulletTypeCList}, {&EBulletTypeDList}}},
    {{},
     {{&EBulletTypeEList, ListWalk::ChangeGlow}, Halo(&EBulletTypeBList), Halo(&EBulletTypeAList),
      Halo(&EBulletTypeCList), Halo(&EBulletTypeDList)},
     {{&EBulletTypeEList}, {&EBulletTypeBList}, {&EBulletTypeAList}, {&EBulletTypeCList}, {&EBulletTypeDList}}},
    {{},
     {Halo(&EBulletTypeBList), Halo(&EBulletTypeEList), Halo(&EBulletTypeAList), Halo(&EBulletTypeCList),
      Halo(&EBulletTypeDList)},
     {{&EBulletTypeBList}, {&EBulletTypeEList}, {&EBulletTypeAList}, {&EBulletTypeCList}, {&EBulletTypeDList}}},
    {{{&LaserTypeAList}},
     {Halo(&EBulletTypeBList), Halo(&EBulletTypeEList), Halo(&EBulletTypeAList), Halo(&EBulletTypeCList),
      Halo(&EBulletTypeDList)},
     {{&EBulletTypeBList}, {&EBulletTypeEList}, {&EBulletTypeAList}, {&EBulletTypeCList}, {&EBulletTypeDList},
      {&MissileList}, {&MissileTargetList}}},
    {{},
     {Halo(&EBulletTypeBList), Halo(&EBulletTypeEList), Halo(&EBulletTypeAList), Halo(&EBulletTypeCList),
      Halo(&EBulletTypeDList)},
     {{&EBulletTypeBList}, {&EBulletTypeEList}, {&EBulletTypeAList}, {&EBulletTypeCList}, {&EBulletTypeDList}}},
};

// Asked for only when the condition says the objects are shown. Thorez gets the same two lists for
// either card position, while the other two heroines depend on it.
Row ArsMagnaRow(int heroine, int card) {
  if (heroine == kVeskara) {
    return card == kCorrect ? Row{{&ArsMagnaBlackList}, {&ArsMagnaMiniBlackList}} : Row{{&MagicBackGroundList}};
  }
  // An empty row for Lapis reversed is a real expectation: nothing may be walked at this point.
  // Her reverse lists come later in ExpectedOrder and do not depend on the timers.
  if (heroine == kLapis) return card == kCorrect ? Row{{&ArsMagnaMeteorList}, {&CircleEffectList}} : Row{};
  return {{&MagicBackGroundList}, {&ArsMagnaDSpiralList}};
}

class Expectation {
 public:
  // Braces choose the overload: {&MagicCircleList} makes one Ref, while nested braces make a Row.
  void Add(const Row& row) {
    for (const Ref& ref : row) Add(ref);
  }
  void Add(const Ref& ref) {
    // A null global is noted but its walk is still added, which leaves the decision to the caller.
    // The test checks AnyListMissing before it draws.
    if (*ref.list == nullptr) missing_.push_back(ref.list);
    walks_.push_back({*ref.list, ref.kind});
  }
  void Blend(ListWalk kind) { walks_.push_back({nullptr, kind}); }
  const std::vector<Walk>& Walks() const { return walks_; }
  bool AnyListMissing() const { return !missing_.empty(); }

 private:
  std::vector<Walk> walks_;
  std::vector<TaskList**> missing_;
};

// Call it after the stage has started, as it reads the list globals. For stage 1, Veskara,
// correct, objects shown, it begins far background, middle background, ArsMagnaBlackList,
// ArsMagnaMiniBlackList, MagicCircleList, PSSCircleVeskaraList, PlayerTaskList, and ends
// NearBackGroundList, BeatList.
Expectation ExpectedOrder(int stage, int heroine, int card, bool arsMagnaShown) {
  const bool reverse = card == kReverse;
  Expectation e;
  e.Add(kBackgroundRows[stage]);
  e.Add(kStageLayerRows[stage]);
  if (arsMagnaShown) e.Add(ArsMagnaRow(heroine, card));
  e.Add({&MagicCircleList});
  // Two heroines have their circle beneath the player here; Thorez's circle is added near the end,
  // over the bullet bodies.
  if (heroine == kVeskara) e.Add({&PSSCircleVeskaraList});
  if (heroine == kLapis) e.Add({&PSSCircleLapisList});
  e.Add({&PlayerTaskList});
  e.Add(kEnemyRows[stage]);
  if (heroine == kVeskara) e.Add(Trail(&PSSVeskaraList));
  if (heroine == kLapis && reverse) e.Add({&SpilitBulletList});
  if (heroine == kThorez) e.Add({&PSSThorezList});
  e.Add({{&HitEffectList}, {&PlayerShotList}, {&ItemPointList}, {&ItemArcanaList}, {&ItemArcanaPieceList},
         {&ItemManaOneList}, {&ItemManaTenList}, {&ExplosionList}});
  // The first of two additive stretches. The blend must be back to inverse source alpha before
  // DamageEffectList, and the bullets switch it again for their own glow.
  e.Blend(ListWalk::BlendOne);
  e.Add({{&ShotEffectList}, {&PhotonParticleList}, {&CrossGlareList}, {&FireEffectList}});
  e.Blend(ListWalk::BlendInvSrcAlpha);
  e.Add({&DamageEffectList});
  // Depends on heroine and card alone, not on arsMagnaShown, so it is expected under all three
  // conditions.
  if (heroine == kLapis && reverse) e.Add({&ArsMagnaSpilitList});
  const BulletRow& bullets = kBulletRows[stage];
  e.Add(bullets.before);
  e.Blend(ListWalk::BlendOne);
  e.Add(bullets.glow);
  e.Blend(ListWalk::BlendInvSrcAlpha);
  e.Add(bullets.bodies);
  if (heroine == kThorez) e.Add({&PSSCircleThorezList});
  // Stages 1 and 4 draw the near background over the bullets. Their background rows leave it out,
  // so the list is still walked once per stage.
  if (stage == 1 || stage == 4) e.Add({&NearBackGroundList});
  e.Add({&BeatList});
  return e;
}

const char* HeroineName(int heroine) {
  return heroine == kVeskara ? "Veskara" : heroine == kLapis ? "Lapis" : "Thorez";
}

class DrawOrder : public render_test::RenderDeviceTest {
 protected:
  void SetUp() override {
    RenderDeviceTest::SetUp();
    // If the base fixture skipped or failed, runner_ stays null, and TearDown uses that to tell
    // whether there is a stage to release.
    if (IsSkipped() || HasFatalFailure()) return;
    runner_ = std::make_unique<StageRunner>();
  }
  // The observer goes first so that nothing is recorded during cleanup. Stage resources are
  // released while the runner still exists, and both go before the base fixture's own teardown.
  void TearDown() override {
    SetListDrawObserver(nullptr);
    if (runner_ != nullptr) {
      ReleaseStageResources();
      runner_.reset();
    }
    RenderDeviceTest::TearDown();
  }

  // Returns a copy, since the next call clears Recorded. The observer is installed around the one
  // draw call, which keeps walks made elsewhere out of the result.
  std::vector<Walk> DrawnWalks() {
    Recorded.clear();
    SetListDrawObserver(Record);
    DrawStgScene(device_, &resources_);
    SetListDrawObserver(nullptr);
    return Recorded;
  }

  std::unique_ptr<StageRunner> runner_;
};

// Ars Magna objects show while the Ars Magna timer runs, or once the first
// boss phase timer has run out; with neither they are left out.
struct Condition {
  const char* name;
  int arsMagnaTimer;
  int bossPhaseTimer;
  bool shown;
};
// The first two rows meet one showing condition each, so either must suffice by itself. The last
// keeps the phase timer at 3600 with no Ars Magna timer, the case where nothing is shown.
constexpr Condition kConditions[] = {
    {"Ars Magna timer running", 120, 3600, true},
    {"first boss phase timer out", 0, 0, true},
    {"neither", 0, 3600, false},
};

// Covers 6 stages, 3 heroines and 2 card positions, 36 starts in all, each drawn under 3
// conditions: 108 sequences. The conditions share one start because only the two timers change
// between draws.
TEST_F(DrawOrder, EveryStageHeroineAndCardPositionWalksTheListsInTheirOrder) {
  for (int stage = 1; stage <= 6; ++stage) {
    for (int heroine : {kVeskara, kLapis, kThorez}) {
      for (int card : {kReverse, kCorrect}) {
        StageRunSpec spec;
        spec.stage = stage;
        spec.heroine = heroine;
        spec.cardPosition = card;
        runner_->Start(spec, MakeStageTable(stage, {}));
        for (const Condition& condition : kConditions) {
          const std::string name = "stage " + std::to_string(stage) + ", " + HeroineName(heroine) + ", " +
                                   (card == kCorrect ? "correct" : "reverse") + ", " + condition.name;
          ArsMagnaTimer = condition.arsMagnaTimer;
          BossPhaseTimers[0] = condition.bossPhaseTimer;
          const Expectation expected = ExpectedOrder(stage, heroine, card, condition.shown);
          // Stops the whole test before the draw: with a null list in the expectation, the
          // comparison would say nothing useful about order.
          ASSERT_FALSE(expected.AnyListMissing()) << name << ": a list of the order was not made";
          const std::vector<Walk> drawn = DrawnWalks();
          const std::vector<Walk>& want = expected.Walks();
          size_t i = 0;
          while (i < drawn.size() && i < want.size() && drawn[i] == want[i]) ++i;
          // Both ends must be reached. If 40 walks are drawn, 41 are wanted and the first 40
          // agree, i stops at 40 and the message reports the end of the draw against the 41st
          // wanted walk.
          if (i == drawn.size() && i == want.size()) continue;
          // Does not end the test, so the remaining combinations still run and a fault shared by
          // several stages is seen in full.
          ADD_FAILURE() << name << ": walk " << i << " is "
                        << (i < drawn.size() ? Describe(drawn[i]) : std::string("the end of the draw"))
                        << ", want " << (i < want.size() ? Describe(want[i]) : std::string("the end of the draw"))
                        << " (" << drawn.size() << " walks drawn, " << want.size() << " wanted)";
        }
      }
    }
  }
}

}  // namespace
