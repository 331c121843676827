// Changes made to the stage enemy table behind play's back, for the tests
// that the state hash sees them: in a record an enemy in play runs on, in a
// record of the timeline not yet spawned, and in the first boss's template
// before the boss comes. Each is one write, made as a stray pointer would
// make it (no look-up that play would make); false when there was nothing to
// change.
#pragma once

struct TablePlant {
  const char* what;
  bool seenAtOnce;  // in a record play is using: the next hash sees it
  bool (*apply)();
};

bool PlantInARecordInPlay();
bool PlantInARecordAhead();
bool PlantInTheBossTemplate();

inline constexpr TablePlant kTablePlants[] = {
    {"a record an enemy in play runs on", true, &PlantInARecordInPlay},
    {"a timeline record not yet spawned", false, &PlantInARecordAhead},
    {"the first boss's template", false, &PlantInTheBossTemplate},
};
