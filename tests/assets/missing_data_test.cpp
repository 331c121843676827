// A game folder without the picture packs: the front end's sets load nothing,
// every slot stays null, and the game runs on.
#include <gtest/gtest.h>

#include "assets/texture_slots.h"
#include "pack_recorder.h"
#include "support/headless_game.h"

namespace {

TEST(MissingPictures, TheGameStartsAndRunsWithEverySlotNull) {
  HeadlessOptions options;
  options.withData = false;
  HeadlessGame game(options);
  PackRecorder pack([](const PackRequest&) { return std::nullopt; });
  ASSERT_TRUE(game.Start()) << "exit code " << game.ExitCode();
  game.RunFrames(120);
  EXPECT_TRUE(game.Running());
  EXPECT_GT(pack.CountByFolder()["other"], 100) << "the front-end set was not asked for";
  for (TextureSlot slot : {TitleBackgroundTextures[0], TitleMenuTextures.Tile(1, 1), StandTextures.Tile(1, 1),
                           PopupWindowTextures[0], ConfigDigitTextures.Tile(1, 1)}) {
    EXPECT_EQ(slot, nullptr);
  }
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
