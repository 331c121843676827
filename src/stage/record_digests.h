// The enemy records' share of the state hash: every field of every record of
// the stage table and of the in-use records of the runtime pool (the colour
// of the stage-4 crystals and the stage-5 gimmick aside: their draws fade it).
//
// The records are live state (enemies run on theirs in place, lasers and
// emitters write fire frames and shots left into them, boss code rewrites
// templates), but a table of a few hundred records of 11 kB each is far too
// much to rehash every frame. So each record is kept in three kinds of part
// (its header, each phase, each bullet slot), with a digest of each part and
// a copy of the record as it was digested; a hash compares the records play
// can have touched since the last hash with their copies and digests again
// only the parts that differ. Those records are:
//   - the records of every object in the enemy lists, at this hash and the last;
//   - the table from its first record not yet gone up to the one the
//     timeline's walk stops at (the walk reads them; enemies spawned and
//     killed between two hashes are among them);
//   - every table record play reached by its index since the last hash
//     (templates: NoteRecordReached, told by the code that looks them up);
//   - every pool record in use now or at the last look.
// On top of that each hash compares a turn of the table in rotation, all of
// it within kRecordAuditHashes hashes, so that a change made behind these
// rules' back is still seen, if late.
//
// The digests are made at stage set-up (BeginRecordDigests) and dropped with
// the table; without them (a table or pool put in place otherwise, edit mode)
// every record is digested afresh at each hash, to the same value.
#pragma once

#include <cstdint>

class Enemy;
class StateHasher;

// Every table record is compared with its copy at least once in this many hashes.
constexpr int kRecordAuditHashes = 32;

// Stage set-up, once the table and the pool are in place: every record digested.
void BeginRecordDigests();
// The table goes: hashes digest every record afresh until the next set-up.
void EndRecordDigests();

// A table record that play looked up by its index; the next hash compares it.
void NoteRecordReached(const Enemy* record);

// The steps of StateHash: its start, the record each enemy object runs on,
// then the records folded into `h`.
void StartRecordHash();
void NoteRecordInPlay(const Enemy* record);
void HashRecords(StateHasher& h);

// Test hooks: hashes that digest every record afresh (what the kept digests
// must come to; StateHashAfresh in stage/state_hash.h), and the rotating
// comparison turned off, so that a write the rules above miss shows at once.
void SetRecordsDigestedAfresh(bool on);
void SetRecordAudit(bool on);
