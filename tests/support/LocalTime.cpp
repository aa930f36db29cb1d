/*
 * Builds a calendar time for mktime, which counts years from 1900 and months from 0: March 2024
 * becomes 124 and 2.
 */
#include "tests/support/LocalTime.h"

namespace testsupport {

time_t localMoment(int year, int month, int day, int hour, int minute, int second) {
    std::tm moment{};
    moment.tm_year = year - 1900;
    moment.tm_mon = month - 1;
    moment.tm_mday = day;
    moment.tm_hour = hour;
    moment.tm_min = minute;
    moment.tm_sec = second;
    moment.tm_isdst = -1;
    return std::mktime(&moment);
}

}  // namespace testsupport
