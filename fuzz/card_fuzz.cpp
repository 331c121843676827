// The card file "./system/MinorArcanaData.bin" and AddArcanaPoints: the input
// is the file (its first 896 bytes; a shorter one fills only whole records),
// then pairs of int32 (points, card) that are added in stage play one after
// the other. Whatever the file held, what is read is in range, no sum
// overflows, a card completes exactly when its points reach 512, and the card
// items stop at their pools.
#include <algorithm>
#include <cstring>

#include "app/scene.h"
#include "app/world.h"
#include "fuzz/fuzz_support.h"
#include "player/hero_parameters.h"
#include "records/minor_arcana.h"
#include "save/file_io.h"
#include "stage/stage_state.h"
#include "stage/task_lists.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterScratchFolder(argc, argv);
  SetDefaultHeroParameters();
  if (!CreateWorld()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t fileBytes = std::min<size_t>(size, kArcanaFileBytes);
  fuzz::WriteInput("./system/MinorArcanaData.bin", data, fileBytes);
  for (int i = 0; i < kArcanaCards; ++i) MinorArcanaTable.records[i] = MinorArcanaRecord{i, 0, 0, 0};
  MinorArcanaTable.notices.Clear();
  ContinuesAllowed = 5;
  FUZZ_CHECK(LoadMinorArcanaData() == 2);
  // What is read is brought into range: points 0..512, complete exactly at 512.
  for (size_t i = 0; i < kArcanaCards; ++i) {
    if ((i + 1) * kArcanaRecordBytes > fileBytes) break;
    const MinorArcanaRecord& r = MinorArcanaTable.records[i];
    FUZZ_CHECK(r.points >= 0 && r.points <= kArcanaCardPoints);
    FUZZ_CHECK(r.completed == (r.points == kArcanaCardPoints ? 1 : 0));
    FUZZ_CHECK(r.viewed == 0 || r.viewed == 1);
    if (ReadI32Le(data + i * kArcanaRecordBytes + 8) == 0) {
      FUZZ_CHECK(r.points == std::clamp(ReadI32Le(data + i * kArcanaRecordBytes + 4), 0, kArcanaCardPoints));
    }
  }

  SceneId = kSceneStagePlay;
  for (size_t at = kArcanaFileBytes; at + 8 <= size; at += 8) {
    const int points = ReadI32Le(data + at);
    const int card = ReadI32Le(data + at + 4) % (kArcanaCards + 2);  // a few outside 0..55 too
    const bool known = card >= 0 && card < kArcanaCards;
    const MinorArcanaRecord before = known ? MinorArcanaTable.records[card] : MinorArcanaRecord{};
    const int notices = MinorArcanaTable.notices.Size();
    AddArcanaPoints(points, card);
    if (!known || before.completed != 0) {
      FUZZ_CHECK(MinorArcanaTable.notices.Size() == notices);
      if (known) FUZZ_CHECK(std::memcmp(&before, &MinorArcanaTable.records[card], sizeof before) == 0);
      continue;
    }
    const MinorArcanaRecord& after = MinorArcanaTable.records[card];
    const int64_t sum = static_cast<int64_t>(before.points) + points;
    FUZZ_CHECK(MinorArcanaTable.notices.Size() == notices + 1);
    if (sum >= kArcanaCardPoints) {
      FUZZ_CHECK(after.completed == 1 && after.points == kArcanaCardPoints);
    } else {
      FUZZ_CHECK(after.completed == 0 && after.points == std::max<int64_t>(sum, INT32_MIN));
    }
  }
  ClearTaskList(ItemArcanaList);
  ClearTaskList(ItemArcanaPieceList);
  return 0;
}
