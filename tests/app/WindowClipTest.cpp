#ifdef HOCKEY_HAS_CLIP
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "app/GoalClip.h"
#include "app/TempFolder.h"
#include "support/RunCommand.h"
#include "support/WindowCommand.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

// What a clip holds, read back with the library that wrote it.
struct Decoded {
    int width = 0, height = 0;
    int frames = 0;
    bool sound = false;
    double iceShare = 0.0;  // of the middle frame's pixels: the rink's white ice
};

Decoded Decode(const std::string& file)
{
    Decoded out;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0)
        return out;
    avformat_find_stream_info(format, nullptr);
    const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    out.sound = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    const AVCodecParameters* parameters = format->streams[video]->codecpar;
    AVCodecContext* codec = avcodec_alloc_context3(avcodec_find_decoder(parameters->codec_id));
    avcodec_parameters_to_context(codec, parameters);
    avcodec_open2(codec, codec->codec, nullptr);
    out.width = codec->width;
    out.height = codec->height;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::vector<std::vector<std::uint8_t>> pictures;
    auto receive = [&] {
        while (avcodec_receive_frame(codec, frame) == 0) {
            ++out.frames;
            // Every frame as RGB, to look at the middle one once all are counted.
            std::vector<std::uint8_t> rgb(static_cast<std::size_t>(frame->width * frame->height * 3));
            SwsContext* convert = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                                 frame->width, frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr,
                                                 nullptr, nullptr);
            std::uint8_t* planes[] = {rgb.data()};
            const int strides[] = {frame->width * 3};
            sws_scale(convert, frame->data, frame->linesize, 0, frame->height, planes, strides);
            sws_freeContext(convert);
            pictures.push_back(std::move(rgb));
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == video && avcodec_send_packet(codec, packet) == 0)
            receive();
        av_packet_unref(packet);
    }
    avcodec_send_packet(codec, nullptr);
    receive();
    if (!pictures.empty()) {
        const std::vector<std::uint8_t>& middle = pictures[pictures.size() / 2];
        std::size_t ice = 0;
        for (std::size_t i = 0; i + 2 < middle.size(); i += 3)
            ice += middle[i] > 200 && middle[i + 1] > 200 && middle[i + 2] > 200;
        out.iceShare = static_cast<double>(ice) / static_cast<double>(middle.size() / 3);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return out;
}

TEST(WindowClip, TheLastGoalByThePlayerIsWrittenAsAVideoWithItsSound)
{
    TempFolder dir;
    // The autopilot scores its first goal of the classic level after about
    // 6.7 s and no other before 9 s: the clip has its whole stretch.
    const std::string session = dir.File("session.jsonl");
    const CommandResult played = RunCommand(std::string(HOCKEY_EXE) + " --headless --autoplay --scene ClassicLevel --seconds 9 --record " +
                                            session + " --data-dir " + dir.File("data"));
    ASSERT_EQ(played.status, 0) << played.output;

    const int frames = static_cast<int>((GoalClip::kBeforeGoal + GoalClip::kAfterGoal) * GoalClip::kFramesPerSecond);
    const struct {
        const char* file;
        const char* size;
        int width, height;
    } cases[] = {
        {"goal.webm", "", 540, 960},
        {"goal.mp4", "--size 270x480", 270, 480},
    };
    for (const auto& c : cases) {
        const CommandResult made =
            RunCommand(WindowCommand("--replay " + session + " --clip " + dir.File(c.file) + " " + c.size));
        ASSERT_EQ(made.status, 0) << c.file << "\n" << made.output;
        EXPECT_NE(made.output.find("wrote " + dir.File(c.file)), std::string::npos) << made.output;
        const Decoded clip = Decode(dir.File(c.file));
        EXPECT_EQ(clip.width, c.width) << c.file;
        EXPECT_EQ(clip.height, c.height) << c.file;
        EXPECT_EQ(clip.frames, frames) << c.file;
        EXPECT_TRUE(clip.sound) << c.file;
        // The rink fills much of the picture; a black or garbled frame has no ice.
        EXPECT_GT(clip.iceShare, 0.15) << c.file;
    }
}

