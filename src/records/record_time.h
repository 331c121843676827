// The wall clock the records stamp: a replay's time of saving (and its file
// name), a ranking entry's date. Tests set the time they want.
#pragma once

#include <cstdint>

// -1 takes the real time; any other value is used as the current time.
extern int64_t RecordTimeOverride;

// Seconds since 1970-01-01 00:00 UTC.
int64_t RecordTimeNow();

// The local calendar of a time: year (four digits), month 1..12, day 1..31,
// hour, minute, second. A time the calendar cannot hold gives 1970-01-01 00:00:00.
struct RecordDate {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};
RecordDate LocalRecordDate(int64_t seconds);
