// The Minor Arcana gallery (scene 24): four pages (SceneMode 0..3) of 14 cards
// (SceneCursor 0..13), card = page x 14 + row. Entering counts the collection
// and hands out card 53 once the other 55 are complete; a step at the end of
// each update in scene 24 lays out the list window, pulses the marks and notes
// which new cards have been shown; leaving turns those into viewed marks and
// gives the card pictures back.
#pragma once

constexpr int kGalleryPages = 4;
constexpr int kGalleryRows = 14;
constexpr int kGalleryWindowRows = 6;
constexpr int kGalleryRewardCard = 53;  // completed by the gallery itself
constexpr int kGalleryAllTextsCard = 49;  // shows every card's texts
constexpr int kGalleryHighlightFirst = 5;
constexpr int kGalleryHighlightLast = 20;

// Called right after the entry into scene 24 has been started (the card
// loader with it). Counts the completed cards; with 55 complete and card 53
// the one missing it completes card 53 (its notice queued, no items). The
// percentage is the completed count x 100 / 56, truncated, so 100 % means all
// 56. Resets the page, the list window, the shown marks, the pulses and the
// page-tab glow.
void EnterArcanaGallery();

// The cancel key of scene 24. In edit mode the record editor (scene 0) is
// entered, at effect level 3 the title menu (13, cursor 0, mode 1), otherwise
// a transition to it. The cards shown in this visit are marked viewed before
// the entry saves the card file (the transition's snapshot still shows their
// NEW marks). The card load is waited for, every card picture released and
// ArcanaLoaded cleared, which the record editor's draw waits on.
void LeaveArcanaGallery();

// The gallery's step, at the end of every update in scene 24 (never in the
// transition): the list window follows the cursor, the page-tab glow grows
// (5 to 20, then 5 again), the NEW marks in view take their pulse levels one
// after another, the arrows' colour pulses between 0.5 and 1, and the selected
// card, when complete and new, is noted as shown.
void StepArcanaGallery();

// The collection's percentage for `completed` cards: completed x 100 / 56, truncated.
int GalleryPercent(int completed);
// A card's percentage for `points`: points x 100 / 512, truncated.
int CardPercent(int points);
// The selected card (SceneMode x 14 + SceneCursor), 0..55.
int GallerySelectedCard();
// Whether the gallery shows the texts of `card`: it is complete, or card 49 is.
bool GalleryShowsTexts(int card);
