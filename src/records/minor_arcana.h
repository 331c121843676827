// The Minor Arcana collection: 56 card records kept in
// "./system/MinorArcanaData.bin", the unlocks their completion gives, and the
// gallery of scene 24. Placeholder until the collection exists: the records
// are only held in memory.
#pragma once

constexpr int kArcanaCards = 56;

struct MinorArcanaRecord {
  int index = 0;
  int points = 0;     // 0..512
  int completed = 0;  // 1 once points reached 512
  int viewed = 0;     // the completed card has been shown in the gallery
};

struct MinorArcanaCollection {
  MinorArcanaRecord records[kArcanaCards];
  int galleryHighlight = 5;  // the gallery's page-flip highlight, counted down by its draw
};

extern MinorArcanaCollection MinorArcanaTable;

// Set when card 52 completes: with a stage reached, the title menu offers practice.
extern int PracticeUnlocked;

// Whether card `card` (0..55) is complete; false for any other number.
bool ArcanaCardComplete(int card);

// Reads the collection (world creation).
void LoadMinorArcanaData();
// Writes the collection; 0 when the file cannot be written.
int SaveMinorArcanaData();

// The gallery has been entered (scene 24): resets its page, cursor and fades.
void EnterArcanaGallery();
// Leaves the gallery for the title menu 13 (directly at effect level 3, else by a transition).
void LeaveArcanaGallery();
