// The stage runs the stage screenshots picture, shared with the benchmark of
// a whole drawn play frame: the pictures linked into the runner's game folder,
// the heroine's script and the measure of how busy a frame is.
#pragma once

#include "support/stage_runner.h"

// Gives the runner's game folder (the working folder) its own "./data" holding
// links to every picture folder of the data set (the runner writes the stage
// enemy file into it), "./data2" linked, the stage tables copied and the pack
// settings of the folder form.
void LinkStagePictures();

// The heroine weaves up and down the left part of the field and shoots.
void WeaveAndShoot(int frame, ScriptedKeys& keys);

int LiveEnemies();
int LiveBullets();
int LiveItems();

// How busy the field is: enemies, bullets and items, each counted up to a cap,
// so the busiest frame has some of every kind.
int BusyFrameScore();
