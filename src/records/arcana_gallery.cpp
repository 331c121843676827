// The gallery's entry, step and exit.
#include "records/arcana_gallery.h"

#include <algorithm>

#include "app/scene.h"
#include "app/transition.h"
#include "assets/loader_threads.h"
#include "assets/texture_slots.h"
#include "editor/edit_state.h"
#include "records/minor_arcana.h"
#include "save/environment_file.h"

namespace {
constexpr int kNewPulseTop = 100;
constexpr float kCursorPulseLow = 0.5f;
constexpr float kCursorPulseStep = 0.01f;

int CompletedCards() {
  int count = 0;
  for (const MinorArcanaRecord& r : MinorArcanaTable.records) count += r.completed != 0 ? 1 : 0;
  return count;
}

bool IsNew(int card) {
  const MinorArcanaRecord& r = MinorArcanaTable.records[card];
  return r.completed != 0 && r.viewed == 0;
}

// The list window follows the cursor, so its row is always among the six shown.
void FollowCursor() {
  MinorArcanaCollection& t = MinorArcanaTable;
  const int c = SceneCursor + 1;
  if (c < t.galleryFirst) {
    t.galleryFirst = c;
    t.galleryLast = c + kGalleryWindowRows;
  }
  if (t.galleryLast <= c) {
    t.galleryLast = c;
    t.galleryFirst = c - (kGalleryWindowRows - 1);
  }
}

// Each NEW mark in view takes the pulse's level in turn and moves the pulse
// on, so the marks pulse faster the more of them are in view.
void LayOutNewMarks(int& pulse, int8_t& step) {
  MinorArcanaCollection& t = MinorArcanaTable;
  for (int v = 0; v < kGalleryWindowRows; ++v) {
    const int row = t.galleryFirst - 1 + v;
    const int card = SceneMode * kGalleryRows + row;
    const bool inPage = row >= 0 && row < kGalleryRows && card >= 0 && card < kArcanaCards;
    if (!inPage || !IsNew(card)) {
      t.galleryView.newMark[v] = -1.0f;
      continue;
    }
    t.galleryView.newMark[v] = static_cast<float>(pulse) / 200.0f + 0.5f;
    pulse += step;
    if (pulse >= kNewPulseTop && step > 0) {
      step = -1;
    } else if (pulse <= 0 && step < 0) {
      step = 1;
    }
  }
}

void PulseCursorColour() {
  MinorArcanaCollection& t = MinorArcanaTable;
  const float alpha = t.galleryCursorColour[3];
  if (alpha >= 1.0f || alpha <= kCursorPulseLow) t.galleryCursorStep = -t.galleryCursorStep;
  for (float& channel : t.galleryCursorColour) channel += static_cast<float>(t.galleryCursorStep) * kCursorPulseStep;
}
}  // namespace

int GalleryPercent(int completed) { return std::min(completed * 100 / kArcanaCards, 100); }

int CardPercent(int points) { return points * 100 / kArcanaCardPoints; }

int GallerySelectedCard() {
  const int card = SceneMode * kGalleryRows + SceneCursor;
  return card >= 0 && card < kArcanaCards ? card : 0;
}

bool GalleryShowsTexts(int card) { return ArcanaCardComplete(card) || ArcanaCardComplete(kGalleryAllTextsCard); }

void EnterArcanaGallery() {
  MinorArcanaCollection& t = MinorArcanaTable;
  t.galleryFirst = 1;
  t.galleryLast = kGalleryWindowRows;
  int completed = CompletedCards();
  for (int& shown : t.GalleryShown) shown = 0;
  // Card 53 is the reward for the other 55.
  if (completed == kArcanaCards - 1 && !ArcanaCardComplete(kGalleryRewardCard)) {
    AddArcanaPoints(kArcanaCardPoints, kGalleryRewardCard);
    completed = CompletedCards();
  }
  t.galleryPercent = GalleryPercent(completed);
  SceneMode = 0;
  t.newPulse = 0;
  t.newPulseStep = 1;
  t.galleryHighlight = kGalleryHighlightFirst;
  for (float& channel : t.galleryCursorColour) channel = 1.0f;
  t.galleryCursorStep = 1;
  // What the fade into the gallery shows before its first step.
  t.galleryView.highlight = t.galleryHighlight;
  int pulse = t.newPulse;
  int8_t step = t.newPulseStep;
  LayOutNewMarks(pulse, step);
}

void StepArcanaGallery() {
  if (SceneId != kSceneGallery) return;
  MinorArcanaCollection& t = MinorArcanaTable;
  FollowCursor();
  t.galleryView.highlight = t.galleryHighlight;
  t.galleryHighlight = t.galleryHighlight >= kGalleryHighlightLast ? kGalleryHighlightFirst : t.galleryHighlight + 1;
  LayOutNewMarks(t.newPulse, t.newPulseStep);
  PulseCursorColour();
  const int selected = GallerySelectedCard();
  if (IsNew(selected)) t.GalleryShown[selected] = 1;
}

void LeaveArcanaGallery() {
  const bool direct = EditMode != 0 || EffectLevel == 3;
  // The snapshot is taken at once, before the marks change below.
  if (!direct) TransitionTo(kSceneGallery, kSceneTitleMenu, 0, 1, 0);
  MinorArcanaCollection& t = MinorArcanaTable;
  for (int card = 0; card < kArcanaCards; ++card) {
    if (t.GalleryShown[card] != 0) t.records[card].viewed = 1;
  }
  // Entering scenes 0 and 13 writes the card file, with the marks just set.
  if (EditMode != 0) {
    ChangeScene(kSceneEditEnemy, 0, 0);
  } else if (EffectLevel == 3) {
    ChangeScene(kSceneTitleMenu, 0, 1);
  }
  JoinArcanaTextureThread();
  ReleaseArcanaCardTextureSlots();
  ArcanaLoaded = 0;
}
