// The marks every boss class shows by one rule: the CHARGE and COUNTER
// letters (of the rocket punch too) grow 25 px a frame to frame 5, stand at
// 128 px from frame 6 with red, green and blue falling by 4 a frame to frame
// 64 and are gone after it, all the while on the point the class shows them
// at; the counter phase blinks red 10 frames lit and 10 dark; a charge runs
// the aura's 8 pictures 5 frames each. The draws run on a headless device
// (the final boss draws nothing without one); letters and aura pictures are
// told apart by their textures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/texture_slots.h"
#include "boss/boss_fixture.h"
#include "boss/fifth_boss.h"
#include "boss/fourth_boss.h"
#include "boss/rocket_punch.h"
#include "boss/second_boss.h"
#include "boss/sixth_boss.h"
#include "enemy/enemy_draw.h"
#include "lume-data/fourth_boss_data.h"
#include "lume-data/sixth_boss_data.h"
#include "platform/gfx.h"
#include "platform/window.h"
#include "render/frame_draw.h"
#include "render/render_device.h"
#include "save/environment_file.h"
#include "support/game_folder.h"

namespace {
namespace gfx = platform::gfx;
using boss_test::BossWorld;
using boss_test::StillRecord;

std::vector<EnemyQuadDraw> g_quads;
void KeepQuad(const EnemyQuadDraw& draw) { g_quads.push_back(draw); }

// One object of a boss class standing in a world of its stage: its drawn-state step and draw as one frame,
// its enemy task (none for the punch), the point its letters stand on.
struct Subject {
  std::string name;
  std::function<void()> frame;
  EnemyTask* task = nullptr;
  QuadPoint letterAt{};
};

class BossMarks : public BossWorld {
 protected:
  void SetUp() override {
    BossWorld::SetUp();
    folder_ = std::make_unique<TempGameFolder>();
    Windowed = 1;
    VSync = 0;
    platform::RequestHeadlessDrivers("offscreen", "dummy");
    ASSERT_TRUE(platform::InitVideo());
    ASSERT_TRUE(platform::CreateGameWindow("boss marks", 640, 480, true));
    if (CreateRenderDevice(&context_) < 0) GTEST_SKIP() << "no drawing device here: " << gfx::LastDeviceError();
    ASSERT_EQ(CreateRenderBuffers(&context_, &resources_), 0);
    ApplyStandardRenderStates(context_.device);
    for (TextureSlot* slot : MarkedSlots()) {
      ASSERT_EQ(context_.device->CreateTexture(2, 2, 1, gfx::UsageNone, gfx::Format::A8R8G8B8, gfx::Pool::Managed,
                                               slot),
                gfx::Result::Ok);
    }
    SetEnemyDrawObserver(&KeepQuad);
  }
  void TearDown() override {
    SetEnemyDrawObserver(nullptr);
    for (TextureSlot* slot : MarkedSlots()) {
      if (*slot != nullptr) (*slot)->Release();
      *slot = nullptr;
    }
    ReleaseRenderBuffers(&resources_);
    ReleaseRenderDevice(&context_);
    platform::DestroyGameWindow();
    folder_.reset();
    BossWorld::TearDown();
  }

  // The letters' and the aura's pictures, made on the device so each draw names its own.
  static std::vector<TextureSlot*> MarkedSlots() {
    std::vector<TextureSlot*> slots = {&ChargeLetterTexture, &CounterLetterTexture};
    for (TextureSlot& slot : ChargeAuraTextures.slot) slots.push_back(&slot);
    return slots;
  }

  enum Class { kFirst, kSecond, kFourth, kFifth, kFinal, kPunch };
  Subject Make(Class which);

  gfx::Device* Device() { return context_.device; }
  gfx::VertexBuffer* QuadBuffer() { return resources_.quadBuffer; }

