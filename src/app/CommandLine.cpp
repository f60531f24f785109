#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>
#include "platform/services/MessageText.h"

namespace {

template <typename T>
T ReadNumber(const std::string& flag, const std::string& text, T min, T max)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > max)
        throw std::invalid_argument(flag + ": expected a number from " + std::to_string(min) + " to " +
                                    std::to_string(max) + ", got \"" + platform::Shown(text) + "\"");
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
        throw std::invalid_argument(flag + ": expected seconds (a number of 0 or more), got \"" + platform::Shown(text) + "\"");
    return value;
}

// Balance runs: levels within reach of a designer, matches within a day.
constexpr int kMostLevels = 10000;
constexpr int kMostMatches = 1000000;
constexpr int kMostJobs = 1024;
constexpr int kMostShards = 100000;

// Two numbers "A-B" (levels) or "I/K" (slice I of K), 1 <= first <= second <= most;
// `form` names them as the message shows them ("levels A-B").
std::pair<int, int> ReadOrdered(const std::string& flag, const std::string& text, char separator, int most,
                                const std::string& form, const std::string& example)
{
    const std::string first = form.substr(form.size() - 3, 1), second = form.substr(form.size() - 1);
    const auto bad = [&] {
        return std::invalid_argument(flag + ": expected " + form + " with 1 <= " + first + " <= " + second +
                                     " <= " + std::to_string(most) + ", such as " + example + ", got \"" +
                                     platform::Shown(text) + "\"");
    };
    const std::size_t at = text.find(separator);
    if (at == std::string::npos)
        throw bad();
    std::pair<int, int> read;
    try {
        read = {ReadNumber<int>(flag, text.substr(0, at), 1, most), ReadNumber<int>(flag, text.substr(at + 1), 1, most)};
    } catch (const std::invalid_argument&) {
        throw bad();
    }
    if (read.first > read.second)
        throw bad();
    return read;
}

// A merge only reads finished runs' folders and writes into --out.
void CheckMerge(const CommandLine& line, const std::vector<std::string>& flags)
{
    if (line.mergeDirs.empty())
        return;
    for (const std::string& flag : flags)
        if (flag != "--merge" && flag != "--out")
            throw std::invalid_argument(flag + " does not go with --merge (it only combines the folders of finished "
                                              "slices into --out)");
}

// The flags a balance run decides for itself, and the ones only it reads.
void CheckSimulate(const CommandLine& line)
{
    if (!line.simulate) {
        const char* stray = line.levelFrom ? "--levels" : line.jobs ? "--jobs" : line.shard ? "--shard"
                            : !line.outDir.empty() && line.mergeDirs.empty() ? "--out"
                            : line.worker ? "--simulate-worker" : nullptr;
        if (stray)
            throw std::invalid_argument(std::string(stray) + " belongs to a balance run: add --simulate N");
        return;
    }
    const std::pair<bool, const char*> refused[] = {
        {line.headless, "--headless"},        {!line.scene.empty(), "--scene"},
        {!line.dataDir.empty(), "--data-dir"}, {!line.inputFile.empty(), "--input"},
        {line.autoplay, "--autoplay"},        {line.frames.has_value(), "--frames"},
        {line.seconds.has_value(), "--seconds"}, {!line.reportFile.empty(), "--report"},
        {!line.screenshotFile.empty(), "--screenshot"}, {line.stats, "--stats"},
        {line.debug, "--debug"},              {!line.recordFile.empty(), "--record"},
        {!line.traceFile.empty(), "--trace"},
        {!line.replayFile.empty(), "--replay"}, {line.watch, "--watch"},
    };
    for (const auto& [given, flag] : refused)
        if (given)
            throw std::invalid_argument(std::string(flag) +
                                        " does not go with --simulate (every match starts from the loader, "
                                        "headless, with the autopilot and a data folder of its job)");
    if (line.worker && (!line.jobs || *line.worker >= *line.jobs))
        throw std::invalid_argument("--simulate-worker: expected a job number below --jobs");
}

