// The stand-in sounds of the data set: every music, voice and effect file the
// game reads, each a short generated Ogg Vorbis (22050 Hz mono) whose pitch
// and rhythm tell its kind: arpeggios for music, buzzing syllables for voices,
// chirps and noise bursts for effects.
#pragma once

#include "data_set.h"

// Adds every sound file to the packs of `builder`.
void AddSounds(DataSetBuilder& builder);
