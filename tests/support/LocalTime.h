#pragma once

#include <ctime>

namespace testsupport {

// The moment of that local date and time (month 1 to 12), summer time as the calendar has it.
time_t localMoment(int year, int month, int day, int hour, int minute, int second);

}  // namespace testsupport
