/*
 * Turns sample counts into a status line that overwrites itself. update() passes two gates, first
 * samples since the last clock read, then seconds since the last line shown, and only then formats
 * text. Times are relative to startTime, and shownLength remembers how much finish() has to blank
 * out.
 */
#include "ProgressLine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace zqrender
{

namespace
{
// Samples between reads of the clock: well under a millisecond of rendering.
constexpr long long samplesPerClockRead = 4096;
}

std::optional<double> secondsLeft (double elapsed, long long done, long long total)
{
    if (done <= 0 || total <= 0 || elapsed <= 0.0)
        return std::nullopt;

    // At 10 s for 25 of 100, the other 75 take 10 * 75 / 25 = 30 s. A done beyond total counts as
    // total and leaves 0.
    return elapsed * (double) (total - std::min (done, total)) / (double) done;
}

std::string describeDuration (double seconds)
{
    // Limited before rounding, so the result fits a long long.
    const auto whole = (long long) std::llround (std::max (0.0, std::min (seconds, 1.0e15)));
    const long long units[] = { 86400, 3600, 60, 1 };
    const char* names[] = { "d", "h", "min", "s" };

    for (int i = 0; i < 3; ++i)
    {
        if (whole < units[i])
            continue;

        // Only two units are shown and the remainder is cut off: 3725 s gives 1 h and 125 / 60 = 2
        // min, without the last 5 s.
        const auto larger = whole / units[i], smaller = (whole % units[i]) / units[i + 1];
        return std::to_string (larger) + " " + names[i] + (smaller > 0 ? " " + std::to_string (smaller) + " " + names[i + 1] : "");
    }

    return std::to_string (whole) + " s";
}

ProgressLine::ProgressLine (std::ostream* o, Clock c, double delaySeconds, double intervalSeconds)
    : out (o), clock (std::move (c)), delay (delaySeconds), interval (intervalSeconds)
{
    if (out != nullptr)
        startTime = clock();
}

ProgressLine::Clock ProgressLine::steadyClock()
{
    return []
    {
        return std::chrono::duration<double> (std::chrono::steady_clock::now().time_since_epoch()).count();
    };
}

void ProgressLine::update (long long done, long long total)
{
    if (out == nullptr || total <= 0 || (lastChecked >= 0 && done - lastChecked < samplesPerClockRead))
        return;

    lastChecked = done;
    const auto now = clock() - startTime;

    if (now < delay || (lastShown >= 0.0 && now - lastShown < interval))
        return;

    // Rounding down keeps 9999 of 10000 at 99.9%, where printf alone would show 100.0%.
    lastShown = now;
    // Tenths of a percent (thousandths below one), never rounded up.
    const auto share = 100.0 * (double) done / (double) total;
    const auto places = share < 1.0 ? 1000.0 : 10.0;
    char percent[24];
    std::snprintf (percent, sizeof (percent), share < 1.0 ? "%.3f" : "%.1f", std::floor (share * places) / places);
    auto text = "render: " + std::string (percent) + "% after " + describeDuration (std::floor (now));

    if (const auto left = secondsLeft (now, done, total))
        text += ", about " + describeDuration (*left) + " left";

    // A carriage return erases nothing, so a line of 44 characters after one of 50 needs 6 spaces
    // to cover the old end.
    const auto padding = shownLength > (int) text.size() ? shownLength - (int) text.size() : 0;
    *out << '\r' << text << std::string ((size_t) padding, ' ') << std::flush;
    shownLength = (int) text.size();
}

void ProgressLine::finish()
{
    if (out != nullptr && shownLength > 0)
        *out << '\r' << std::string ((size_t) shownLength, ' ') << '\r' << std::flush;

    // With no length left, a second finish() writes nothing.
    shownLength = 0;
}

} // namespace zqrender
