#include "Classes/services/DailyShareBonus.h"

#include "Classes/services/StoredNumber.h"
#include "engine/services/SystemSeam.h"
#include "engine/services/UserDefault.h"

namespace {

// The last day of each month as the bonus dates it. February has none: its last
// day takes the next day's date, which the reader's calendar carries into March.
constexpr int kLastDayOfMonth[12] = {31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isStored(const char* key) { return !engine::UserDefault::sharedUserDefault()->getStringForKey(key).empty(); }

}  // namespace

void storeDailyBonusGrant(time_t now) {
    const std::tm today = *engine::SystemSeam::localtime(&now);
    storeInt("lastYear", today.tm_year);
    storeInt("yearDay", today.tm_yday);
    storeInt("lastHour", today.tm_hour);
    storeInt("lastMin", today.tm_min);
    storeInt("lastSec", today.tm_sec);
    if (today.tm_mday == kLastDayOfMonth[today.tm_mon]) {
        storeInt("lastMon", (today.tm_mon + 1) % 12);
        storeInt("lastDate", 1);
    } else {
        storeInt("lastMon", today.tm_mon);
        storeInt("lastDate", today.tm_mday + 1);
    }
}

time_t dailyBonusOpensAt(time_t now) {
    std::tm moment = *engine::SystemSeam::localtime(&now);
    moment.tm_sec = storedInt("lastSec");
    moment.tm_min = storedInt("lastMin");
    moment.tm_hour = storedInt("lastHour");
    moment.tm_mday = storedInt("lastDate");
    moment.tm_mon = storedInt("lastMon");
    // Another date may lie on the other side of a change of summer time.
    moment.tm_isdst = -1;
    if (!isStored("lastYear")) return engine::SystemSeam::mktime(&moment);

    moment.tm_year = storedInt("lastYear");
    std::tm inGrantYear = moment;
    const time_t opens = engine::SystemSeam::mktime(&inGrantYear);
    if (inGrantYear.tm_yday >= storedInt("yearDay")) return opens;
    // The day after the grant is in January of the next year.
    moment.tm_year += 1;
    return engine::SystemSeam::mktime(&moment);
}

bool dailyBonusReopened(time_t now) {
    if (!isStored("lastMon")) return true;
    if (storedInt("yearDay") < engine::SystemSeam::localtime(&now)->tm_yday) return true;
    return engine::SystemSeam::difftime(now, dailyBonusOpensAt(now)) > 0;
}
