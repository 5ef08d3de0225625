// The platform date-time value and its calendar: days since 1899-12-30 00:00, the fraction being
// the time of day (15 minutes are 1/96). Plain arithmetic on the proleptic Gregorian calendar: a
// value is a wall time of no particular zone, and nothing here reads a clock or a time zone.
#pragma once

using TDateTime = double;

// The value of a calendar date and time of day.
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int millisecond = 0);
// The calendar date of t's whole day.
void DecodeDate(TDateTime t, int& year, int& month, int& day);
// The time of day of t's fraction, rounded to the millisecond and never past 23:59:59.999.
void DecodeTime(TDateTime t, int& hour, int& minute, int& second, int& millisecond);
