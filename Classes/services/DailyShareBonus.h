#pragma once

#include <ctime>

// The stored dates of the daily share bonus. A grant stores when it was made
// ("lastYear" as years since 1900, "yearDay", "lastHour", "lastMin", "lastSec")
// and the day the bonus opens again, the next one ("lastMon" 0 to 11 and
// "lastDate"); the bonus opens again on that day at the grant's time of day.

// Dates a grant made at `now`.
void storeDailyBonusGrant(time_t now);

// The moment the bonus opens again, in local time: "lastMon" and "lastDate" at
// the grant's time of day, in the grant's year, or in the next when that date
// comes before the grant (a grant on 31 December opens on 1 January). Without a
// stored "lastYear", in the year of `now`.
time_t dailyBonusOpensAt(time_t now);

// True when the bonus is to be offered again at `now`: no grant was ever dated
// ("lastMon" empty), the grant was made on an earlier day of the year than
// today's, or its opening moment has passed.
bool dailyBonusReopened(time_t now);
