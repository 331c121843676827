// Values the front-end screens share with the key handlers and the scene
// update: the speaker the logo chose and whether the replay row is offered.
#pragma once

#include <cstdint>

extern int8_t TitleVoiceSpeaker;  // 0..7, chosen by the logo; the title screen plays its voice 54
extern int ReplayFilesPresent;    // 1 when a replay file existed as the extras menu opened
