// The Letter's update: music cue, the reader's keys, the typewriter, page
// turns and review, pages that turn by themselves, the stand motions; and the
// Letter step that runs what the page's draw once advanced.
#include "story/letter.h"

#include <algorithm>

#include "app/scene.h"
#include "app/transition.h"
#include "app/transition_state.h"
#include "input/input_records.h"
#include "math/random.h"
#include "render/render_device.h"
#include "save/environment_file.h"
#include "sound/sound_manager.h"
#include "stage/stage_state.h"
#include "story/novel_cast.h"

// 1 from StartConversation until EndConversation.
int ConversationActive = 0;
int NovelPageHidden = 0;

namespace {
constexpr int kInputLockFrames = 10;
constexpr int kFadeComplete = 63;       // pages of modes 2 and 5 turn once their fade reaches it
constexpr int kNovelPageDelay = 20;     // lowest effect level: frames 0..20 of a scene show nothing
constexpr int kShakeFrames = 40;
// Keeps the entry counter of a page left open for long from overflowing.
constexpr int kMotionCounterCap = 1 << 20;

enum PageMode : int {
  kPageFlashes = 1,
  kPageFadeOutBlack = 2,
  kPageShake = 3,
  kPageFadeInBlack = 4,
  kPageFadeOutWhite = 5,
  kPageFadeInWhite = 6,
};

enum Motion : int {
  kMotionHop = 2,
  kMotionLeaveLeft = 3,
  kMotionLeaveRight = 4,
  kMotionEnterLeft = 5,
  kMotionEnterRight = 6,
};

// The story music by cue; cue 99 stops the music, any other changes nothing.
struct StoryMusic {
  int cue;
  const char* file;
  int secondPack;
  double loopStart;
};
constexpr StoryMusic kStoryMusic[] = {
    {1, "ADV_FUNNY.ogg", 1, 11.204},
    {2, "ADV_TENSION.ogg", 0, 17.734},
    {3, "ADV_MYSTERIOUS.ogg", 1, 4.844},
    {4, "ADV_FUON.ogg", 0, 31.861},
    {5, "THEME.ogg", 0, 57.158},
};
constexpr int kSilenceCue = 99;

// An unlisted cue leaves NovelMusicPlaying alone as well, so the record keeps naming what was last
// started or stopped.
void PlayCue(int cue) {
  if (cue == kSilenceCue) {
    TheSoundManager.StopBgm();
    NovelMusicPlaying = static_cast<int8_t>(cue);
    return;
  }
  for (const StoryMusic& music : kStoryMusic) {
    if (music.cue != cue) continue;
    TheSoundManager.PlayBgm(music.file, 1, music.secondPack, music.loopStart);
    NovelMusicPlaying = static_cast<int8_t>(cue);
  }
}

// How far an entering picture starts from its place.
float EntryDistance(const NovelStandSlot& slot) {
  // With slideFactor 5 and offset 2 this is 264 + 140 - 20 = 384.
  return 264.0f + 280.0f * (1.0f - static_cast<float>(slot.slideFactor) / 10.0f) - 10.0f * slot.offset;
}

void Raise(QuadPoint& offset, float dy) { offset.y -= dy; }
}  // namespace

bool StandPictureShown(const NovelStandSlot& slot) {
  return slot.character != 0 && slot.pose != kHiddenPose && CastPictureShown(StageNumber, slot.character, slot.pose);
}

bool IsConversationScene(int scene) {
  return scene == kSceneStageTalk || scene == kSceneInterlude || scene == kSceneStoryNovel ||
         scene == kScenePreStageNovel || scene == kSceneStageEndTalk;
}

