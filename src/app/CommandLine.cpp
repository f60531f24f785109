#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

template <typename T>
T ReadNumber(const std::string& flag, const std::string& text, T min, T max)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > max)
        throw std::invalid_argument(flag + ": expected a number from " + std::to_string(min) + " to " +
                                    std::to_string(max) + ", got \"" + text + "\"");
    return value;
}

double ReadSeconds(const std::string& flag, const std::string& text)
{
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || !std::isfinite(value) || value < 0.0)
        throw std::invalid_argument(flag + ": expected seconds (a number of 0 or more), got \"" + text + "\"");
    return value;
}

} // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args)
{
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw std::invalid_argument(flag + ": a value is missing");
            return args[++i];
        };
        if (flag == "--help" || flag == "-h") {
            line.help = true;
        } else if (flag == "--version") {
            line.version = true;
        } else if (flag == "--headless") {
            line.headless = true;
        } else if (flag == "--scene") {
            line.scene = value();
        } else if (flag == "--seed") {
            line.seed = ReadNumber<std::uint32_t>(flag, value(), 0, std::numeric_limits<std::uint32_t>::max());
        } else if (flag == "--data-dir") {
            line.dataDir = value();
        } else if (flag == "--assets") {
            line.assetsDir = value();
        } else if (flag == "--input") {
            line.inputFile = value();
        } else if (flag == "--autoplay") {
            line.autoplay = true;
        } else if (flag == "--size") {
            const std::string& size = value();
            const std::size_t x = size.find('x');
            if (x == std::string::npos)
                throw std::invalid_argument(flag + ": expected WxH such as 540x960, got \"" + size + "\"");
            line.width = ReadNumber<int>(flag, size.substr(0, x), 1, 16384);
            line.height = ReadNumber<int>(flag, size.substr(x + 1), 1, 16384);
        } else if (flag == "--frames") {
            line.frames = ReadNumber<std::int64_t>(flag, value(), 0, std::numeric_limits<std::int64_t>::max());
        } else if (flag == "--seconds") {
            line.seconds = ReadSeconds(flag, value());
        } else if (flag == "--report") {
            line.reportFile = value();
        } else if (flag == "--screenshot") {
            line.screenshotFile = value();
        } else if (flag == "--stats") {
            line.stats = true;
        } else if (flag == "--debug") {
            line.debug = true;
        } else {
            throw std::invalid_argument("unknown flag \"" + flag + "\" (see --help)");
        }
    }
    if (line.headless && (!line.screenshotFile.empty() || line.stats))
        throw std::invalid_argument(std::string(!line.screenshotFile.empty() ? "--screenshot" : "--stats") +
                                    " needs the window: leave out --headless");
    if (line.autoplay && !line.headless)
        throw std::invalid_argument("--autoplay plays headless: add --headless");
    if (!line.screenshotFile.empty() && line.seconds)
        throw std::invalid_argument("--screenshot counts frames: use --frames, not --seconds");
    return line;
}

const char* CommandLine::Usage()
{
    return "usage: hockey [flags]\n"
           "  (no flags)         play in a window; without a display, a short headless demo\n"
           "  --headless         run without a window on a virtual clock\n"
           "  --scene NAME       start with this scene (default: the loader scene)\n"
           "  --seed N           seed of the random source (default 1)\n"
           "  --data-dir DIR     where the preference store, analytics and log live\n"
           "  --assets DIR       the folder of scenes/ and templates/ (default: the game's own)\n"
           "  --input FILE       input script of pointer steps and prefs (see docs/headless.md)\n"
           "  --autoplay         headless: a built-in player aims and shoots through the joystick\n"
           "  --size WxH         screen (headless) or window size in pixels (default 540x960)\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S seconds of unscaled time (headless default: 60)\n"
           "  --report FILE      headless: write the run's report (see docs/headless.md)\n"
           "  --screenshot FILE  window: render --frames frames (default 60), save the last as PNG, quit\n"
           "  --stats            window: print median and 95th-percentile frame times on closing\n"
           "  --debug            show the debug level selector; in a window also draw the debug lines\n"
           "  --version          print the version\n"
           "  --help             print this list\n";
}
