// The data set's stage enemy files: valid for the loaders, in spawn order
// with the templates last, in game units, timed around each stage's
// timeline, and together using every enemy class, motion, target mode,
// spread and bullet behaviour on every stage.
#include "lume-data/enemy_data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "enemy/enemy_file_record.h"
#include "enemy/stage_enemy_file.h"
#include "save/file_io.h"
#include "stage/stage_setup.h"
#include "support/game_folder.h"

namespace {
struct Use {
  std::set<int> types, moveKinds, targetModes, conditions, spreadKinds, bulletClasses, splitModes, formations;
  bool burst = false, volley = false, rotation = false, reverse = false, classChange = false, sameClassChange = false;
  bool gravity = false, wrap = false, bounce = false, spin = false, children = false, chain = false;
  bool charge = false, counter = false, stop = false, roundTrip = false, speedLimit = false, bulletHoming = false;
};

Use Survey(const std::vector<Enemy>& records, int enemies) {
  Use use;
  for (int i = 0; i < enemies; ++i) {
    const Enemy& e = records[i];
    use.types.insert(e.type);
    for (int p = 0; p < kEnemyPhases; ++p) {
      const EnemyPhase& ph = e.phases[p];
      if (ph.enabled == 0) continue;
      use.moveKinds.insert(ph.moveKind[0]);
      use.moveKinds.insert(ph.moveKind[1]);
      use.targetModes.insert(ph.targetMode);
      use.conditions.insert(ph.changeCondition);
      use.charge |= ph.charge != 0;
      use.counter |= p == 6;
      use.stop |= ph.stopDistance > 0.1f;
      use.roundTrip |= ph.roundTrip > 0;
      use.speedLimit |= ph.speedLimit != 0;
      if (ph.childDelay != 0 && ph.childCount != 0) {
        use.children = true;
        use.formations.insert(ph.childFormation);
        use.chain |= ph.childChain != 0;
      }
      for (int k = 0; k < kBulletSlots; k += 2) {
        const BulletSlot& s = e.slots[p][k];
        if (s.shotsLeft <= 0) continue;
        use.spreadKinds.insert(s.spreadKind);
        use.bulletClasses.insert(s.bulletClass);
        if (s.splitMode != 0) use.splitModes.insert(s.splitMode);
        use.burst |= s.burst != 0 && s.burstCount > 0;
        use.volley |= s.volleyInterval > 0;
        use.rotation |= s.volleyRotation != 0;
        use.reverse |= s.reverseLimit != 0;
        use.gravity |= s.gravity != 0;
        use.wrap |= s.wrapCount > 0;
        use.bounce |= s.bounceCount > 0;
        use.spin |= s.spin != 0;
        use.bulletHoming |= s.targetMode == 3;
        if (s.changes != 0) {
          const BulletSlot& next = e.slots[p][k + 1];
          (next.bulletClass == s.bulletClass ? use.sameClassChange : use.classChange) = true;
        }
      }
    }
  }
  return use;
}

std::string Where(int stage, int difficulty) { return StageEnemyFileName(stage, difficulty); }

TEST(StageEnemyData, FilesAreValidForTheLoaders) {
  for (int stage = 1; stage <= 6; ++stage) {
    for (int difficulty = 1; difficulty <= 4; ++difficulty) {
      const std::vector<uint8_t> image = MakeStageEnemyFile(stage, difficulty);
      const int templates = StageTemplateCount(stage);
      std::string error;
      ASSERT_GE(image.size(), 4u);
      EXPECT_TRUE(CheckStageEnemyCount(image.size(), ReadI32Le(image.data()), templates, error))
          << Where(stage, difficulty) << ": " << error;
      EXPECT_EQ(image.size(), 4 + static_cast<size_t>(ReadI32Le(image.data())) * kEnemyFileRecordSize);
      const std::vector<Enemy> records = MakeStageEnemyRecords(stage, difficulty);
      const int enemies = static_cast<int>(records.size()) - templates;
      EXPECT_GE(enemies, 15) << Where(stage, difficulty);
      // Small files: a few dozen records.
      EXPECT_LE(records.size(), 90u) << Where(stage, difficulty);
      for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_TRUE(CheckStageEnemyRecord(records[i], templates, error))
            << Where(stage, difficulty) << " record " << i << ": " << error;
        // Game units, not the editor's defaults.
        EXPECT_LT(records[i].size, 5.0f) << Where(stage, difficulty) << " record " << i;
        EXPECT_NE(records[i].colour, 0) << Where(stage, difficulty) << " record " << i;
        for (const auto& phase : records[i].slots) {
          for (const BulletSlot& s : phase) {
            if (s.shotsLeft <= 0) continue;
            EXPECT_GT(s.bulletSize, 0.1f);
            EXPECT_LT(s.bulletSize, 5.0f);
            EXPECT_NE(static_cast<uint32_t>(s.colour) >> 24, 0u);
          }
        }
      }
      for (int i = 1; i < enemies; ++i) {
        EXPECT_LE(records[i - 1].spawnFrame, records[i].spawnFrame) << Where(stage, difficulty) << " record " << i;
      }
    }
  }
}

