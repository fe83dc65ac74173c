#pragma once

#include <functional>
#include <ostream>

namespace zqrender
{

// How far a long render has come, on one line of a terminal: nothing for the
// first second, then the line rewritten a few times a second, cleared at the end.
class ProgressLine
{
public:
    using Clock = std::function<double()>;   // seconds, from any origin

    // A null stream shows nothing.
    ProgressLine (std::ostream* out, Clock clock, double delaySeconds = 1.0, double intervalSeconds = 0.25);

    // Cheap enough for every block: the clock is read only now and then.
    void update (long long done, long long total);
    void finish();

    static Clock steadyClock();

private:
    std::ostream* out;
    Clock clock;
    double startTime = 0.0, delay, interval, lastShown = -1.0;
    long long lastChecked = -1;
    int shownLength = 0;
};

} // namespace zqrender
