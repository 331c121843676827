// The configuration screen as drawn: the volumes right-aligned as one to
// three digits, the pad button of each action (two digits from 10, the last
// button holding the action), and the key rows relabelled by control type.
// Each digit picture is a plain colour of its own, so a pixel tells which
// digit stands where.
#include <gtest/gtest.h>

#include "app/scene.h"
#include "assets/texture_slots.h"
#include "frontend/frontend_draws.h"
#include "input/config_handlers.h"
#include "input/input_state.h"
#include "input/pad_map.h"
#include "render/render_fixture.h"
#include "save/saved_values.h"

namespace render_test {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t DigitColour(int digit) { return 0xFF000000u | static_cast<uint32_t>(20 + 20 * digit) << 16 | 0x40u; }
constexpr uint32_t kLTurnColour = 0xFF00FF00u;

class ConfigScreenDraw : public RenderDeviceTest {
 protected:
  void SetUp() override {
    RenderDeviceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    gfx::Texture* clear = SolidTexture(0x00000000u);
    for (gfx::Texture*& slot : ConfigLabelTextures.slot) slot = clear;
    for (gfx::Texture*& slot : ConfigBackgroundTextures.slot) slot = clear;
    for (int digit = 0; digit < 10; ++digit) {
      gfx::Texture* texture = SolidTexture(DigitColour(digit));
      for (int look = 1; look <= 2; ++look) ConfigDigitTextures.slot[digit * 2 + look - 1] = texture;
    }
    gfx::Texture* lTurn = SolidTexture(kLTurnColour);
    for (int look = 1; look <= 2; ++look) ConfigLabelTextures.slot[(kConfigLTurn - 1) * 2 + look - 1] = lTurn;
    ResetInputState(kSceneConfig);
    SceneCursor = kConfigExitRow;
  }
  void TearDown() override {
    for (gfx::Texture*& slot : ConfigLabelTextures.slot) slot = nullptr;
    for (gfx::Texture*& slot : ConfigBackgroundTextures.slot) slot = nullptr;
    for (gfx::Texture*& slot : ConfigDigitTextures.slot) slot = nullptr;
    RenderDeviceTest::TearDown();
  }
  gfx::Image Draw() {
    Clear(kBlack);
    DrawConfigScreen(device_, quad_);
    return Read();
  }
};

// Each digit square overlaps the next by 17 px: these columns lie under one digit place only, or under
// the later of two, which is drawn over the earlier.
constexpr int kHundredsX = 487, kTensX = 502, kUnitsX = 515;

TEST_F(ConfigScreenDraw, VolumesShowAsOneToThreeDigitsOfTheLoudnessLeft) {
  struct Row {
    int attenuation;
    int hundreds, tens, units;  // -1: no digit there
  };
  for (const Row row : {Row{0, 1, 0, 0}, Row{5, -1, 9, 5}, Row{50, -1, 5, 0}, Row{90, -1, 1, 0}, Row{95, -1, -1, 5},
                        Row{100, -1, -1, 0}}) {
    BgmVolume = row.attenuation;
    const gfx::Image image = Draw();
    const int y = 57 + 16;
    const auto expect = [&](int x, int digit, const char* place) {
      EXPECT_TRUE(Near(PixelAt(image, x, y), digit < 0 ? kBlack : DigitColour(digit), 3))
          << "attenuation " << row.attenuation << ", " << place;
    };
    expect(kHundredsX, row.hundreds, "hundreds");
    expect(kTensX, row.tens, "tens");
    expect(kUnitsX, row.units, "units");
  }
  BgmVolume = 0;
}

TEST_F(ConfigScreenDraw, EachActionShowsItsPadButtonAndTheLabelsFollowTheControlType) {
  // SHOT (code 0) on pad button 12 (entry 11), CROSS (code 2) on button 3.
  PadButtonMap.game[0] = 11;
  PadButtonMap.game[11] = 0;
  gfx::Image image = Draw();
  const int shotY = 202 + 16;
  EXPECT_TRUE(Near(PixelAt(image, 545, shotY), DigitColour(1), 3)) << "SHOT on 12: the tens digit";
  EXPECT_TRUE(Near(PixelAt(image, 575, shotY), DigitColour(2), 3)) << "and the units";
  const int crossY = 234 + 16;
  EXPECT_TRUE(Near(PixelAt(image, 545, crossY), kBlack, 3)) << "CROSS on 3: one digit";
  EXPECT_TRUE(Near(PixelAt(image, 575, crossY), DigitColour(3), 3));
  // A damaged map with the code twice: the last entry counts.
  PadButtonMap.game[14] = 2;
  image = Draw();
  EXPECT_TRUE(Near(PixelAt(image, 575, crossY), DigitColour(5), 3)) << "button 15";
  // Row 10 holds LTURN only in control type B.
  const int leftTurnY = 330 + 16;
  for (int type : {0, 1, 2}) {
    ControlType = type;
    image = Draw();
    EXPECT_EQ(Near(PixelAt(image, 300, leftTurnY), kLTurnColour, 3), type == 1) << "control type " << type;
  }
  ControlType = 0;
}

}  // namespace
}  // namespace render_test
