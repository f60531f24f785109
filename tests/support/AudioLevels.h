#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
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

// How far the sharpest step from one sample to the next stands out from
// the steps around it (within 2.5 ms either side): a click is a step many
// times its neighbours, while noise and tones, however loud, stay within a
// few. Steps too small to hear (under 0.01) are left out. where, when
// given, gets the sample of the sharpest step.
inline float WorstClick(const std::vector<float>& s, int rate, std::size_t* where = nullptr)
{
    const std::size_t half = static_cast<std::size_t>(rate) / 400;
    std::vector<double> sum(s.size() + 1, 0.0);  // running sum of the squared steps
    for (std::size_t i = 1; i < s.size(); ++i)
        sum[i + 1] = sum[i] + static_cast<double>(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    float worst = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const float step = std::abs(s[i] - s[i - 1]);
        if (step < 0.01f)
            continue;
        const std::size_t from = i > half + 1 ? i - half : 1, to = std::min(s.size(), i + half + 1);
        // The neighbours without the step itself.
        const double around = (sum[to] - sum[from] - static_cast<double>(step) * step) / static_cast<double>(to - from - 1);
        const float ratio = step / static_cast<float>(std::sqrt(std::max(around, 1e-10)));
        if (ratio > worst) {
            worst = ratio;
            if (where)
                *where = i;
        }
    }
    return worst;
}

// A stretch this loud (RMS, -50 dBFS) is heard in a quiet room.
constexpr float kHeard = 0.00316f;

// The longest run of 10 ms stretches quieter than kHeard between two samples, in seconds.
inline double LongestSilence(const std::vector<float>& s, int rate, std::size_t from, std::size_t to)
{
    const auto window = static_cast<std::size_t>(rate / 100);
    std::size_t run = 0, longest = 0;
    for (std::size_t at = from; at + window <= std::min(to, s.size()); at += window) {
        run = Rms(s, at, window) < kHeard ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return static_cast<double>(longest * window) / rate;
}

// The mix as a 16-bit mono WAV file, to listen to a test's match.
inline void WriteWav(const char* file, const std::vector<float>& s, int rate)
{
    std::ofstream out(file, std::ios::binary);
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const auto data = static_cast<std::uint32_t>(s.size() * 2);
    out << "RIFF";
    put(36 + data, 4);
    out << "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate) * 2, 4), put(2, 2), put(16, 2);
    out << "data";
    put(data, 4);
    for (const float v : s)
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f)), 2);
}

} // namespace audio_levels
