// The shooting part's asset set: the pictures of the current stage (enemies,
// background layers, enemy bullets, boss) and heroine, the pictures every stage
// shares, and the sound images that go with them (heroine voices, boss voices,
// battle effects). Chosen by StageNumber, ThePlayer.heroine and
// ThePlayer.cardPosition, in ColourDepth; stage numbers outside 1..6 load no
// stage part and heroines outside 1..3 no heroine part.
//
// Runs on the stage loader thread or directly from stage set-up; pack reads
// and decoding run without FrameLock, every texture creation and slot or sound
// image change takes it (texture_loader.h). Loading over a filled slot
// releases what it held.
#pragma once

// The whole set, in this order: enemies, backgrounds, bullets, heroine, boss,
// the shared "gadget/stg" pictures, the continue digits and the stage-start logo.
void LoadStgTextures();

void LoadEnemyTextures();
void LoadBackgroundTextures();
void LoadBulletTextures();
// The heroine's pictures, then LoadHeroineSounds.
void LoadHeroineAssets();
// The 47 heroine voice images and the 36 battle effect images; each battle
// effect is also handed to effect channel i + 3 unless SoundEffectsOff. A
// missing or empty effect file leaves its image null and its channel silent.
void LoadHeroineSounds();
// The boss's pictures, then LoadBossVoices.
void LoadBossAssets();
// The 29 boss voice images of the stage.
void LoadBossVoices();
