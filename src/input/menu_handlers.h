// Key handlers of the front end: logo, title and its menus, character, card
// position and difficulty select, stage result, ranking, gallery, replay
// select and staff roll.
#pragma once

#include <cstdint>

// "Confirm" and "cancel" in the front-end menus.
constexpr uint8_t kConfirmCodes[] = {0, 1};
constexpr uint8_t kCancelCode = 2;

// The difficulty select's highest row: the first row whose cards hold any
// completed card gives the top difficulty offered.
struct DifficultyUnlockRow {
  int maxRow;
  int cards[3];
};
inline constexpr DifficultyUnlockRow kDifficultyUnlocks[] = {
    {3, {9, 19, 35}},
    {2, {2, 17, 32}},
};
constexpr int kDefaultDifficultyMax = 1;

// Thorez's greeting variant by how often she was picked: the first row whose
// limit exceeds ThorezPickCount; from 50 picks no suffix.
struct GreetingVariantRow {
  int below;
  const char* suffix;
};
inline constexpr GreetingVariantRow kThorezGreetings[] = {
    {10, "A"}, {20, "B"}, {30, "C"}, {40, "D"}, {50, "E"},
};

// The voice names of the three heroines, by Player::heroine - 1.
inline constexpr const char* kHeroineVoiceNames[3] = {"veskara", "lapis", "thorez"};
// The voice name of `heroine` (1..3; others are taken as the nearest).
inline const char* HeroineVoiceName(int heroine) { return kHeroineVoiceNames[heroine < 1 ? 0 : heroine > 3 ? 2 : heroine - 1]; }

void LogoButton(uint8_t* code);
void TitleButton(uint8_t* code);
void TitleMenuButton(uint8_t* code);
void TitleMenuUp();
void TitleMenuDown();
void PracticeMenuButton(uint8_t* code);
void PracticeMenuUp();
void PracticeMenuDown();
void ExtrasMenuButton(uint8_t* code);
void ExtrasMenuUp();
void ExtrasMenuDown();
void CharacterButton(uint8_t* code);
void CharacterLeft();
void CharacterRight();
void CardPositionButton(uint8_t* code);
void CardPositionLeft();
void CardPositionRight();
void DifficultyButton(uint8_t* code);
void DifficultyUp();
void DifficultyDown();
void ResultButton(uint8_t* code);
void NameEntryButton(uint8_t* code);
void NameEntryUp();
void NameEntryDown();
void NameEntryLeft();
void NameEntryRight();
void RankingButton(uint8_t* code);
void RankingUp();
void RankingDown();
void RankingLeft();
void RankingRight();
void GalleryButton(uint8_t* code);
void GalleryUp();
void GalleryDown();
void GalleryLeft();
void GalleryRight();
void ReplaySelectButton(uint8_t* code);
void ReplaySelectUp();
void ReplaySelectDown();
void StaffRollButton(uint8_t* code);
