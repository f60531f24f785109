// The pictures the window makes before its first frame, on the processor:
// the two fonts' glyph atlases, the rink's and the crowd's textures, and the
// smaller mipmap levels of an atlas, which every uploaded texture gets.
#include <benchmark/benchmark.h>
#include "platform/render/Bitmap.h"
#include "platform/render/Font.h"
#include "rink/CrowdPicture.h"
#include "rink/RinkMarkings.h"

namespace {

void FontAtlas(benchmark::State& state)
{
    const std::string file = platform::Font::DefaultFile(HOCKEY_SOURCE_ASSETS);
    for (auto _ : state) {
        platform::Font font(file);
        benchmark::DoNotOptimize(font.Atlas().Data());
    }
}
BENCHMARK(FontAtlas)->Unit(benchmark::kMillisecond);

void RinkTexture(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RinkMarkings::Paint().Data());
}
BENCHMARK(RinkTexture)->Unit(benchmark::kMillisecond);

void CrowdTexture(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CrowdPicture::Paint().Data());
}
BENCHMARK(CrowdTexture)->Unit(benchmark::kMillisecond);

// Every level below a font atlas's, down to one texel.
void MipLevels(benchmark::State& state)
{
    const platform::Font font(platform::Font::DefaultFile(HOCKEY_SOURCE_ASSETS));
    for (auto _ : state) {
        platform::Bitmap level = font.Atlas().HalfSize();
        while (level.Width() > 1 || level.Height() > 1)
            level = level.HalfSize();
        benchmark::DoNotOptimize(level.Data());
    }
}
BENCHMARK(MipLevels)->Unit(benchmark::kMillisecond);

} // namespace
