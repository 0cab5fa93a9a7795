#pragma once
// The times every command shows: the start, the elapsed time, the short date.
#include <chrono>
#include <cstdint>
#include <string>

namespace brantovel {

std::string FormatElapsed(std::uint32_t milliseconds);
std::uint32_t TickCount();                        // milliseconds of a steady clock, wrapping
std::string CurrentTimeText();                    // HH:mm:ss, the long time format
std::string StartedAtText();                      // output text 111 + " " + the current time
// A moment as the regional short date with two-digit day and month: dd-mm-yyyy.
std::string ShortDateText(std::chrono::system_clock::time_point moment);

}  // namespace brantovel
