/*
 * Supplies the records' clock: a non-negative override wins over the system time, and a count of
 * seconds becomes local calendar fields.
 */
#include "records/record_time.h"

#include <ctime>

int64_t RecordTimeOverride = -1;

int64_t RecordTimeNow() {
  if (RecordTimeOverride >= 0) return RecordTimeOverride;
  return static_cast<int64_t>(std::time(nullptr));
}

RecordDate LocalRecordDate(int64_t seconds) {
  RecordDate date;
  const auto t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return date;
  // std::tm counts years from 1900 and months from 0.
  date.year = local.tm_year + 1900;
  date.month = local.tm_mon + 1;
  date.day = local.tm_mday;
  date.hour = local.tm_hour;
  date.minute = local.tm_min;
  date.second = local.tm_sec;
  return date;
}