Letter::Letter(NovelPage* page, platform::gfx::Device* device, int pageCount, int pageIndex, int backSteps)
    : Move(LetterList),
      page(page),
      pageIndex(static_cast<int8_t>(pageIndex)),
      pageCount(static_cast<int8_t>(pageCount)),
      backSteps(backSteps),
      device(device) {
  // A page turned in mid-shake would otherwise leave its offset behind, and a following shake page
  // starts its own shake only from ScreenShake 0.
  ScreenShake = 0;
  ShakeOffsetX = 0;
  ShakeOffsetY = 0;
  if (page == nullptr) {
    // Such a Letter lasts until its first Update, which ends the conversation.
    typingAllowed = 0;
    return;
  }
  musicCue = page->musicCue;
  for (int k = 0; k < kNovelLines; ++k) {
    textGlyphs[k] = page->textGlyphs[k];
    rubyGlyphs[k] = page->rubyGlyphs[k];
    lineLengths[k] = static_cast<int8_t>(NovelLineLength(page->text[k]));
    rubyLengths[k] = static_cast<int8_t>(NovelLineLength(page->ruby[k]));
    // Ruby is not counted: the typewriter runs over the main text alone.
    totalChars += lineLengths[k];
  }
  // The flashes, the fade-in from black and the entering stands let the typewriter start when they are done.
  if (page->pageMode == kPageFlashes || page->pageMode == kPageFadeInBlack) typingAllowed = 0;
  for (int i = 0; i < kNovelStandSlots; ++i) {
    const NovelStandSlot& slot = page->stands[i];
    standFlip[i] = static_cast<int8_t>(StandSide(slot));
    if (slot.motion == kMotionEnterLeft || slot.motion == kMotionEnterRight) typingAllowed = 0;
  }
}

// The first speaking stand whose picture is shown decides. With none, the side stored by the last
// Step stays.
int Letter::SpeakerSide() const {
  if (page == nullptr) return speakerSide;
  for (const NovelStandSlot& slot : page->stands) {
    if (slot.speaking != 0 && StandPictureShown(slot)) return StandSide(slot);
  }
  return speakerSide;
}

// Returns 0 so that Update can pass it straight on and the list walk deletes this Letter.
int Letter::EndConversation() {
  TransitionState.FromScene = kScenePreStageNovel;
  TransitionState.ToCursor = 0;
  TransitionState.ToMode = 1;
  TransitionState.LoadPending = 0;
  SnapshotScene();
  ConversationActive = 0;
  return 0;
}

// Pages lie in one array, so the target is found relative to this page: from index 4 to 3 is page
// - 1. The new Letter joins the tail of the chain and gets its first Update in the same walk that
// deletes this one.
int Letter::TurnTo(int index, int steps) {
  if (page == nullptr || index < 0 || index >= pageCount) return EndConversation();
  // No free slot would leave the conversation with no Letter and the scene waiting for ever.
  if (new Letter(page + (index - pageIndex), device, pageCount, index, steps) == nullptr) return EndConversation();
  return 0;
}

// The countdown is tested as it was before the decrement, so an interval of 2 shows a character
// every third call and 0 shows one every call. Once all the text is out it rests at -1.
void Letter::Type() {
  const int was = typeCountdown;
  if (typeCountdown > -1) typeCountdown -= 1;
  if (was == 0 && shownChars < totalChars) {
    shownChars += 1;
    typeCountdown = typeInterval;
  }
}

