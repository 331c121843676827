// The cast of the novel scenes: what a stand slot's cast id means on each
// stage (1..6, and 7 for the ending): the speaker name on its plate and the
// group of stand pictures it shows. Ids 1..4 are the same on every stage.
#pragma once

constexpr int kCastIds = 7;  // 1..7; 0 is an empty slot
constexpr int kCastPoses = 6;
constexpr int kStoryStages = 7;

struct CastMember {
  int speakerName = -1;  // index into CharacterNameGlyphs; -1 has no name
  int pictureGroup = 0;  // "%d_ADV_CHARA%d_STAND%d.dds" group; 0 shows no picture here
  int poses = 0;         // pictures 1..poses of the group
};

// The member of `castId` on `stage`; an empty member (no name, no picture)
// outside 1..7 for either.
CastMember CastOf(int stage, int castId);

// True when a slot of this cast id and pose shows a picture on `stage`: the
// id has pictures there and the pose is one of them. Pose 10 hides on
// purpose; any value outside the table shows nothing.
bool CastPictureShown(int stage, int castId, int pose);

// The stand picture's vertical shift: cast id 4 stands 60 px lower.
float CastDrop(int castId);
