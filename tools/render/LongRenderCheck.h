#pragma once

#include "ProgressLine.h"

#include <functional>
#include <ostream>
#include <string>

namespace zqrender
{

// Whether a render may take its time. Over its first second the render's
// pace is measured (the output is held meanwhile); a render whose estimate
// passes the limit is said so, and, where someone can answer, asked about.
class LongRenderCheck
{
public:
    enum class Verdict { measuring, goOn, stop };

    // Asks a yes/no question and returns the answer; null where nobody can answer.
    using Ask = std::function<bool (const std::string& question)>;

    LongRenderCheck (ProgressLine::Clock clock, Ask ask, std::ostream& notes,
                     double limitSeconds = 3600.0, double measureSeconds = 1.0);

    // Call after each block until it stops measuring.
    Verdict update (long long done, long long total);

private:
    ProgressLine::Clock clock;
    Ask ask;
    std::ostream& notes;
    double limit, measure, startTime;
    Verdict verdict = Verdict::measuring;
};

} // namespace zqrender