int Letter::Update() {
  if (page == nullptr || pageCount <= 0) return EndConversation();

  // A page reached by reviewing plays nothing; the piece already playing is not restarted.
  if (musicCueDone == 0 && backSteps < 0) {
    musicCueDone = 1;
    if (musicCue != NovelMusicPlaying) PlayCue(musicCue);
  }

  if (ButtonRecord.turn == 1) {
    ButtonRecord.turn = 0;
    return EndConversation();
  }

  // Skip goes on at once, also while reviewing (which ends there).
  if (ButtonRecord.arsMagna != 0) {
    // Cleared before the turn because the next Letter updates in this same walk: a key left set
    // would skip every page at once.
    ButtonRecord.arsMagna = 0;
    if (pageIndex + 1 < pageCount) return TurnTo(pageIndex + 1, -1);
    return EndConversation();
  }

  // While typing is not allowed the keys wait: a shot or left shot stays set.
  if (typingAllowed != 0) {
    Type();
    const bool down = DirectionRecord.down != 0;
    // Directions are not cleared here, so the lock alone paces a held key: set to 10 and lowered
    // in the same call, it accepts again ten updates later.
    if ((ButtonRecord.shot != 0 || down) && inputLock <= 0) {
      inputLock = kInputLockFrames;
      ButtonRecord.shot = 0;
      // The first press completes the text; a press on a complete page moves on.
      if (!Complete()) {
        shownChars = totalChars;
      } else if (Reviewing()) {
        // Going back from page 5 to 3 leaves backSteps at 1. Down returns a page at a time, to 4
        // with 0 and then 5 with -1, which ends the review. Shot goes straight to 3 + 1 + 1 = 5.
        if (down) return TurnTo(pageIndex + 1, backSteps - 1);
        return TurnTo(std::min(pageIndex + backSteps + 1, pageCount - 1), -1);
      } else if (pageIndex + 1 < pageCount) {
        return TurnTo(pageIndex + 1, -1);
      } else {
        return EndConversation();
      }
    }
    if ((ButtonRecord.leftShot != 0 || DirectionRecord.up != 0) && inputLock <= 0) {
      inputLock = kInputLockFrames;
      ButtonRecord.leftShot = 0;
      // On the first page, or with text still to come, the key completes the text instead.
      if (Complete() && pageIndex >= 1) return TurnTo(pageIndex - 1, backSteps + 1);
      shownChars = totalChars;
    }
    if (inputLock > 0) inputLock -= 1;
  }

  // The fade of modes 2 and 5 is complete: the page turns by itself.
  if ((page->pageMode == kPageFadeOutBlack || page->pageMode == kPageFadeOutWhite) && effectCounter == kFadeComplete) {
    // effectCounter is advanced by Step, which stops it at exactly this value, so the equality
    // test cannot be jumped over. A review keeps its count here just as it does with down.
    if (Reviewing()) return TurnTo(pageIndex + 1, backSteps - 1);
    if (pageIndex + 1 < pageCount) return TurnTo(pageIndex + 1, -1);
    return EndConversation();
  }

  AnimateStands();
  return 1;
}

void Letter::AnimateStands() {
  if (page == nullptr) return;
  const int advance = SceneId == kSceneTransition ? 0 : 1;
  for (int i = 0; i < kNovelStandSlots; ++i) {
    const NovelStandSlot& slot = page->stands[i];
    QuadPoint& at = standOffsets[i];
    int& c = standCounters[i];
    switch (slot.motion) {
      case kMotionHop:
        // Two hops that cancel out: ten steps up and ten down, a rest at 20, then nine up (21 to
        // 29) and nine down (31 to 39). The counter then stays around 40 and the picture is back
        // in its place.
        if (c < 10) {
          Raise(at, 2.0f);
        } else if (c < 20) {
          Raise(at, -2.0f);
        } else if (c > 20 && c < 30) {
          Raise(at, 2.0f);
        } else if (c > 30 && c < 40) {
          Raise(at, -2.0f);
        } else if (c >= 40) {
          c = 40;
        }
        c += advance;
        break;
      case kMotionLeaveLeft:
      case kMotionLeaveRight: {
        // A leaving stand waits until the whole text is shown.
        if (!Complete()) break;
        const bool left = slot.motion == kMotionLeaveLeft;
        const int fallUntil = left ? 19 : 20;
        if (c <= 10) {
          Raise(at, 2.0f);
        } else if (c <= fallUntil) {
          Raise(at, -2.0f);
        } else if (c > 20) {
          at.x += left ? -10.0f : 10.0f;
          // The picture turns to face the way it goes.
          if (left && StandSide(slot) == 0) standFlip[i] = 1;
          if (!left && StandSide(slot) == 1) standFlip[i] = 0;
        }
        c += advance;
        // Wraps to 20 and not 0, so the opening hop is not played again. By then the picture has
        // moved 999 steps of 10.
        if (c == 1020) c = 20;
        break;
      }
      case kMotionEnterLeft:
      case kMotionEnterRight: {
        const float distance = EntryDistance(slot);
        const float toward = slot.motion == kMotionEnterLeft ? 1.0f : -1.0f;
        // The first frame puts the picture out at its starting distance; the steps of 10 then
        // bring it in.
        if (c == 0) at.x -= toward * distance;
        // For a distance of 384 this holds for counts 0 to 38, and typing is allowed at count 38.
        if (distance / 10.0f > static_cast<float>(c)) at.x += toward * 10.0f;
        // An entry of no distance (a large offset) lets the typewriter start at once.
        if (c == std::max(0, static_cast<int>(distance / 10.0f))) typingAllowed = 1;
        // Counting on past the arrival keeps later frames from setting typingAllowed again.
        if (c < kMotionCounterCap) c += advance;
        break;
      }
      default:
        break;
    }
  }
}