TEST(StageEnemyData, WavesFitTheStageTimelines) {
  struct Timeline {
    int handOver;  // the boss hand-over begins
    int skipFrom, skipTo;  // frames the stage clock jumps over, or the knights' end on stage 6
  };
  const Timeline timelines[6] = {{10701, 0, 0},     {10451, 0, 0},     {11701, 0, 0},
                                 {12601, 6600, 6900}, {12701, 0, 0}, {20001, 4368, 7900}};
  for (int stage = 1; stage <= 6; ++stage) {
    const Timeline& t = timelines[stage - 1];
    const int templates = StageTemplateCount(stage);
    for (int difficulty = 1; difficulty <= 4; ++difficulty) {
      const std::vector<Enemy> records = MakeStageEnemyRecords(stage, difficulty);
      const int n = static_cast<int>(records.size());
      const Enemy* tmpl = &records[n - templates];
      for (int i = 0; i < n - templates; ++i) {
        const int f = records[i].spawnFrame;
        EXPECT_GT(f, 0) << Where(stage, difficulty) << " record " << i;
        // Stage 3's last anchor carrier comes in the boss battle, whose boss keeps its chain bullets in play.
        if (stage == 3 && f > t.handOver) {
          EXPECT_EQ(records[i].phases[1].childTemplate, 9) << Where(stage, difficulty) << " record " << i;
          EXPECT_EQ(tmpl[9].type, 8) << "its children are kind-1 anchors";
          EXPECT_EQ(records[i].slots[1][0].bulletClass, 4) << "it fires chain bullets";
          EXPECT_LT(f, t.handOver + 600) << "early in the battle";
          continue;
        }
        EXPECT_LT(f, t.handOver - 300) << Where(stage, difficulty) << " record " << i;
        EXPECT_FALSE(f >= t.skipFrom && f < t.skipTo) << Where(stage, difficulty) << " record " << i << " at " << f;
        if (stage == 6 && records[i].type == 5) {
          EXPECT_LT(f, 4100) << "knights die at 4350";
        }
      }
      // The boss comes about when the hand-over starts looking for it (which
      // waits for it), and no earlier than a start at the boss begins.
      if (stage <= 5) {
        EXPECT_LT(tmpl[5].spawnFrame, t.handOver + 600) << Where(stage, difficulty);
        EXPECT_GT(tmpl[5].spawnFrame, t.handOver - 300) << Where(stage, difficulty);
        EXPECT_GE(tmpl[5].spawnFrame, kBossStartFrames[stage - 1]) << Where(stage, difficulty);
      }
      if (stage == 4) {
        EXPECT_GT(tmpl[13].spawnFrame, 6900);
        EXPECT_LT(tmpl[13].spawnFrame, 8900);  // the mirror leaves at 8900
        EXPECT_EQ(tmpl[6].spawnFrame, tmpl[5].spawnFrame);
      }
      // Bosses have the durability of a boss; the small stage-6 copy does not
      // matter, nor stage 4's twin, whose damage its main body takes.
      for (int k : {5, 6, 7}) {
        const bool none = (stage == 6 || stage == 4) && k == 6;
        EXPECT_GE(tmpl[k].durability, none ? 0 : 10000) << stage << " " << k;
      }
    }
  }
}