// SAVE CLIP on the result panel: the goal scored early in the classic level
// (the bot scores on after it) lands in the videos folder the desktop names,
// and the button says where. Played at a third of the phone's size, the
// touches scaled alike, so that the minute's frames are drawn quickly.
TEST(WindowClip, SaveClipWritesThePlayersGoalIntoTheVideosFolderAndSaysWhere)
{
    namespace fs = std::filesystem;
    TempFolder dir;
    const fs::path home = dir.Path() / "home", config = dir.Path() / "config";
    fs::create_directories(config);
    std::ofstream(config / "user-dirs.dirs") << "XDG_VIDEOS_DIR=\"$HOME/Clips\"\n";
    nlohmann::json script = nlohmann::json::parse(std::ifstream(HOCKEY_TEST_DATA "/scripts/one_goal_then_still.json"));
    for (auto& step : script["events"]) {
        step["x"] = step["x"].get<double>() / 3;
        step["y"] = step["y"].get<double>() / 3;
    }
    script["events"].push_back({{"t", 62}, {"type", "click"}, {"button", "ClipButton"}});
    std::ofstream(dir.File("script.json")) << script.dump();

    const CommandResult played = RunCommand(
        "env HOME=" + home.string() + " XDG_CONFIG_HOME=" + config.string() + " " +
        WindowCommand("--scene ClassicLevel --size 180x320 --input " + dir.File("script.json") + " --record " +
                      dir.File("session.jsonl") + " --data-dir " + dir.File("data") + " --report " +
                      dir.File("report.json") + " --frames 3740 --screenshot " + dir.File("panel.png")));
    ASSERT_EQ(played.status, 0) << played.output;

    std::vector<fs::path> clips;
    for (const auto& entry : fs::directory_iterator(home / "Clips"))
        clips.push_back(entry.path());
    ASSERT_EQ(clips.size(), 1u);
    const std::string name = clips[0].filename().string();
    EXPECT_EQ(name.rfind("hockey-goal-", 0), 0u) << name;
    EXPECT_EQ(clips[0].extension(), ".webm");
    const Decoded clip = Decode(clips[0].string());
    EXPECT_EQ(clip.width, 180);
    EXPECT_EQ(clip.height, 320);
    EXPECT_EQ(clip.frames, static_cast<int>((GoalClip::kBeforeGoal + GoalClip::kAfterGoal) * GoalClip::kFramesPerSecond));
    EXPECT_TRUE(clip.sound);
    EXPECT_GT(clip.iceShare, 0.15);

    // The panel says so, the folder given as the player knows it.
    const nlohmann::json report = nlohmann::json::parse(std::ifstream(dir.File("report.json")));
    std::vector<std::string> said;
    for (const auto& text : report["screen"]["texts"])
        if (text["object"].get<std::string>().find("/ClipButton/") != std::string::npos)
            said.push_back(text["text"]);
    EXPECT_EQ(said, (std::vector<std::string>{"CLIP SAVED", "CLIP SAVED", "~/Clips/" + name})) << report["screen"].dump();
    bool logged = false;
    for (const auto& line : report["log"])
        logged = logged || line.get<std::string>().find("clip: wrote " + clips[0].string()) != std::string::npos;
    EXPECT_TRUE(logged) << report["log"].dump();
}

TEST(WindowClip, ASessionWithoutAGoalByThePlayerMakesNoClip)
{
    TempFolder dir;
    const std::string session = dir.File("session.jsonl");
    ASSERT_EQ(RunCommand(std::string(HOCKEY_EXE) + " --headless --scene ClassicLevel --seconds 2 --record " + session +
                         " --data-dir " + dir.File("data"))
                  .status,
              0);
    const CommandResult made = RunCommand(WindowCommand("--replay " + session + " --clip " + dir.File("none.webm")));
    EXPECT_EQ(made.status, 2) << made.output;
    EXPECT_NE(made.output.find("the player scored no goal in this session"), std::string::npos) << made.output;
}

} // namespace
#endif
