// The boss objects as the overlays read them: the stage's boss list and, of a
// boss object, its form, its durability at construction and now, and its
// defeat countdown. Every boss class carries these under the same names; this
// is the one place that knows how to reach them.
#pragma once

class Task;
class TaskList;

struct BossView {
  int phase = 0;            // bossPhase
  int startDurability = 0;  // the record's durability at construction
  float durability = 0.0f;  // the record's durability now (0 without a record)
  int defeatCountdown = 0;
};

// The boss list of `stage`: BossList, SecondBossList .. SixthBossList for
// stages 1 to 6; null for any other number.
TaskList* BossListOfStage(int stage);

// The fields of `boss`, an object of one of the boss lists.
BossView ViewOfBoss(const Task* boss);

// The first object of `list` in chain order; false for a missing or empty list.
bool FirstBoss(const TaskList* list, BossView& out);
