// Placeholder until the ranking exists: the default rows stand in for the
// file, a run ranks when it beats the last row, and leaving the screens only
// changes the scene.
#include "records/ranking.h"

#include "app/scene.h"
#include "app/transition.h"
#include "player/player_record.h"
#include "save/environment_file.h"
#include "stage/stage_setup.h"

Ranking RankingTable;

Ranking::Ranking() {
  for (int k = 0; k < kRankingRows; ++k) {
    rows[k].scoreLow = 10000000 - 500000 * k;
    rows[k].beat = 100 - 5 * k;
  }
}

int Ranking::Insert() {
  RankingEntry& last = rows[kRankingRows - 1];
  const PlayerScore& score = ThePlayer.score;
  const bool ranks = static_cast<uint32_t>(score.high) > static_cast<uint32_t>(last.scoreHigh) ||
                     (score.high == last.scoreHigh &&
                      static_cast<uint32_t>(score.low) > static_cast<uint32_t>(last.scoreLow));
  if (!ranks) return 0;
  last.scoreHigh = score.high;
  last.scoreLow = score.low;
  last.name[0] = last.name[1] = last.name[2] = 'A';
  enteredRow = kRankingRows - 1;
  return 1;
}

void Ranking::ChangePage(int step) {
  pageDifficulty = (pageDifficulty + step + 4) % 4;
  ReadRankingTable(pageMode, pageCharacter, rows, pageDifficulty);
}

void Ranking::ConfirmNameEntry() {
  if (SceneId == kSceneRankingView) {
    if (EffectLevel == 3) {
      ChangeScene(kSceneTitleMenu, 0, 1);
    } else {
      TransitionTo(kSceneRankingView, kSceneTitleMenu, 0, 1, 0);
    }
    return;
  }
  enteredRow = kRankingRows;
  ChangeScene(RankingReturnScene, 0, 1);
  if (RankingReturnScene == kSceneStagePlay) SetupStage();
}

int ReadRankingTable(int /*mode*/, int /*character*/, RankingEntry* /*rows*/, int /*difficulty*/) { return 0; }
