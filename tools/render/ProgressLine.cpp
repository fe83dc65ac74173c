#include "ProgressLine.h"

#include <chrono>
#include <string>

namespace zqrender
{

namespace
{
// Samples between reads of the clock: well under a millisecond of rendering.
constexpr long long samplesPerClockRead = 4096;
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

    lastShown = now;
    const auto percent = (int) (100 * done / total);
    const auto text = "render: " + std::to_string (percent) + "% (" + std::to_string ((long long) now) + " s)";
    const auto padding = shownLength > (int) text.size() ? shownLength - (int) text.size() : 0;
    *out << '\r' << text << std::string ((size_t) padding, ' ') << std::flush;
    shownLength = (int) text.size();
}

void ProgressLine::finish()
{
    if (out != nullptr && shownLength > 0)
        *out << '\r' << std::string ((size_t) shownLength, ' ') << '\r' << std::flush;

    shownLength = 0;
}

} // namespace zqrender
