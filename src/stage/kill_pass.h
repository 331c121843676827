// Placeholder until enemy kills, drops and bullet cancelling exist: a killed
// enemy (durability 0 or below) counts toward the open kill wait and leaves
// play, without explosion, items, return fire or bullet clearing; a bullet
// turned into an item becomes a bare point item at its place.
#pragma once

class TaskList;

// Every enemy task of `enemies` whose record's durability is 0 or below
// leaves play and frees its record; the Ars Magna cooldowns count down.
void ProcessEnemyKills(TaskList* enemies);

// One scattering point item at (x, y).
void DropPointItem(float x, float y);

// Every bullet of `bullets` becomes a point item at its place and is deleted.
void CancelBulletsToItems(TaskList* bullets);
