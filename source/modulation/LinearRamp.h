#pragma once

// A value that glides to each new target in a straight line over a fixed
// number of samples: the values juce::SmoothedValue<float, Linear> gives
// sample by sample, written a block at a time.
class LinearRamp
{
public:
    // Sets the glide length and ends any glide at its target.
    void reset (int numSteps) noexcept
    {
        stepsToTarget = numSteps;
        current = target;
        countdown = 0;
    }

    void setTargetValue (float newTarget) noexcept
    {
        if (newTarget == target)
            return;

        target = newTarget;
        if (stepsToTarget <= 0)
        {
            current = target;
            countdown = 0;
            return;
        }
        countdown = stepsToTarget;
        step = (target - current) / (float) countdown;
    }

    bool isSmoothing() const noexcept { return countdown > 0; }
    float getTargetValue() const noexcept { return target; }

    // The next n values; the last step of a glide lands on the target exactly.
    void write (float* out, int n) noexcept
    {
        const int gliding = countdown > 1 ? (countdown - 1 < n ? countdown - 1 : n) : 0;
        const float increment = step;
        float value = current;
        for (int i = 0; i < gliding; ++i)
        {
            value += increment;
            out[i] = value;
        }
        current = value;
        countdown -= gliding;

        if (gliding < n && countdown == 1)
        {
            countdown = 0;
            current = target;
        }
        const float rest = target;
        for (int i = gliding; i < n; ++i)
            out[i] = rest;
    }

private:
    float target = 0.0f, current = 0.0f, step = 0.0f;
    int countdown = 0, stepsToTarget = 0;
};
