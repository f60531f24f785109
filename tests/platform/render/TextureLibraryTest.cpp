#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include "app/TempFolder.h"
#include "platform/render/Bitmap.h"
#include "platform/render/TextureLibrary.h"

using namespace platform;

namespace {

TEST(Bitmap, PngFilesKeepTheirPixelsAndRowOrder)
{
    TempFolder dir;
    Bitmap bitmap(3, 2, Color(0, 0, 0, 1));
    bitmap.SetPixel(0, 0, Color(1, 0, 0, 1));  // bottom left
    bitmap.SetPixel(2, 1, Color(0, 0, 1, 0.5f));  // top right
    bitmap.WritePng(dir.File("b.png"));
    const Bitmap read = Bitmap::ReadFile(dir.File("b.png"));
    ASSERT_EQ(read.Width(), 3);
    ASSERT_EQ(read.Height(), 2);
    EXPECT_EQ(read.Pixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_NEAR(read.Pixel(2, 1).a, 0.5f, 0.003f);
    EXPECT_EQ(read.Pixel(1, 1), Color(0, 0, 0, 1));

    EXPECT_THROW(bitmap.WritePng(dir.File("missing/b.png")), std::runtime_error);
    try {
        Bitmap::ReadFile(dir.File("none.png"));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("none.png"), std::string::npos);
    }
}

// Each smaller mipmap level must come out as the GL driver's own
// glGenerateMipmap makes it, or small text and far ice would change: a row's
// pair averaged rounding half up, then the two rows the same way. The blocks
// are ones read back from the driver's own levels.
TEST(Bitmap, HalfSizeAveragesEachBlockAsTheDriverDoes)
{
    const struct {
        int below[2], above[2];  // the block's bottom and top rows
        int expected;
    } blocks[] = {
        {{0, 0}, {25, 0}, 7},        // 6.25 of the plain mean
        {{0, 0}, {16, 13}, 8},       // 7.25
        {{60, 151}, {102, 255}, 143},  // 142
        {{151, 48}, {255, 82}, 135},   // 134
        {{0, 13}, {0, 0}, 4},        // 3.25
        {{254, 255}, {113, 255}, 220},
        {{0, 0}, {0, 0}, 0},
        {{255, 255}, {255, 255}, 255},
    };
    for (const auto& b : blocks) {
        Bitmap block(2, 2);
        auto set = [&](int x, int y, int v) { block.Data()[(y * 2 + x) * 4 + 3] = static_cast<std::uint8_t>(v); };
        set(0, 0, b.below[0]);
        set(1, 0, b.below[1]);
        set(0, 1, b.above[0]);
        set(1, 1, b.above[1]);
        const Bitmap half = block.HalfSize();
        ASSERT_EQ(half.Width(), 1);
        ASSERT_EQ(half.Height(), 1);
        EXPECT_EQ(half.Data()[3], b.expected) << b.below[0] << " " << b.below[1] << " / " << b.above[0] << " " << b.above[1];
    }

    // A strip keeps its edge of 1 and averages along its length only.
    Bitmap strip(4, 1);
    for (int x = 0; x < 4; ++x)
        strip.Data()[x * 4] = static_cast<std::uint8_t>(x * 85);  // 0, 85, 170, 255
    const Bitmap half = strip.HalfSize();
    ASSERT_EQ(half.Width(), 2);
    ASSERT_EQ(half.Height(), 1);
    EXPECT_EQ(half.Data()[0], 43);
    EXPECT_EQ(half.Data()[4], 213);
    EXPECT_EQ(half.HalfSize().Data()[0], 128);

    // Each texel of a level reads its own block; an odd last row and column fall out.
    Bitmap odd(5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            odd.Data()[(y * 5 + x) * 4 + 1] = static_cast<std::uint8_t>(10 * x + 50 * y);
    const Bitmap level = odd.HalfSize();
    ASSERT_EQ(level.Width(), 2);
    ASSERT_EQ(level.Height(), 2);
    const int expected[] = {30, 50, 130, 150};  // 20 x + 100 y + 30
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(level.Data()[i * 4 + 1], expected[i]) << "texel " << i % 2 << ", " << i / 2;
}

// The engine's own shapes, then what the game painted, then the assets' images.
TEST(TextureLibrary, NamesResolveToBuiltInsPaintedPicturesOrImageFiles)
{
    TempFolder dir;
    std::filesystem::create_directories(dir.Path() / "textures");
    Bitmap(2, 2, Color(0, 1, 0, 1)).WritePng(dir.File("textures/Coin.png"));
    Bitmap(2, 2, Color(0, 0, 1, 1)).WritePng(dir.File("textures/Flag.png"));
    TextureLibrary library(dir.Path().string());
    int painted = 0;
    library.Add("Flag", [&] { return ++painted, Bitmap(1, 1, Color(1, 0, 0, 1)); });
    library.Add("Flag", [&] { return ++painted, Bitmap(1, 1, Color(1, 1, 0, 1)); });
    EXPECT_EQ(painted, 0) << "painted only when loaded";

    EXPECT_EQ(library.Load("White").Pixel(0, 0), Color(1.0f));
    EXPECT_EQ(library.Load("Coin").Pixel(1, 1), Color(0, 1, 0, 1));
    const Bitmap blob = library.Load("Blob");
    const int n = blob.Width();
    EXPECT_GT(blob.Pixel(n / 2, n / 2).a, 0.95f);
    EXPECT_EQ(blob.Pixel(0, 0).a, 0.0f);
    EXPECT_GT(blob.Pixel(n / 2, n / 2).a, blob.Pixel(n / 2 + n / 4, n / 2).a);
    EXPECT_EQ(library.Load("Flag").Pixel(0, 0), Color(1, 1, 0, 1)) << "the later picture, before the file";
    EXPECT_EQ(painted, 1);
    try {
        library.Load("Sponge");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Sponge"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("textures"), std::string::npos);
    }
}

} // namespace
