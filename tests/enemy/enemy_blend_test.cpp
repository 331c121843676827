// Every ordinary enemy's draw on the real (headless) device gives the
// destination blend back as it found it, on every stage and in the states
// that switch to the additive blend (charge, counter blink, letters, the
// stage-2 halo, the crystal glow, the battery's beam, the gimmick's bar).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/world.h"
#include "enemy/enemy_draw.h"
#include "enemy/enemy_types.h"
#include "math/angle_tables.h"
#include "render/render_fixture.h"
#include "stage/stage_state.h"

namespace {
namespace gfx = platform::gfx;

int g_additive = 0;
void CountAdditive(const EnemyQuadDraw& draw) { g_additive += draw.additive ? 1 : 0; }

class EnemyBlend : public render_test::RenderDeviceTest {
 protected:
  void SetUp() override {
    RenderDeviceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    BuildAngleTables();
    ASSERT_TRUE(CreateTaskLists(kWorldTaskLists, kWorldTaskListCount));
    ClockStep = 1;
    Paused = 0;
    SetEnemyDrawObserver(&CountAdditive);
  }
  void TearDown() override {
    SetEnemyDrawObserver(nullptr);
    DeleteTaskLists(kWorldTaskLists, kWorldTaskListCount);
    RenderDeviceTest::TearDown();
  }
};

Enemy Record(int type, bool charged) {
  Enemy e;
  e.Reset();
  e.type = static_cast<int8_t>(type);
  e.size = 0.7f;
  e.startX = 320;
  e.startY = 200;
  e.durability = 10;
  e.colour = static_cast<int32_t>(0xFFFFFFFFu);
  e.normalFarDefence = 1000;  // the stage-2 dragon's halo
  for (EnemyPhase& ph : e.phases) {
    ph.moveKind[0] = 2;
    ph.moveKind[1] = 2;
    ph.charge = charged ? 1 : 0;
  }
  e.slots[0][9].fireFrame = 130;  // the battery's beam shows from phase frame 100 on
  return e;
}

EnemyTask* Make(int cls, Enemy* record) {
  switch (cls) {
    case 0: return new EnemyTypeA(record);
    case 1: return new EnemyTypeB(record);
    case 2: return new EnemyTypeC(record);
    case 3: return new EnemyTypeD(record);
    case 4: return new EnemyTypeE(record);
    default: return new EnemyTypeF(record);
  }
}

TEST_F(EnemyBlend, EveryDrawLeavesTheBlendAsItFoundIt) {
  int additiveDraws = 0;
  for (int stage = 1; stage <= 6; ++stage) {
    StageNumber = stage;
    for (int cls = 0; cls < 6; ++cls) {
      for (const bool charged : {false, true}) {
        Enemy record = Record(cls, charged);
        EnemyTask* enemy = Make(cls, &record);
        ASSERT_NE(enemy, nullptr);
        enemy->Update();
        if (charged) {
          enemy->phase = 6;  // the counter blink too
          enemy->killed = 1;
          enemy->CheckPhaseChange();
          enemy->phase = 6;
        }
        // The battery's counter needs 120 draws to reach its beam; the others switch from the first draw.
        const int frames = stage == 5 && cls == 2 ? 125 : 8;
        for (const uint32_t entry : {gfx::BlendInvSrcAlpha, gfx::BlendOne}) {
          device_->BeginScene();
          for (int frame = 0; frame < frames; ++frame) {
            device_->SetRenderState(gfx::RenderState::DestBlend, entry);
            enemy->phaseFrame = frame;
            g_additive = 0;
            enemy->Draw(device_, quad_);
            additiveDraws += g_additive;
            ASSERT_EQ(device_->GetRenderState(gfx::RenderState::DestBlend), entry)
                << "stage " << stage << " class " << cls << (charged ? " charged" : "") << " frame " << frame;
          }
          device_->EndScene();
        }
        delete enemy;
      }
    }
  }
  EXPECT_GT(additiveDraws, 0) << "the draws did switch to the additive blend";
}
}  // namespace
