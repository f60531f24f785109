#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

// Loudness measures of a mono mix, as an ear would judge clipping and cut-offs.
namespace audio_levels {

inline float Rms(const std::vector<float>& s, std::size_t from, std::size_t count)
{
    double sum = 0.0;
    const std::size_t end = std::min(s.size(), from + count);
    for (std::size_t i = from; i < end; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return end > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(end - from))) : 0.0f;
}

inline float Peak(const std::vector<float>& s)
{
    float peak = 0.0f;
    for (const float v : s)
        peak = std::max(peak, std::abs(v));
    return peak;
}

// The first sample (a multiple of 1 ms) after which the last 10 ms held an
// RMS above 0.1 and the next 10 ms fall silent (RMS below 0.001): a sound
// that stops dead instead of fading.
inline std::optional<std::size_t> StopDead(const std::vector<float>& s, int rate)
{
    const auto ms = static_cast<std::size_t>(rate / 1000), window = 10 * ms;
    for (std::size_t at = window; at + window <= s.size(); at += ms)
        if (Rms(s, at - window, window) > 0.1f && Rms(s, at, window) < 0.001f)
            return at;
    return std::nullopt;
}

inline float Decibels(float ratio) { return 20.0f * std::log10(ratio); }

} // namespace audio_levels