  // From both letters just started: 66 frames of `frame` (the class's drawn-state step and draw), each letter
  // checked against the rule on each frame.
  template <typename Frame>
  void ExpectTheRule(const std::string& name, Frame frame, QuadPoint at) {
    for (int n = 1; n <= 66; ++n) {
      g_quads.clear();
      frame();
      for (const TextureSlot letter : {ChargeLetterTexture, CounterLetterTexture}) {
        const std::string which = name + (letter == ChargeLetterTexture ? ", CHARGE" : ", COUNTER") +
                                  " letter, frame " + std::to_string(n);
        std::vector<EnemyQuadDraw> drawn;
        for (const EnemyQuadDraw& q : g_quads) {
          if (q.texture == letter) drawn.push_back(q);
        }
        if (n > 64) {
          EXPECT_TRUE(drawn.empty()) << which << ": gone";
          continue;
        }
        ASSERT_EQ(drawn.size(), 1u) << which;
        const QuadPoint* c = drawn[0].corners;
        const float half = n <= 5 ? 25.0f * static_cast<float>(n) : 128.0f;
        EXPECT_FLOAT_EQ(c[0].x, at.x - half) << which;
        EXPECT_FLOAT_EQ(c[2].x, at.x + half) << which;
        EXPECT_FLOAT_EQ(c[0].y, at.y - half) << which;
        EXPECT_FLOAT_EQ(c[2].y, at.y + half) << which;
        EXPECT_EQ(drawn[0].colour, n <= 5 ? 0xFFFFFFFFu : 0xFFFFFFFFu - static_cast<uint32_t>(n - 5) * 0x00040404u)
            << which;
        EXPECT_TRUE(drawn[0].additive) << which;
      }
    }
  }

