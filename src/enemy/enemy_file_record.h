// The file form of an enemy record: 11223 bytes, packed, little-endian — a
// 54-byte header, 7 phase blocks of 115 bytes, 70 slot blocks of 148 bytes in
// phase-major order, and the in-use word. Every field is moved on its own at
// its own offset; no struct is ever copied to or from a file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "enemy/enemy_record.h"

constexpr size_t kEnemyHeaderBytes = 54;
constexpr size_t kEnemyPhaseBlockBytes = 115;
constexpr size_t kEnemySlotBlockBytes = 148;
constexpr size_t kEnemyFileRecordSize =
    kEnemyHeaderBytes + kEnemyPhaseBlockBytes * kEnemyPhases + kEnemySlotBlockBytes * kEnemyPhases * kBulletSlots + 4;
static_assert(kEnemyFileRecordSize == 11223);

// Bullet sizes below this read as the normal size (an unset field must not
// give an invisible, unhittable bullet).
constexpr float kSmallestBulletSize = 0.001f;

// Return-fire kinds are 0..4; a read brings any other into that range.
constexpr int8_t kMaxReturnFireKind = 4;

// Writes `record` into out[0..11223). A slot's target y is written twice (the
// file keeps a spare copy); a bullet size below 0.001 is stored as it is, and
// the record's value then becomes 1000.
void EncodeEnemyRecord(Enemy& record, uint8_t* out);

// Reads a record from in[0..11223); the spare target-y copy is ignored, a
// bullet size below 0.001 becomes 1000 and the return-fire kind is clamped to
// 0..4.
void DecodeEnemyRecord(const uint8_t* in, Enemy& record);

// Parses the record at `byteOffset` of an image of `imageSize` bytes and
// advances the offset by a record; false (and nothing changed) when the image
// is too short.
bool ParseEnemyRecord(const uint8_t* image, size_t imageSize, size_t& byteOffset, Enemy& record);