// A replay takes the seed, the first scene, the screen and its safe area and
// the debug aids from its file, and plays no other input.
void CheckReplay(const CommandLine& line, const std::vector<std::string>& flags)
{
    if (line.replayFile.empty()) {
        if (!line.clipFile.empty())
            throw std::invalid_argument("--clip makes a video of a recorded session: add --replay SESSION");
        return;
    }
    if (!line.clipFile.empty() && !(line.clipFile.ends_with(".webm") || line.clipFile.ends_with(".mp4")))
        throw std::invalid_argument("--clip: expected a file ending in .webm or .mp4, got \"" + line.clipFile + "\"");
    for (const char* flag : {"--seed", "--scene", "--size", "--safe-area", "--debug", "--input", "--autoplay"})
        for (const std::string& given : flags)
            if (given == flag && !(given == std::string("--size") && !line.clipFile.empty()))
                throw std::invalid_argument(std::string(flag) +
                                            " does not go with --replay (the session file says what was played)");
    if (line.watch)
        throw std::invalid_argument("--watch does not go with --replay (a replay plays the recorded scenes)");
    if (line.seconds)
        throw std::invalid_argument("--replay plays the recorded frames: use --frames to stop sooner, not --seconds");
}

// "T,R,B,L": four pixel counts, as the phone's own safe area gives them.
platform::SafeAreaInsets ReadSafeArea(const std::string& flag, const std::string& text)
{
    std::vector<std::string> parts{""};
    for (const char c : text) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    if (parts.size() != 4)
        throw std::invalid_argument(flag + ": expected four pixel counts TOP,RIGHT,BOTTOM,LEFT such as 130,0,100,0, got \"" +
                                    platform::Shown(text) + "\"");
    auto inset = [&](std::size_t i) { return static_cast<float>(ReadNumber<int>(flag, parts[i], 0, 16384)); };
    return {inset(0), inset(1), inset(2), inset(3)};
}

} // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args)
{
    CommandLine line;
    std::vector<std::string> flags;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--flag=value" is "--flag value"; a value so given may start with "--".
        const std::size_t equals = args[i].starts_with("--") ? args[i].find('=') : std::string::npos;
        const std::string flag = platform::Shown(args[i].substr(0, equals));
        std::optional<std::string> inlined;
        if (equals != std::string::npos)
            inlined = args[i].substr(equals + 1);
        flags.push_back(flag);
        auto value = [&]() -> std::string {
            if (inlined)
                return *std::exchange(inlined, std::nullopt);
            // The next flag is not this one's value: "--scene --seconds 2" lacks the scene.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--"))
                throw std::invalid_argument(flag + ": a value is missing");
            return args[++i];
        };
        // One branch a flag, much as --help lists them: the run, the files a session
        // writes or plays again, then the balance run and its slices.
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
                throw std::invalid_argument(flag + ": expected WxH such as 540x960, got \"" + platform::Shown(size) + "\"");
            line.width = ReadNumber<int>(flag, size.substr(0, x), 1, 16384);
            line.height = ReadNumber<int>(flag, size.substr(x + 1), 1, 16384);
            line.sizeGiven = true;
        } else if (flag == "--safe-area") {
            line.safeArea = ReadSafeArea(flag, value());
        } else if (flag == "--frames") {
            line.frames = ReadNumber<std::int64_t>(flag, value(), 0, std::numeric_limits<std::int64_t>::max());
        } else if (flag == "--seconds") {
            line.seconds = ReadSeconds(flag, value());
        } else if (flag == "--report") {
            line.reportFile = value();
        } else if (flag == "--record") {
            line.recordFile = value();
        } else if (flag == "--trace") {
            line.traceFile = value();
        } else if (flag == "--replay") {
            line.replayFile = value();
        } else if (flag == "--clip") {
            line.clipFile = value();
        } else if (flag == "--screenshot") {
            line.screenshotFile = value();
        } else if (flag == "--stats") {
            line.stats = true;
        } else if (flag == "--debug") {
            line.debug = true;
        } else if (flag == "--watch") {
            line.watch = true;
        } else if (flag == "--simulate") {
            line.simulate = ReadNumber<int>(flag, value(), 1, kMostMatches);
        } else if (flag == "--levels") {
            const auto [from, to] = ReadOrdered(flag, value(), '-', kMostLevels, "levels A-B", "1-10");
            line.levelFrom = from;
            line.levelTo = to;
        } else if (flag == "--jobs") {
            line.jobs = ReadNumber<int>(flag, value(), 1, kMostJobs);
        } else if (flag == "--out") {
            line.outDir = value();
        } else if (flag == "--simulate-worker") {
            line.worker = ReadNumber<int>(flag, value(), 0, kMostJobs - 1);
        } else if (flag == "--shard") {
            const auto [shard, shards] = ReadOrdered(flag, value(), '/', kMostShards, "I/K", "2/4");
            line.shard = shard;
            line.shards = shards;
        } else if (flag == "--merge") {
            if (inlined)
                line.mergeDirs.push_back(*std::exchange(inlined, std::nullopt));
            while (i + 1 < args.size() && !args[i + 1].starts_with("--"))
                line.mergeDirs.push_back(args[++i]);
            if (line.mergeDirs.empty())
                throw std::invalid_argument(flag + ": expected the folders of a run's slices");
        } else {
            throw std::invalid_argument("unknown flag \"" + flag + "\" (see --help)");
        }
        if (inlined)
            throw std::invalid_argument(flag + " takes no value, got \"" + platform::Shown(*inlined) + "\"");
    }
    // Flags that make sense only together, or never together.
    CheckMerge(line, flags);
    CheckSimulate(line);
    CheckReplay(line, flags);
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
           "  --safe-area T,R,B,L  pixels of the screen's edges that a notch or a home bar covers, from\n"
           "                     the top, right, bottom and left: the buttons keep clear (default 0,0,0,0)\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S seconds of unscaled time (headless default: 60)\n"
           "  --report FILE      write the run's report when it ends (see docs/headless.md)\n"
           "  --record FILE      write the session as it is played, frame by frame (see docs/headless.md)\n"
           "  --trace FILE       write every rigid body's position and velocity, a JSON line per frame\n"
           "  --replay FILE      play a recorded session again from a fresh data folder: in a window,\n"
           "                     headless with --headless or without a display\n"
           "  --clip OUT         with --replay: write the session's last goal by the player as a video\n"
           "                     (.webm or .mp4) at its screen size, or --size; needs a display for GL\n"
           "  --screenshot FILE  window: render --frames frames (default 60), save the last as PNG, quit\n"
           "  --stats            window: on closing, print the frame count, the median and 95th-percentile\n"
           "                     frame times (CPU; wall time to update, draw and present), the draw\n"
           "                     calls, state changes and triangles per frame, and when the first and\n"
           "                     the last frame were shown (see docs/window.md)\n"
           "  --watch            load the scene again when its file, a template it places or the build\n"
           "                     list changes; a broken edit shows its error and the last good scene\n"
           "                     plays on (see docs/levels.md)\n"
           "  --debug            show the debug level selector; in a window also draw the debug lines\n"
           "  --simulate N       balance run: N headless matches per level by the autopilot, then a\n"
           "                     table per level, its CSV and a plot of the win rate (see docs/simulate.md)\n"
           "  --levels A-B       balance run: level numbers A to B (default: every level scene once)\n"
           "  --jobs J           balance run: J processes side by side (default: one per core)\n"
           "  --out DIR          balance run: folder of balance.csv and win-rate.svg (default: balance)\n"
           "  --shard I/K        balance run: play only slice I of K disjoint slices of the run (one per\n"
           "                     machine), for --merge to combine\n"
           "  --merge DIR...     the folders of a run's K slices made into the whole run's table in --out\n"
           "  --version          print the version\n"
           "  --help             print this list\n";
}
