/*
 * Turns clock readings into status texts: the elapsed time, the current local time, a short date
 * and the start line.
 */
#include "text/status.h"

#include <chrono>
#include <ctime>

#include "text/numbers.h"
#include "text/output_texts.h"

namespace brantovel {

std::string FormatElapsed(std::uint32_t milliseconds) {
    // Days, hours, minutes and seconds, each as two digits. For example, 3'723'000 ms gives
    // "00:01:02:03", and the leftover milliseconds are dropped.
    constexpr std::uint32_t kUnits[] = {86'400'000, 3'600'000, 60'000, 1'000};
    std::string text;
    for (const std::uint32_t unit : kUnits) {
        if (!text.empty()) text += ':';
        text += PadNumber(milliseconds / unit, 2);
        milliseconds %= unit;
    }
    return text;
}

std::uint32_t TickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Truncated to 32 bits, so the count wraps about every 49.7 days. An unsigned difference of
    // two ticks still measures an interval shorter than that across one wrap.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::string CurrentTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

std::string ShortDateText(std::chrono::system_clock::time_point moment) {
    const std::time_t t = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d-%m-%Y", &local);
    return text;
}

std::string StartedAtText() { return UitvoerTekst(kGestartOm) + " " + CurrentTimeText(); }

}  // namespace brantovel