TEST(StageEnemyData, EveryStageUsesEveryKind) {
  // The classes the spawner makes from types 0..5 on each stage.
  const std::set<int> types[6] = {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4},
                                  {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}};
  for (int stage = 1; stage <= 6; ++stage) {
    for (int difficulty = 1; difficulty <= 4; ++difficulty) {
      const std::vector<Enemy> records = MakeStageEnemyRecords(stage, difficulty);
      const Use use = Survey(records, static_cast<int>(records.size()) - StageTemplateCount(stage));
      const std::string where = Where(stage, difficulty);
      EXPECT_EQ(use.types, types[stage - 1]) << where;
      EXPECT_EQ(use.moveKinds, (std::set<int>{0, 1, 2, 3})) << where;
      EXPECT_EQ(use.targetModes, (std::set<int>{0, 1, 2, 3})) << where;
      EXPECT_EQ(use.conditions, (std::set<int>{0, 1, 2, 3})) << where;
      EXPECT_EQ(use.spreadKinds, (std::set<int>{0, 1, 2, 3, 4, 5})) << where;
      EXPECT_EQ(use.bulletClasses, (std::set<int>{0, 1, 2, 3, 4})) << where;
      EXPECT_EQ(use.splitModes, (std::set<int>{1, 2})) << where;
      EXPECT_TRUE(use.burst && use.volley && use.rotation && use.reverse) << where;
      EXPECT_TRUE(use.classChange && use.sameClassChange) << where;
      EXPECT_TRUE(use.gravity && use.wrap && use.bounce && use.spin && use.bulletHoming) << where;
      EXPECT_TRUE(use.children && use.chain) << where;
      EXPECT_TRUE(use.charge && use.counter && use.stop && use.roundTrip && use.speedLimit) << where;
    }
  }
}

TEST(StageEnemyData, TemplatesAtTheirPlaces) {
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    auto templates = [difficulty](int stage) {
      std::vector<Enemy> r = MakeStageEnemyRecords(stage, difficulty);
      return std::vector<Enemy>(r.end() - StageTemplateCount(stage), r.end());
    };
    // Stage 2: jewels at 3, 4 and 8 (the kind-2 one with a beam in slot 0 of its phase 1).
    const auto t2 = templates(2);
    for (int k : {3, 4, 8}) EXPECT_EQ(t2[k].type, 6) << k;
    EXPECT_NE(t2[8].slots[1][0].roundTrip, 0);
    EXPECT_EQ(t2[3].phases[1].childTemplate, 2);
    // Stage 5: the boss's form 0 launches bits from template 2 in its volley phase; the water is the last record.
    const auto t5 = templates(5);
    EXPECT_EQ(t5[5].phases[3].childTemplate, 2);
    for (int k = 5; k <= 8; ++k) EXPECT_EQ(t5[k].type, 8) << k << ": the boss's forms";
    EXPECT_GT(t5[19].durability, 10000.0f);
    // One stage-5 template is a centipede (type 4): the one the centipede carriers let out.
    for (int k = 0; k < StageTemplateCount(5); ++k) EXPECT_EQ(t5[k].type == 4, k == 16) << k;
    const std::vector<Enemy> r5 = MakeStageEnemyRecords(5, difficulty);
    for (size_t i = 0; i + StageTemplateCount(5) < r5.size(); ++i) {
      for (const EnemyPhase& ph : r5[i].phases) {
        if (ph.childDelay == 0 || ph.childCount == 0) continue;
        EXPECT_EQ(ph.childTemplate == 16, r5[i].type == 1 && ph.childCount == 1) << "record " << i;
      }
    }
    // Stage 6: the final boss's forms at 7, 8, 10 and 11.
    const auto t6 = templates(6);
    for (int k : {7, 8, 10, 11}) EXPECT_GE(t6[k].durability, 10000.0f) << k;
    for (int stage = 1; stage <= 6; ++stage) {
      for (const Enemy& e : templates(stage)) EXPECT_EQ(e.inUse, 0) << stage;
    }
  }
}

TEST(StageEnemyData, PackFilesAndOneDiskCopy) {
  for (const bool folderForm : {false, true}) {
    DataSetBuilder builder;
    std::string error;
    ASSERT_TRUE(AddEnemyData(builder, error, folderForm)) << error;
    std::set<std::string> names;
    for (const auto& entry : builder.PackEntries()) {
      EXPECT_EQ(entry.root, "data");
      EXPECT_EQ(entry.folder, "enemydata");
      names.insert(entry.name);
    }
    EXPECT_EQ(names.size(), 24u);
    EXPECT_TRUE(names.count("stage6_king.txt") == 1);
    EXPECT_EQ(builder.DiskEntries().size(), folderForm ? 0u : 24u);
    for (const auto& entry : builder.DiskEntries()) EXPECT_EQ(entry.path.rfind("data/enemydata/stage", 0), 0u);
  }
  // The build's game folder holds the disk copy the disk loader reads.
  std::vector<uint8_t> onDisk;
  ASSERT_TRUE(ReadWholeFile(BuiltGameFolder() + "/data/enemydata/stage4_queen.txt", onDisk, 64u << 20));
  EXPECT_EQ(onDisk, MakeStageEnemyFile(4, 3));
}
}  // namespace
