// Three services of stage play: the stage-6 warp that carries the heroine to
// the final boss's arena (and later to the arena of its last form) behind a
// white flash, the scroll direction of the middle background, and the
// erasure of every enemy bullet into point items.
#pragma once

class TaskList;

// One step of the warp per update while WarpState is not 0.
void UpdateStageSixWarp();

// Every middle background tile scrolls by (x, y) a frame; every warning
// circle drifts by (-x, -y).
void SetBackgroundScroll(float x, float y);

// Every bullet of `bullets`, in chain order: one scattering point item at its place, then it is deleted.
void EraseBulletList(TaskList* bullets);
// EraseBulletList on EBulletTypeAList to EBulletTypeEList.
void EraseEnemyBullets();
