#pragma once

// The sequencer control panels place their parts at fractions of their own
// size, truncated as the layout's own numbers are.
namespace SeqPanelLayout
{
inline int part (float factor, int length)
{
    return (int) (factor * (float) length);
}
} // namespace SeqPanelLayout
