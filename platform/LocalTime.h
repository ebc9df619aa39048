#pragma once

#include <ctime>

// Date-time values are days since 30 December 1899 as a double, the fraction
// being the time of day, in the local time zone: the form in which drawings
// and file dates are compared and shown.

// The local date-time of a moment given in Unix time.
double LocalDateTimeFromUnix(const timespec& t);

// The current local date-time.
double LocalDateTimeNow();

// The local date-time of a moment as a DOS file date keeps it: local time,
// seconds rounded down to even, and the years 1980-2107 only (a moment
// outside becomes the nearest end of that range).
double LocalDosDateTimeFromUnix(const timespec& t);
