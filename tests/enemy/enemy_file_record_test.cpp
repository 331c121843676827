// The 11223-byte file form of an enemy record: a golden of the layout with a
// distinct value in every field, the spare target-y copy and the small bullet
// size rule.
#include "enemy/enemy_file_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "save/file_io.h"

namespace {
// Fills every field with a distinct value derived from a running counter.
Enemy DistinctRecord() {
  Enemy r;
  r.Reset();
  int n = 1;
  // The values depend on the order of the calls: type takes 1, spawnFrame 2 (times 1000), and the
  // seven shorts 3 to 9. Adding or moving a call shifts the numbers the golden test expects.
  auto next = [&n]() { return n++; };
  r.type = static_cast<int8_t>(next());
  r.spawnFrame = next() * 1000;
  r.size = 1.5f;
  r.startX = 100.25f;
  r.startY = -20.5f;
  r.durability = 3000.0f;
  r.normalAttack = static_cast<int16_t>(next());
  r.chargeAttack = static_cast<int16_t>(next());
  r.normalNearDefence = static_cast<int16_t>(next());
  r.normalFarDefence = static_cast<int16_t>(next());
  r.chargeNearDefence = static_cast<int16_t>(next());
  r.chargeFarDefence = static_cast<int16_t>(next());
  // The one negative short, -9, shows that the sign survives the 16-bit form.
  r.arsMagnaDefence = static_cast<int16_t>(-next());
  r.score = 123456789;
  r.manaDrop = 7.75f;
  r.returnFire = 3;
  r.returnFireKind = 4;
  r.illusory = 1;
  // The value does not fit a positive int32_t, so it is cast here and compared as unsigned in the
  // golden test.
  r.colour = static_cast<int32_t>(0x88FFFFFFu);
  r.bulletVanish = 7;
  r.inUse = 1;
  for (int p = 0; p < kEnemyPhases; ++p) {
    EnemyPhase& ph = r.phases[p];
    // Float fields in a phase are this base plus a number below 100, so phases cannot share a
    // value: phase 2 holds 201, 203 and so on. Integer fields use small offsets from p instead,
    // and the narrow ones wrap with a modulo.
    const float f = static_cast<float>(p * 100);
    ph.enabled = p;
    ph.nextPhase = static_cast<int8_t>(p + 1);
    ph.changeCondition = static_cast<int8_t>(p % 4);
    ph.changeValue = f + 1;
    ph.charge = p + 2;
    ph.stopDistance = f + 3;
    ph.speed = f + 4;
    ph.acceleration = f + 5;
    ph.speedLimit = f + 6;
    for (int k = 0; k < 2; ++k) {
      ph.moveKind[k] = static_cast<int8_t>(k + p);
      ph.moveA[k] = f + 7 + k;
      ph.moveB[k] = f + 9 + k;
      ph.moveP[k] = f + 11 + k;
      // The two components differ, 20 and 21 in phase 2, so swapping them in the file would show.
      ph.counterClockwise[k] = 10 * p + k;
    }
    ph.roundTrip = p + 13;
    ph.targetMode = static_cast<int8_t>(p % 4);
    ph.targetX = f + 14;
    ph.targetY = f + 15;
    ph.childDelay = p + 16;
    ph.childTemplate = static_cast<int8_t>(p + 17);
    ph.childRotation = f + 18;
    ph.childReverseLimit = f + 19;
    ph.childCount = p + 20;
    ph.childFormation = static_cast<int8_t>(p % 6);
    ph.childSpread = f + 21;
    ph.childSpreadCount = static_cast<int16_t>(p + 22);
    ph.childChain = p + 23;
    ph.childSpeedStep = f + 24;
    ph.childAccelStep = f + 25;
    ph.childChainCount = static_cast<int16_t>(p + 26);
    for (int s = 0; s < kBulletSlots; ++s) {
      BulletSlot& sl = r.slots[p][s];
      // Slots are 50 apart and phases 1000, while the offsets stop at 30, so float values stay
      // distinct between slots. Slot 7 of phase 3 has the base 3350, which makes its speed 3354.
      const float g = static_cast<float>(1000 * p + 50 * s);
      sl.fireFrame = 1000 * p + s;
      sl.originX = g + 1;
      sl.originY = g + 2;
      sl.attack = static_cast<int16_t>(p * 10 + s);
      sl.shotsLeft = static_cast<int16_t>(s + 3);
      sl.speed = g + 4;
      sl.acceleration = g + 5;
      sl.speedLimit = g + 6;
      for (int k = 0; k < 2; ++k) {
        sl.moveKind[k] = static_cast<int8_t>(s % 4);
        sl.moveA[k] = g + 7 + k;
        sl.moveB[k] = g + 9 + k;
        sl.moveP[k] = g + 11 + k;
        sl.counterClockwise[k] = s + k;
      }
      sl.roundTrip = s + 13;
      sl.targetMode = static_cast<int8_t>(s % 4);
      sl.targetX = g + 14;
      sl.targetY = g + 15;
      sl.spreadKind = static_cast<int8_t>(s % 6);
      sl.spreadStep = g + 16;
      sl.spreadCount = static_cast<int16_t>(s + 17);
      sl.burst = s % 2;
      sl.burstSpeedStep = g + 18;
      sl.burstAccelStep = g + 19;
      sl.burstCount = static_cast<int16_t>(s + 20);
      sl.volleyInterval = static_cast<int16_t>(s + 21);
      sl.volleyRotation = g + 22;
      sl.reverseLimit = g + 23;
      sl.changes = s % 2;
      sl.splitMode = static_cast<int8_t>(s % 3);
      sl.splitInterval = static_cast<int16_t>(s + 24);
      sl.splitAngle = g + 25;
      sl.splitCount = static_cast<int16_t>(s + 26);
      sl.splitTimes = static_cast<int16_t>(s + 27);
      sl.gravity = g + 28;
      sl.bulletSize = g + 29;
      sl.colour = static_cast<int32_t>(0xFF000000u + static_cast<uint32_t>(s));
      sl.vanish = s % 2;
      sl.wrapCount = static_cast<int8_t>(s % 3);
      sl.bounceCount = static_cast<int8_t>(s % 5);
      sl.spin = g + 30;
      sl.bulletClass = static_cast<int8_t>(s % 7);
    }
  }
  return r;
}

// Offsets are written as plain numbers so that a change in the encoder cannot move the expectation
// with it. The parts follow each other without gaps: a 54-byte header, seven phase blocks of 115
// bytes ending at 859, seventy slot blocks of 148 bytes ending at 11219, and a four-byte word.
TEST(EnemyFileRecord, GoldenLayoutOfTheHeaderAPhaseBlockAndASlotBlock) {
  Enemy record = DistinctRecord();
  std::vector<uint8_t> bytes(kEnemyFileRecordSize);
  EncodeEnemyRecord(record, bytes.data());
  const uint8_t* b = bytes.data();
  // Header.
  EXPECT_EQ(b[0], 1);
  // A one-byte type comes first, so the following fields sit at odd offsets. They must be read
  // through the little-endian helpers, not by casting the pointer.
  EXPECT_EQ(ReadI32Le(b + 1), 2000);
  EXPECT_EQ(ReadF32Le(b + 5), 1.5f);
  EXPECT_EQ(ReadF32Le(b + 9), 100.25f);
  EXPECT_EQ(ReadF32Le(b + 13), -20.5f);
  EXPECT_EQ(ReadF32Le(b + 17), 3000.0f);
  const int16_t shorts[7] = {3, 4, 5, 6, 7, 8, -9};
  // ReadU16Le is unsigned, so -9 comes back as 65527 until it is cast to int16_t.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(static_cast<int16_t>(ReadU16Le(b + 21 + 2 * i)), shorts[i]) << i;
  EXPECT_EQ(ReadI32Le(b + 35), 123456789);
  EXPECT_EQ(ReadF32Le(b + 39), 7.75f);
  EXPECT_EQ(b[43], 3);
  EXPECT_EQ(b[44], 4);
  EXPECT_EQ(ReadI32Le(b + 45), 1);
  EXPECT_EQ(ReadU32Le(b + 49), 0x88FFFFFFu);
  EXPECT_EQ(b[53], 7);
  // Phase 2's block at 54 + 115 * 2.
  const uint8_t* ph = b + 54 + 115 * 2;
  EXPECT_EQ(ReadI32Le(ph + 0), 2);
  EXPECT_EQ(ph[4], 3);
  EXPECT_EQ(ph[5], 2);
  EXPECT_EQ(ReadF32Le(ph + 6), 201.0f);
  EXPECT_EQ(ReadI32Le(ph + 10), 4);
  EXPECT_EQ(ReadF32Le(ph + 14), 203.0f);
  EXPECT_EQ(ReadF32Le(ph + 26), 206.0f);
  // The file groups the two motion components, unlike the record, which has an array per field.
  // Component 0 fills bytes 30 to 46 as kind, A, B, P and direction, and component 1 repeats that
  // order from 47.
  EXPECT_EQ(ph[30], 2);
  EXPECT_EQ(ReadF32Le(ph + 31), 207.0f);
  EXPECT_EQ(ReadF32Le(ph + 35), 209.0f);
  EXPECT_EQ(ReadF32Le(ph + 39), 211.0f);
  EXPECT_EQ(ReadI32Le(ph + 43), 20);
  EXPECT_EQ(ph[47], 3);
  EXPECT_EQ(ReadF32Le(ph + 48), 208.0f);
  EXPECT_EQ(ReadI32Le(ph + 60), 21);
  EXPECT_EQ(ReadI32Le(ph + 64), 15);
  EXPECT_EQ(ph[68], 2);
  EXPECT_EQ(ReadF32Le(ph + 69), 214.0f);
  EXPECT_EQ(ReadF32Le(ph + 73), 215.0f);
  EXPECT_EQ(ReadI32Le(ph + 77), 18);
  EXPECT_EQ(ph[81], 19);
  EXPECT_EQ(ReadF32Le(ph + 82), 218.0f);
  EXPECT_EQ(ReadF32Le(ph + 86), 219.0f);
  EXPECT_EQ(ReadI32Le(ph + 90), 22);
  EXPECT_EQ(ph[94], 2);
  EXPECT_EQ(ReadF32Le(ph + 95), 221.0f);
  EXPECT_EQ(ReadU16Le(ph + 99), 24);
  EXPECT_EQ(ReadI32Le(ph + 101), 25);
  EXPECT_EQ(ReadF32Le(ph + 105), 224.0f);
  EXPECT_EQ(ReadF32Le(ph + 109), 225.0f);
  // A two-byte field at 113 ends the phase block at 115, where the next phase starts.
  EXPECT_EQ(ReadU16Le(ph + 113), 28);
  // Slot 7 of phase 3 at 859 + 148 * 37.
  const uint8_t* sl = b + 859 + 148 * 37;
  // Slots run phase by phase, ten to a phase, so phase 3 slot 7 is number 3 * 10 + 7 = 37. Its
  // fireFrame is 3000 + 7.
  EXPECT_EQ(ReadI32Le(sl + 0), 3007);
  EXPECT_EQ(ReadF32Le(sl + 4), 3351.0f);
  EXPECT_EQ(ReadF32Le(sl + 8), 3352.0f);
  EXPECT_EQ(ReadU16Le(sl + 12), 37);
  EXPECT_EQ(ReadU16Le(sl + 14), 10);
  EXPECT_EQ(ReadF32Le(sl + 16), 3354.0f);
  EXPECT_EQ(ReadF32Le(sl + 24), 3356.0f);
  // The slot's motion components are grouped like the phase's: the first begins at 28 and the
  // second at 45. Both have kind 7 % 4 = 3.
  EXPECT_EQ(sl[28], 3);
  EXPECT_EQ(ReadF32Le(sl + 29), 3357.0f);
  EXPECT_EQ(ReadI32Le(sl + 41), 7);
  EXPECT_EQ(sl[45], 3);
  EXPECT_EQ(ReadF32Le(sl + 54), 3362.0f);
  EXPECT_EQ(ReadI32Le(sl + 58), 8);
  EXPECT_EQ(ReadI32Le(sl + 62), 20);
  EXPECT_EQ(sl[66], 3);
  EXPECT_EQ(ReadF32Le(sl + 67), 3364.0f);
  EXPECT_EQ(ReadF32Le(sl + 71), 3365.0f);
  EXPECT_EQ(ReadF32Le(sl + 75), 3365.0f) << "the spare copy of the target y";
  EXPECT_EQ(sl[79], 1);
  EXPECT_EQ(ReadF32Le(sl + 80), 3366.0f);
  EXPECT_EQ(ReadU16Le(sl + 84), 24);
  // The switch fields such as burst and changes take four bytes in the file although they hold
  // only 0 or 1 here; kinds and modes take one.
  EXPECT_EQ(ReadI32Le(sl + 86), 1);
  EXPECT_EQ(ReadF32Le(sl + 90), 3368.0f);
  EXPECT_EQ(ReadF32Le(sl + 94), 3369.0f);
  EXPECT_EQ(ReadU16Le(sl + 98), 27);
  EXPECT_EQ(ReadU16Le(sl + 100), 28);
  EXPECT_EQ(ReadF32Le(sl + 102), 3372.0f);
  EXPECT_EQ(ReadF32Le(sl + 106), 3373.0f);
  EXPECT_EQ(ReadI32Le(sl + 110), 1);
  EXPECT_EQ(sl[114], 1);
  EXPECT_EQ(ReadU16Le(sl + 115), 31);
  EXPECT_EQ(ReadF32Le(sl + 117), 3375.0f);
  EXPECT_EQ(ReadU16Le(sl + 121), 33);
  EXPECT_EQ(ReadU16Le(sl + 123), 34);
  EXPECT_EQ(ReadF32Le(sl + 125), 3378.0f);
  EXPECT_EQ(ReadF32Le(sl + 129), 3379.0f);
  EXPECT_EQ(ReadU32Le(sl + 133), 0xFF000007u);
  EXPECT_EQ(ReadI32Le(sl + 137), 1);
  EXPECT_EQ(sl[141], 1);
  EXPECT_EQ(sl[142], 2);
  EXPECT_EQ(ReadF32Le(sl + 143), 3380.0f);
  // The class is 7 % 7 = 0, and its single byte at 147 completes the 148-byte block.
  EXPECT_EQ(sl[147], 0);
  // The in-use word closes the record.
  EXPECT_EQ(ReadI32Le(b + 11219), 1);
}

TEST(EnemyFileRecord, DecodeGivesBackEveryField) {
  Enemy original = DistinctRecord();
  std::vector<uint8_t> bytes(kEnemyFileRecordSize);
  // Encoding takes a record it may alter, because it replaces small bullet sizes, so a copy is
  // encoded and the original stays as the reference.
  Enemy copy = original;
  EncodeEnemyRecord(copy, bytes.data());
  Enemy decoded;
  decoded.Reset();
  DecodeEnemyRecord(bytes.data(), decoded);
  std::vector<uint8_t> again(kEnemyFileRecordSize);
  EncodeEnemyRecord(decoded, again.data());
  // Comparing the encoded bytes avoids comparing structs, whose padding has no defined content. A
  // field dropped by both directions would not show here, so the two checks below compare the last
  // slot and the last phase directly.
  EXPECT_EQ(bytes, again);
  EXPECT_EQ(decoded.slots[6][9].spin, original.slots[6][9].spin);
  EXPECT_EQ(decoded.phases[6].childChainCount, original.phases[6].childChainCount);
}

TEST(EnemyFileRecord, TheSpareTargetCopyIsIgnoredOnReading) {
  Enemy record = DistinctRecord();
  std::vector<uint8_t> bytes(kEnemyFileRecordSize);
  EncodeEnemyRecord(record, bytes.data());
  // Offset 859 is phase 0 slot 0, and 75 is the second copy of its target y. Decoding must still
  // give 15, the value from offset 71.
  WriteF32Le(bytes.data() + 859 + 75, -1.0f);
  Enemy decoded;
  DecodeEnemyRecord(bytes.data(), decoded);
  EXPECT_EQ(decoded.slots[0][0].targetY, 15.0f);
}

// The limit is 0.001 and belongs to the kept side: 0.0009, zero and negative sizes turn into 1000,
// while 0.001 stays. The rule applies both to the record just encoded and to the one decoded.
TEST(EnemyFileRecord, SmallBulletSizesBecomeTheNormalSize) {
  struct Row {
    float stored;
    float read;
  };
  for (const Row row : {Row{0.0f, 1000.0f}, Row{0.0009f, 1000.0f}, Row{-5.0f, 1000.0f}, Row{0.001f, 0.001f},
                        Row{1.0f, 1.0f}}) {
    // A new record for each row, since encoding may change the size stored in it.
    Enemy record = DistinctRecord();
    record.slots[1][2].bulletSize = row.stored;
    std::vector<uint8_t> bytes(kEnemyFileRecordSize);
    EncodeEnemyRecord(record, bytes.data());
    // Phase 1 slot 2 is number 12, and the size lies at 129 within the slot. The bytes hold the
    // size as it was before the record was changed, so decoding has to apply the rule itself.
    EXPECT_EQ(ReadF32Le(bytes.data() + 859 + 148 * 12 + 129), row.stored) << "the file keeps the value written";
    EXPECT_EQ(record.slots[1][2].bulletSize, row.read) << "the written record is fixed up";
    Enemy decoded;
    DecodeEnemyRecord(bytes.data(), decoded);
    EXPECT_EQ(decoded.slots[1][2].bulletSize, row.read) << row.stored;
  }
}

TEST(EnemyFileRecord, ParseRefusesAnImageTooShortForTheRecord) {
  Enemy record = DistinctRecord();
  // Four bytes in front put the record at a nonzero offset, and the image ends exactly where the
  // record does.
  std::vector<uint8_t> image(4 + kEnemyFileRecordSize);
  EncodeEnemyRecord(record, image.data() + 4);
  Enemy parsed;
  parsed.Reset();
  size_t offset = 4;
  EXPECT_TRUE(ParseEnemyRecord(image.data(), image.size(), offset, parsed));
  // Success moves the offset past the record, ready for the next one. Here that is the end of the
  // image, so the second call has no bytes left and refuses.
  EXPECT_EQ(offset, 4 + kEnemyFileRecordSize);
  EXPECT_EQ(parsed.spawnFrame, 2000);
  EXPECT_FALSE(ParseEnemyRecord(image.data(), image.size(), offset, parsed)) << "no second record";
  // Starting at 5 leaves 11222 bytes, one too few. A refusal must leave the offset where it was.
  size_t shortOffset = 5;
  EXPECT_FALSE(ParseEnemyRecord(image.data(), image.size(), shortOffset, parsed));
  EXPECT_EQ(shortOffset, 5u);
}
}  // namespace
