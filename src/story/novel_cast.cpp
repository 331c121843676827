/*
 * Answers who a cast id is on a given stage from two constant tables, one for the ids shared by
 * all stages and one for ids 5 to 7. CastOf does the lookup and CastPictureShown builds on it; the
 * loader and the drawing both use CastOf, so they agree on names and pictures.
 */
#include "story/novel_cast.h"

namespace {
// Speaker names, in the order of CharacterNameGlyphs.
enum Name : int {
  kNoName = -1,
  // These values index CharacterNameGlyphs, so reordering them puts wrong names on the plates.
  kVeskara = 0,
  kLapis,
  kThorez,
  kJustice,
  kStranger,
  kMaria,
  kNagi,
  kUshanka,
  kShapka,
  kMoon,
  kHiver,
  kSchoolgirl,
  kPirate,
  kTeacher,
};

constexpr CastMember kShared[4] = {{kVeskara, 1, 3}, {kLapis, 2, 6}, {kThorez, 3, 5}, {kJustice, 4, 1}};

// Cast ids 5, 6 and 7 by stage 1..7.
constexpr CastMember kByStage[kStoryStages][3] = {
    {{kStranger, 5, 2}, {kSchoolgirl, 0, 0}, {kTeacher, 0, 0}},
    {{kMaria, 6, 4}, {kSchoolgirl, 0, 0}, {kNoName, 0, 0}},
    {{kNagi, 7, 2}, {kStranger, 5, 2}, {kPirate, 0, 0}},
    {{kUshanka, 8, 3}, {kShapka, 9, 3}, {kNoName, 0, 0}},
    {{kMoon, 10, 2}, {kStranger, 5, 2}, {kUshanka, 8, 3}},
    {{kHiver, 0, 0}, {kHiver, 11, 4}, {kMaria, 6, 4}},
    {{kHiver, 0, 0}, {kHiver, 11, 4}, {kMaria, 6, 4}},
};

constexpr float kJusticeDrop = 60.0f;
}  // namespace

CastMember CastOf(int stage, int castId) {
  if (stage < 1 || stage > kStoryStages || castId < 1 || castId > kCastIds) return {};
  // For example, id 6 on stage 4 reads kByStage[3][1], picture group 9.
  return castId <= 4 ? kShared[castId - 1] : kByStage[stage - 1][castId - 5];
}

bool CastPictureShown(int stage, int castId, int pose) {
  const CastMember member = CastOf(stage, castId);
  // Poses count from 1, so pose 0 shows nothing.
  return member.pictureGroup != 0 && pose >= 1 && pose <= member.poses;
}

float CastDrop(int castId) { return castId == 4 ? kJusticeDrop : 0.0f; }
