#pragma once

#include <array>
#include <cstddef>
#include <cstring>

// The last value worked out from N settings, kept until one of them changes:
// rates and smoothing coefficients are read every block but change seldom,
// and each costs a pow or an exp. Inputs compare bit for bit, so a setting
// that is not a number still matches itself and 0 never stands in for -0.
template <size_t N>
class SettingMemo
{
public:
    template <typename Compute>
    float get (const std::array<float, N>& inputs, Compute&& compute)
    {
        if (! known || std::memcmp (inputs.data(), last.data(), sizeof (last)) != 0)
        {
            last = inputs;
            value = compute();
            known = true;
        }
        return value;
    }

    void forget() noexcept { known = false; }

private:
    std::array<float, N> last {};
    float value = 0.0f;
    bool known = false;
};
