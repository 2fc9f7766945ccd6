#pragma once

#include <QDateTime>

// What the date functions of Utils take as now. Fixed, every one of them sees that instant (tests and
// screenshots of date pickers); an invalid date-time gives back the clock. Any thread.
namespace fixed_now {
void set(const QDateTime &now);
} // namespace fixed_now