  std::unique_ptr<TempGameFolder> folder_;
  RenderContext context_;
  RenderResources resources_;
};

// A task's letters' clocks at 0, as a charge start and a counter leave them, in a charge phase.
void StartLetters(EnemyTask& task) {
  task.chargeFlash = 0;
  task.counterFlash = 0;
  task.chargeActive = 0;
  task.CurrentPhase().charge = 1;
}

// Over and held, as long after a charge and a counter.
void LettersOver(EnemyTask& task) {
  task.chargeFlash = 65;
  task.counterFlash = 65;
}

template <typename T>
Subject Drawn(std::string name, T* object, gfx::Device* device, gfx::VertexBuffer* quadBuffer) {
  object->UpdatePosition();
  const QuadPoint at{object->hitCentre.x, object->hitCentre.y - object->hitHalfHeight};
  return {std::move(name),
          [=] {
            object->StepDrawState();
            object->Draw(device, quadBuffer);
          },
          object, at};
}

Subject BossMarks::Make(Class which) {
  Restart();
  switch (which) {
    case kFirst: {
      UseStageOneForms(2);
      Boss* boss = MakeBoss(5, 0, 320.0f, 200.0f);
      Subject subject = Drawn("first boss", boss, Device(), QuadBuffer());
      subject.letterAt = {boss->hitCentre.x, boss->hitCentre.y - 64.0f};
      return subject;
    }
    case kSecond: {
      StageNumber = 2;
      SetTemplates({});
      Enemy* record = Keep(StillRecord(7, 300.0f, 150.0f));
      record->durability = 5000.0f;
      return Drawn("second boss", new SecondBoss(record, 1), Device(), QuadBuffer());
    }
    case kFourth: {
      StageNumber = 4;
      std::vector<Enemy> templates(20, StillRecord());
      templates[5] = FourthBossTemplate(5, 2, 12900);
      SetTemplates(templates);
      Enemy* record = Template(5);
      record->startX = 200.0f;
      record->startY = 150.0f;
      return Drawn("fourth boss", new FourthBoss(record, 0, kFourthBossMain, 0), Device(), QuadBuffer());
    }
    case kFifth:
    case kFinal: {
      EnemyTask* task = nullptr;
      if (which == kFifth) {
        StageNumber = 5;
        SetTemplates({});
        Enemy e = StillRecord(8, 320.0f, 200.0f);
        e.durability = 5000.0f;
        for (EnemyPhase& ph : e.phases) ph.enabled = 1;
        task = new FifthBoss(Keep(e), 1);
      } else {
        StageNumber = 6;
        std::vector<Enemy> templates(20, StillRecord());
        templates[7] = SixthBossForm(0, 2);
        SetTemplates(templates);
        Enemy* record = Template(7);
        record->startX = 400.0f;
        record->startY = 240.0f;
        task = new SixthBoss(record, 0);
      }
      task->UpdatePosition();
      RenderResources* resources = &resources_;
      gfx::Device* device = Device();
      const auto frame = [=] {
        if (which == kFifth) {
          static_cast<FifthBoss*>(task)->StepDrawState();
          static_cast<FifthBoss*>(task)->DrawTrail(device, resources);
        } else {
          static_cast<SixthBoss*>(task)->StepDrawState();
          static_cast<SixthBoss*>(task)->DrawTrail(device, resources);
        }
      };
      return {which == kFifth ? "fifth boss" : "final boss", frame, task,
              QuadPoint{task->hitCentre.x, task->hitCentre.y - task->hitHalfHeight}};
    }
    case kPunch: {
      StageNumber = 2;
      SetTemplates({});
      BulletSlot fist;
      fist.speed = 1.0f;
      fist.targetMode = 1;
      fist.moveKind[0] = 1;
      fist.moveKind[1] = 2;
      fist.bulletSize = 1.0f;
      auto* punch = new RocketPunch(fist, BulletSlot{}, 0.0f);
      punch->x = 300.0f;
      punch->y = 200.0f;
      punch->charged = 1;
      punch->chargeFlash = 0;
      punch->counterFlash = 0;
      gfx::Device* device = Device();
      gfx::VertexBuffer* quadBuffer = QuadBuffer();
      return {"rocket punch",
              [=] {
                punch->StepDrawState();
                punch->Draw(device, quadBuffer);
              },
              nullptr, QuadPoint{300.0f, 200.0f - 20.0f}};
    }
  }
  return {};
}

TEST_F(BossMarks, EveryBossClassShowsThemByOneRule) {
  for (Class which : {kFirst, kSecond, kFourth, kFifth, kFinal, kPunch}) {
    Subject subject = Make(which);
    if (subject.task != nullptr) StartLetters(*subject.task);
    ExpectTheRule(subject.name, subject.frame, subject.letterAt);
  }
}

TEST_F(BossMarks, EveryBossClassBlinksRedTenFramesLitTenDarkInItsCounterPhase) {
  for (Class which : {kFirst, kSecond, kFourth, kFifth, kFinal}) {
    Subject subject = Make(which);
    EnemyTask& task = *subject.task;
    LettersOver(task);
    task.phase = 6;
    task.counterBlink = 0;
    // The first boss blinks in its stun only while it is still thrown back.
    if (which == kFirst) static_cast<Boss&>(task).action = Boss::kRushing;
    std::string lit;
    for (int n = 0; n < 40; ++n) {
      g_quads.clear();
      subject.frame();
      bool red = false;
      for (const EnemyQuadDraw& q : g_quads) red = red || (q.colour == 0xFFFF0000u && q.additive);
      lit += red ? '#' : '.';
    }
    EXPECT_EQ(lit, "##########..........##########..........") << subject.name;
  }
}

TEST_F(BossMarks, EveryBossClassRunsTheAurasEightPicturesFiveFramesEachWhileItCharges) {
  for (Class which : {kFirst, kFourth, kFifth, kFinal}) {
    Subject subject = Make(which);
    EnemyTask& task = *subject.task;
    LettersOver(task);
    task.CurrentPhase().charge = 1;
    task.drawFrame = 0;
    for (int n = 0; n < 85; ++n) {
      g_quads.clear();
      subject.frame();
      std::vector<int> shown;
      for (const EnemyQuadDraw& q : g_quads) {
        for (int i = 0; i < 8; ++i) {
          if (q.texture == ChargeAuraTextures[i]) shown.push_back(i);
        }
      }
      EXPECT_EQ(shown, std::vector<int>{(n % 40) / 5}) << subject.name << ", frame " << n;
    }
  }
}

}  // namespace
