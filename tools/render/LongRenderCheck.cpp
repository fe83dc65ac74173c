/*
 * Decides once, from a render's early pace, whether it goes on. update keeps answering measuring
 * until it can judge, and then repeats its verdict without asking again.
 */
#include "LongRenderCheck.h"

namespace zqrender
{

// startTime calls the member clock, which is declared earlier and so already set.
LongRenderCheck::LongRenderCheck (ProgressLine::Clock c, Ask a, std::ostream& n, double limitSeconds, double measureSeconds)
    : clock (std::move (c)), ask (std::move (a)), notes (n), limit (limitSeconds), measure (measureSeconds),
      startTime (clock())
{
}

LongRenderCheck::Verdict LongRenderCheck::update (long long done, long long total)
{
    if (verdict != Verdict::measuring)
        return verdict;

    if (done >= total)
        return verdict = Verdict::goOn;

    const auto elapsed = clock() - startTime;
    const auto left = secondsLeft (elapsed, done, total);

    if (elapsed < measure || ! left.has_value())
        return verdict;

    // The limit covers the whole render: with 1 second gone, 3600 left is over a limit of 3600.
    if (elapsed + *left <= limit)
        return verdict = Verdict::goOn;

    const auto estimate = "this render will take about " + describeDuration (elapsed + *left)
                        + " (estimated from its first " + describeDuration (elapsed) + ")";

    if (ask == nullptr)
    {
        notes << "render: " << estimate << "; going on" << std::endl;
        return verdict = Verdict::goOn;
    }

    if (ask ("render: " + estimate + ". Go on? [y/N] "))
        return verdict = Verdict::goOn;

    notes << "render: stopped before writing anything" << std::endl;
    return verdict = Verdict::stop;
}

} // namespace zqrender
