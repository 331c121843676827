// A scripted heroine for the fifth boss: as against the first boss she keeps
// level with it at a shooting distance, faces it and shoots all the time;
// with `counter` she also closes in and strikes it with the cross while it
// is in its eclipse form.
#pragma once

class FifthBoss;
class ScriptedKeys;

// The first boss of FifthBossList; null when there is none.
FifthBoss* FirstFifthBoss();

// The keys of one frame of the fight against FirstFifthBoss().
void FifthBossFightKeys(ScriptedKeys& keys, bool counter = false);
