// The stage-5 centipede: twelve segments, each an EnemyTask of its own on a
// record of its own, sharing one centipedeId. Segment 0, the head, runs the
// record's phases: it steers its heading toward its target at a limited turn
// rate, crawls along it, fires, and lets its children out of a screen corner
// announced by a warning circle. Then it drags the body: each segment takes
// the heading its leader had some steps ago (the lag) and keeps a fixed
// spacing behind it. Body segments have no step of their own; every hit on
// them is paid by the head, and a destroyed segment takes the whole centipede
// with it (the kill rules). The centipede goes when no body segment is left
// in a wide box around the screen.
//
// The twelve segments are built one after another, so the head is followed
// directly by its body in CentipedeList's chain; the drag walks the chain
// from the head and stops at a segment of another centipede.
#pragma once

#include <cstdint>

#include "enemy/enemy_task.h"

constexpr int kCentipedeSegments = 12;
constexpr int kCentipedeHistory = 60;

// The id the next centipede gets; raised once by each centipede made.
extern int32_t CentipedeIdCounter;

// How many steps a body segment trails its leader's heading: spacing over
// the segment's own record speed, truncated, 0 to 59 (59 without a positive speed).
int CentipedeLag(float spacing, float speed);

class Centipede : public EnemyTask {
 public:
  LUME_POOLED_IN(CentipedeList)
  // One segment (0 the head) on `record`, with the id CentipedeIdCounter
  // holds; sizes from the record's size, the heading history from the head.
  Centipede(Enemy* record, int segmentIndex = 0);
  void Draw(platform::gfx::Device* device, platform::gfx::VertexBuffer* quadBuffer) override;

  // The one per-frame call of the centipede list: the head's phase check,
  // crawl and drag of the body; a body segment does nothing. 0 deletes the
  // head (its body went already) once the body has left the wide box.
  int Step();
  // The wall pass against one partition; always 1.
  int PushOutOfWall(EnemyTask* wall);

  // The head's frame: history, target, steering, crawl, fire, children,
  // round trip, zigzag swing and clock.
  void AdvanceHead();
  void FlipZigzag();
  // The phase check of every enemy; a phase change starts the crawl afresh.
  void CheckPhaseChange();

  int32_t bodyCount = kCentipedeSegments - 1;  // also the tail's index
  int32_t animFrame = 0;
  int32_t targetIsDirection = 0;                 // 1 while targetX, targetY hold a direction
  float heading = 0;                             // degrees, 0..360
  float spacing = 0;                             // px between neighbours
  float headingHistory[kCentipedeHistory] = {};  // entry k: the heading k steps ago
  float targetX = 0;
  float targetY = 0;
  // The corner the next burst of children comes out of; before the first
  // warning of a phase it is the first corner of the table.
  float cornerX = 590.0f;
  float cornerY = 50.0f;
  int32_t centipedeId = 0;
  float dirX = 0;  // the heading as a unit vector
  float dirY = 0;
  int32_t segmentIndex = 0;

 private:
  // The first segment of CentipedeList with this one's id (the head).
  Centipede& Head();
  void DragBody();
  // The motion restart of the head (round trip and zigzag swing).
  void RestartCrawl(int changeRebase);
  void MoveCrawl();
  void LetChildrenOut();
};

// The first object of CentipedeList with the segment's centipede id: the head
// that pays for every hit on its centipede (shots, sub-shots and the cross;
// the Ars Magna passes' stage-5 segment rule routes through it too).
EnemyTask& CentipedeHead(EnemyTask& segment);
// A segment behind the head (index 1 or more).
bool IsCentipedeBody(const EnemyTask& segment);

// A centipede of twelve segments: the head on `headRecord` (a pool record the
// caller holds), the body on fresh pool copies of `source`; a segment without
// a record stops the build, one whose list is full gives its record back. The
// id counter rises once, made whole or not. False when the head was not made.
bool MakeCentipede(Enemy* headRecord, const Enemy& source);