void Letter::Step() {
  // Stored because SpeakerSide falls back on it when nobody shown is speaking.
  speakerSide = static_cast<int8_t>(SpeakerSide());
  if (Complete()) {
    // The bob rests for 20 frames, moves by 10 over the next ten, holds, and comes back from 40 to
    // 49. At 50 the counter restarts, so the cycle takes 50 frames.
    if (iconCounter < 20) {
      iconBob = 0.0f;
    } else if (iconCounter < 30) {
      iconBob += 1.0f;
    } else if (iconCounter >= 40 && iconCounter < 50) {
      iconBob -= 1.0f;
    } else if (iconCounter >= 50) {
      iconCounter = 0;
    }
    if (SceneId != kSceneTransition) iconCounter += 1;
  }
  if (page == nullptr || SceneId == kSceneTransition) return;
  switch (page->pageMode) {
    case kPageFlashes:
      effectCounter += 1;
      if (effectCounter > 70) {
        typingAllowed = 1;
        // The text may start after 70 counts, while the last ten counts, 61 to 70, go on repeating
        // for as long as the page stays.
        effectCounter = 61;
      }
      break;
    case kPageFadeOutBlack:
    case kPageFadeOutWhite:
      if (Complete()) effectCounter = std::min(effectCounter + 1, kFadeComplete);
      break;
    case kPageShake:
      // Once a page: 40 frames of vertical shake, at most half of what is left.
      if (ScreenShake == 0 && effectCounter == 0) {
        ScreenShake = kShakeFrames;
        // Marks the shake as played; without it ScreenShake falling back to 0 would start another.
        effectCounter = 1;
      }
      if (ScreenShake > 1) {
        // Lowered before it is used as the modulus, and from at least 2, so the modulus is never
        // 0. The first frame has 39, giving sizes 0 to 19.
        ScreenShake -= 1;
        const int size = static_cast<int>(EffectRandom.Next() % static_cast<uint32_t>(ScreenShake)) / 2;
        const bool up = (EffectRandom.Next() & 1u) != 0;
        ShakeOffsetY = up ? -size : size;
      } else if (ScreenShake == 1) {
        ScreenShake = 0;
        ShakeOffsetX = 0;
        ShakeOffsetY = 0;
      }
      break;
    case kPageFadeInBlack:
      effectCounter = std::min(effectCounter + 1, kFadeComplete);
      if (effectCounter == kFadeComplete) typingAllowed = 1;
      break;
    case kPageFadeInWhite:
      // This mode does not hold typing back in the constructor, so the text types during the fade
      // and nothing has to be released at its end.
      effectCounter = std::min(effectCounter + 1, kFadeComplete);
      break;
    default:
      break;
  }
}

Letter* ShownLetter() {
  if (LetterList == nullptr) return nullptr;
  return static_cast<Letter*>(LetterList->First());
}

void StartConversation(NovelPageSet& set) {
  // Drops any Letter left from before, since ShownLetter takes the head of the chain.
  ClearTaskList(LetterList);
  NovelPage* first = set.pages != nullptr && set.count > 0 ? set.pages : nullptr;
  // An empty set still makes a Letter, with no page, whose first Update ends the conversation in
  // the normal way. Letter keeps page count and index in int8_t, so kMaxNovelPages must not exceed
  // 127.
  new Letter(first, RenderDevice, first != nullptr ? std::min(set.count, kMaxNovelPages) : 0, 0, -1);
  ConversationActive = 1;
}

void UpdateConversation() { UpdateTaskList(LetterList); }

void RunLetterStep() {
  if (!IsConversationScene(SceneId)) return;
  if (EffectLevel == 3 && SceneFrame <= kNovelPageDelay) {
    // Counts the delay itself. Icon, fades and shake wait because Step is not run, while
    // UpdateConversation does not look at this delay.
    SceneFrame += 1;
    NovelPageHidden = 1;
    return;
  }
  NovelPageHidden = 0;
  if (LetterList == nullptr) return;
  for (Task* task = LetterList->First(); task != nullptr; task = LetterList->After(task)) {
    static_cast<Letter*>(task)->Step();
  }
}
