/*
 * Enemy records are converted to and from their packed file form here. One walk hands out each
 * field with its offset; the encoder gives it a writer and the decoder a reader, so both
 * directions share a layout. Both end by repairing tiny bullet sizes, so encoding can also change
 * the record in memory. Only the parse function checks bounds.
 */
#include "enemy/enemy_file_record.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "enemy/enemy_record_fields.h"
#include "save/file_io.h"

namespace {
// One walk over every field in layout order serves the encoder and the decoder.
template <typename Visitor>
void VisitFields(Enemy& r, Visitor&& field) {
  VisitEnemyHeaderFields(r, field);
  for (int p = 0; p < kEnemyPhases; ++p) VisitEnemyPhaseFields(r, p, field);
  for (int p = 0; p < kEnemyPhases; ++p) {
    for (int s = 0; s < kBulletSlots; ++s) VisitEnemySlotFields(r, p, s, field);
  }
  field(kEnemyFileRecordSize - 4, r.inUse);
}

template <typename T>
void Put(uint8_t* out, T value) {
  // The field's own type sets the width, so changing that type changes the file layout.
  if constexpr (sizeof(T) == 1) {
    out[0] = static_cast<uint8_t>(value);
  } else if constexpr (sizeof(T) == 2) {
    WriteU16Le(out, static_cast<uint16_t>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    // A float needs its own branch: the integer cast below would cut 1.5 to 1.
    WriteF32Le(out, value);
  } else {
    WriteU32Le(out, static_cast<uint32_t>(value));
  }
}

template <typename T>
T Get(const uint8_t* in) {
  if constexpr (sizeof(T) == 1) {
    return static_cast<T>(in[0]);
  } else if constexpr (sizeof(T) == 2) {
    return static_cast<T>(ReadU16Le(in));
  } else if constexpr (std::is_same_v<T, float>) {
    return ReadF32Le(in);
  } else {
    return static_cast<T>(ReadU32Le(in));
  }
}

void FixSmallBulletSizes(Enemy& record) {
  for (auto& phase : record.slots) {
    for (BulletSlot& slot : phase) {
      // Zero and negative sizes are replaced too.
      if (slot.bulletSize < kSmallestBulletSize) slot.bulletSize = 1000.0f;
    }
  }
}
}  // namespace

void EncodeEnemyRecord(Enemy& record, uint8_t* out) {
  std::memset(out, 0, kEnemyFileRecordSize);
  VisitFields(record, [out](size_t offset, auto& value) { Put(out + offset, value); });
  for (int p = 0; p < kEnemyPhases; ++p) {
    for (int s = 0; s < kBulletSlots; ++s) {
      // For phase 1, slot 2 the block starts at 54 + 805 + 148 * 12 = 2635, so the spare copy lies
      // at 2710.
      const size_t b = kEnemyHeaderBytes + kEnemyPhaseBlockBytes * kEnemyPhases +
                       kEnemySlotBlockBytes * static_cast<size_t>(kBulletSlots * p + s);
      Put(out + b + 75, record.slots[p][s].targetY);
    }
  }
  FixSmallBulletSizes(record);
}

void DecodeEnemyRecord(const uint8_t* in, Enemy& record) {
  VisitFields(record, [in](size_t offset, auto& value) {
    value = Get<std::remove_reference_t<decltype(value)>>(in + offset);
  });
  FixSmallBulletSizes(record);
  // The editor offers kinds 0..4 only; play has no burst for any other.
  record.returnFireKind = std::clamp<int8_t>(record.returnFireKind, 0, kMaxReturnFireKind);
}

bool ParseEnemyRecord(const uint8_t* image, size_t imageSize, size_t& byteOffset, Enemy& record) {
  // The offset is compared first because the unsigned subtraction would wrap if it were past the
  // end.
  if (image == nullptr || byteOffset > imageSize || imageSize - byteOffset < kEnemyFileRecordSize) return false;
  DecodeEnemyRecord(image + byteOffset, record);
  byteOffset += kEnemyFileRecordSize;
  return true;
}
