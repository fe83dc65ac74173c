#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace zqrender
{

// How far a long render has come, on one line of a terminal: nothing for the
// first second, then the line rewritten a few times a second with the share
// done, the time spent and an estimate of the time left, cleared at the end.
class ProgressLine
{
public:
    using Clock = std::function<double()>;   // seconds, from any origin

    // A null stream shows nothing.
    ProgressLine (std::ostream* out, Clock clock, double delaySeconds = 1.0, double intervalSeconds = 0.25);

    // Cheap enough for every block: the clock is read only now and then.
    void update (long long done, long long total);
    void finish();
    // Time spent on something else (waiting for an answer) is not the render's.
    void leaveOut (double seconds) noexcept { startTime += seconds; }

    static Clock steadyClock();

private:
    std::ostream* out;
    Clock clock;
    double startTime = 0.0, delay, interval, lastShown = -1.0;
    long long lastChecked = -1;
    int shownLength = 0;
};

// The time left when `done` of `total` took `elapsed` seconds, at the same
// pace; nothing until there is something to go by.
std::optional<double> secondsLeft (double elapsed, long long done, long long total);

// A duration as a person reads it: "45 s", "5 min 20 s", "3 h 12 min", "2 d 5 h".
std::string describeDuration (double seconds);

} // namespace zqrender
