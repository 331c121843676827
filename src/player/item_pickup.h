// The heroine's item pickup: an item whose quad reaches her hit box is
// collected, one within 32 px of it starts homing in; with no control held at
// all every point and mana item on the field homes in.
#pragma once

class PlayerDate;
class TaskList;

// What the caller passes for each item list.
enum ItemKind : int {
  kItemPoint = 0,
  kItemManaOne = 1,
  kItemManaTen = 2,
  kItemArcana = 4,
  kItemArcanaPiece = 5,
};

// How far beyond the hit box an item starts homing in, px.
constexpr float kItemAttractReach = 32.0f;

// Sets the homing flag of every item of `items`.
void AttractItems(TaskList* items);

// Collects (deletes) or draws in the items of one list, in chain order: a
// point item adds its value (truncated) to pointTotal, a mana item its value
// to arsGauge (at most 100), an Arcana item only its sound.
void PickUpItems(PlayerDate& player, TaskList* items, int kind);
