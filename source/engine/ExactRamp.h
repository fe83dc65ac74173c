#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

// Repeated addition of one increment, with every sum rounded exactly as a
// loop that adds it once per sample rounds it, but written a run at a time.
//
// While a value p stays within one binade [2^e, 2^(e+1)), every p + inc rounds
// to p plus the same multiple d of the binade's spacing (unless inc falls
// exactly halfway between two multiples, where the rounding depends on p).
// So the loop's values there are p, p + d, p + 2d, ..., each exact: they can
// be computed independently of each other. A step that leaves the binade, and
// values too small to have a usable spacing, take the loop's own addition.
namespace ExactRamp
{
// The exponent of a normal p (floor of log2), read from its bits; the library
// calls that do it cost more than the rest of a run.
template <typename T>
int exponentOf (T p) noexcept
{
    using Bits = std::conditional_t<sizeof (T) == 8, std::uint64_t, std::uint32_t>;
    constexpr int digits = std::numeric_limits<T>::digits - 1;
    constexpr int bias = std::numeric_limits<T>::max_exponent - 1;
    Bits bits {};
    std::memcpy (&bits, &p, sizeof (T));
    return (int) ((bits >> digits) & (Bits) (2 * bias + 1)) - bias;
}

// 2^k for k in the normal range.
template <typename T>
T powerOfTwo (int k) noexcept
{
    using Bits = std::conditional_t<sizeof (T) == 8, std::uint64_t, std::uint32_t>;
    constexpr int digits = std::numeric_limits<T>::digits - 1;
    constexpr int bias = std::numeric_limits<T>::max_exponent - 1;
    const Bits bits = (Bits) (k + bias) << digits;
    T p {};
    std::memcpy (&p, &bits, sizeof (T));
    return p;
}

// How many more additions of inc to p (p > 0) each add exactly `step`; 0 where
// the next one must be done as the loop does it.
template <typename T>
std::int64_t steadyRun (T p, T inc, T& step) noexcept
{
    constexpr int digits = std::numeric_limits<T>::digits - 1; // stored mantissa bits
    constexpr int lowestExponent = std::numeric_limits<T>::min_exponent + digits;
    if (! (p > (T) 0) || ! (inc > (T) 0) || ! std::isfinite (p) || ! std::isfinite (inc))
        return 0;

    const int e = exponentOf (p);
    if (e < lowestExponent || e >= digits)
        return 0;

    // The increment in units of the binade's spacing; beyond the binade's
    // width the next sum leaves it anyway.
    const T units = inc * powerOfTwo<T> (digits - e);
    if (units >= powerOfTwo<T> (digits + 1))
        return 0;
    const auto whole = (std::int64_t) units; // units >= 0: truncation is floor
    const T fraction = units - (T) whole;
    if (fraction == (T) 0.5)
        return 0;

    const auto multiple = whole + (fraction > (T) 0.5 ? 1 : 0);
    const T spacing = powerOfTwo<T> (e - digits);
    step = (T) multiple * spacing;

    // Room left in the binade, in spacings, keeping one spacing free so the
    // last exact sum still rounds within it.
    const T top = powerOfTwo<T> (e + 1);
    const auto room = (std::int64_t) ((top - p) / spacing) - 1;
    if (room < 1)
        return 0;
    return multiple == 0 ? std::numeric_limits<std::int64_t>::max() : room / multiple;
}

// start + inc + inc + ... (n additions), rounded as the loop rounds it.
template <typename T>
T sum (T start, T inc, int n) noexcept
{
    T p = start;
    for (int i = 0; i < n;)
    {
        T step {};
        const auto run = steadyRun (p, inc, step);
        if (run < 1)
        {
            p += inc;
            ++i;
            continue;
        }
        const int m = run < (std::int64_t) (n - i) ? (int) run : n - i;
        p += (T) m * step;
        i += m;
    }
    return p;
}

// out[i] = p, then p = p + inc less one where that reaches 1: the phases of a
// ramp in [0, 1) whose increment is below one. Returns the phase after the
// last. With no out, only that phase is worked out, a run at a time.
template <typename T>
T writeWrapped (T* out, T p, T inc, int n) noexcept
{
    for (int i = 0; i < n;)
    {
        T step {};
        const auto run = steadyRun (p, inc, step);
        if (run < 1)
        {
            if (out != nullptr)
                out[i] = p;
            ++i;
            p += inc;
            if (p >= (T) 1)
                p -= (T) 1;
            continue;
        }
        // The steps that stay below 1 (the binade ends at 1 at the latest).
        const int m = run < (std::int64_t) (n - i) ? (int) run : n - i;
        if (out != nullptr)
        {
            T* o = out + i;
            for (int j = 0; j < m; ++j)
                o[j] = p + (T) j * step;
        }
        p += (T) m * step;
        i += m;
    }
    return p;
}
} // namespace ExactRamp
