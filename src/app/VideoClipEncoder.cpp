#include "app/ClipEncoder.h"

#include <algorithm>
#include <stdexcept>
#include <vector>
#include "platform/render/Bitmap.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string ErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The encoder over the system's video libraries, built as the module the
// game loads for a clip (see ClipEncoder.h).
class VideoClipEncoder final : public ClipEncoder {
public:
    VideoClipEncoder(const std::string& file, int width, int height, int framesPerSecond, int sampleRate);
    ~VideoClipEncoder() override;

    void AddFrame(const platform::Bitmap& frame) override;
    void AddSound(const float* samples, std::size_t count) override;
    void Finish() override;

private:
    // Whether the file name ends in .webm or .mp4.
    static bool Writes(const std::string& file);

    struct Streams;
    std::unique_ptr<Streams> streams_;
};

} // namespace

struct VideoClipEncoder::Streams {
    std::string file;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    int scalerWidth = 0, scalerHeight = 0;
    std::int64_t framesOut = 0, samplesOut = 0;
    std::vector<float> pending;  // mono samples not yet a whole audio frame
    bool headerWritten = false, finished = false;

    void Check(int code, const std::string& step) const
    {
        if (code < 0)
            throw std::runtime_error(file + ": " + step + ": " + ErrorText(code));
    }

    AVCodecContext* Open(AVCodecID id, const char* kind, AVStream*& stream)
    {
        const AVCodec* codec = avcodec_find_encoder(id);
        if (!codec)
            throw std::runtime_error(file + ": this system's video library has no " + avcodec_get_name(id) + " " +
                                     kind + " encoder");
        AVCodecContext* context = avcodec_alloc_context3(codec);
        stream = avformat_new_stream(format, nullptr);
        if (!context || !stream)
            throw std::runtime_error(file + ": out of memory for the " + kind + " stream");
        return context;
    }

    // Drains what the encoder has ready into the file.
    void Send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame)
    {
        Check(avcodec_send_frame(codec, frame), "encoding");
        for (;;) {
            const int got = avcodec_receive_packet(codec, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return;
            Check(got, "encoding");
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            Check(av_interleaved_write_frame(format, packet), "writing");
        }
    }

    void SendSound(std::size_t count)
    {
        Check(av_frame_make_writable(sound), "sound frame");
        const std::uint8_t* in[] = {reinterpret_cast<const std::uint8_t*>(pending.data())};
        Check(swr_convert(resampler, sound->data, static_cast<int>(count), in, static_cast<int>(count)), "sound");
        sound->nb_samples = static_cast<int>(count);
        sound->pts = samplesOut;
        samplesOut += static_cast<std::int64_t>(count);
        Send(audio, audioStream, sound);
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(count));
    }

    ~Streams()
    {
        sws_freeContext(scaler);
        swr_free(&resampler);
        av_frame_free(&picture);
        av_frame_free(&sound);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format && !(format->oformat->flags & AVFMT_NOFILE))
            avio_closep(&format->pb);
        avformat_free_context(format);
    }
};

bool VideoClipEncoder::Writes(const std::string& file) { return EndsWith(file, ".webm") || EndsWith(file, ".mp4"); }

VideoClipEncoder::VideoClipEncoder(const std::string& file, int width, int height, int framesPerSecond, int sampleRate)
    : streams_(std::make_unique<Streams>())
{
    Streams& s = *streams_;
    s.file = file;
    av_log_set_level(AV_LOG_ERROR);  // the encoders' greetings are not the game's to print
    if (!Writes(file))
        throw std::runtime_error(file + ": a clip is a .webm or an .mp4 file");
    const bool webm = EndsWith(file, ".webm");
    s.Check(avformat_alloc_output_context2(&s.format, nullptr, webm ? "webm" : "mp4", file.c_str()), "the container");

    // Picture: even sides, as the codecs' half-size colour planes need.
    s.video = s.Open(webm ? AV_CODEC_ID_VP8 : AV_CODEC_ID_H264, "video", s.videoStream);
    s.video->width = width & ~1;
    s.video->height = height & ~1;
    s.video->time_base = AVRational{1, framesPerSecond};
    s.video->framerate = AVRational{framesPerSecond, 1};
    s.video->pix_fmt = AV_PIX_FMT_YUV420P;
    s.video->gop_size = framesPerSecond;
    s.video->bit_rate = static_cast<std::int64_t>(width) * height * framesPerSecond / 6;
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER)
        s.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    if (!webm)
        av_dict_set(&options, "preset", "veryfast", 0);
    else
        av_dict_set(&options, "deadline", "realtime", 0);
    const int opened = avcodec_open2(s.video, s.video->codec, &options);
    av_dict_free(&options);
    s.Check(opened, "the video encoder");
    s.Check(avcodec_parameters_from_context(s.videoStream->codecpar, s.video), "the video stream");
    s.videoStream->time_base = s.video->time_base;

    // Sound: stereo at the game's rate (Opus takes 48 kHz).
    s.audio = s.Open(webm ? AV_CODEC_ID_OPUS : AV_CODEC_ID_AAC, "sound", s.audioStream);
    const AVCodec* soundCodec = s.audio->codec;
    s.audio->sample_fmt = soundCodec->sample_fmts ? soundCodec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    s.audio->sample_rate = sampleRate;
    av_channel_layout_default(&s.audio->ch_layout, 2);
    s.audio->bit_rate = 128000;
    s.audio->time_base = AVRational{1, sampleRate};
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER)
        s.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    s.Check(avcodec_open2(s.audio, soundCodec, nullptr), "the sound encoder");
    s.Check(avcodec_parameters_from_context(s.audioStream->codecpar, s.audio), "the sound stream");
    s.audioStream->time_base = s.audio->time_base;
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    s.Check(swr_alloc_set_opts2(&s.resampler, &s.audio->ch_layout, s.audio->sample_fmt, sampleRate, &mono,
                                AV_SAMPLE_FMT_FLT, sampleRate, 0, nullptr),
            "the sound converter");
    s.Check(swr_init(s.resampler), "the sound converter");

    // One picture and one sound frame, filled anew for every frame of the clip.
    s.picture = av_frame_alloc();
    s.sound = av_frame_alloc();
    s.packet = av_packet_alloc();
    if (!s.picture || !s.sound || !s.packet)
        throw std::runtime_error(file + ": out of memory for the clip's frames");
    s.picture->format = s.video->pix_fmt;
    s.picture->width = s.video->width;
    s.picture->height = s.video->height;
    s.Check(av_frame_get_buffer(s.picture, 0), "the picture");
    s.sound->format = s.audio->sample_fmt;
    s.sound->sample_rate = sampleRate;
    s.Check(av_channel_layout_copy(&s.sound->ch_layout, &s.audio->ch_layout), "the sound frame");
    s.sound->nb_samples = s.audio->frame_size > 0 ? s.audio->frame_size : 1024;
    s.Check(av_frame_get_buffer(s.sound, 0), "the sound frame");

    // The file last, once everything that goes into it is ready.
    if (!(s.format->oformat->flags & AVFMT_NOFILE))
        s.Check(avio_open(&s.format->pb, file.c_str(), AVIO_FLAG_WRITE), "cannot be written");
    s.Check(avformat_write_header(s.format, nullptr), "the file's header");
    s.headerWritten = true;
}

VideoClipEncoder::~VideoClipEncoder() = default;

void VideoClipEncoder::AddFrame(const platform::Bitmap& frame)
{
    Streams& s = *streams_;
    if (!s.scaler || s.scalerWidth != frame.Width() || s.scalerHeight != frame.Height()) {
        sws_freeContext(s.scaler);
        s.scaler = sws_getContext(frame.Width(), frame.Height(), AV_PIX_FMT_RGBA, s.video->width, s.video->height,
                                  AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (!s.scaler)
            throw std::runtime_error(s.file + ": cannot convert a " + std::to_string(frame.Width()) + "x" +
                                     std::to_string(frame.Height()) + " frame");
        s.scalerWidth = frame.Width();
        s.scalerHeight = frame.Height();
    }
    s.Check(av_frame_make_writable(s.picture), "the picture");
    // The bitmap's rows run bottom up: start at its last row, step backwards.
    const int stride = frame.Width() * 4;
    const std::uint8_t* rows[] = {frame.Data() + static_cast<std::ptrdiff_t>(frame.Height() - 1) * stride};
    const int strides[] = {-stride};
    sws_scale(s.scaler, rows, strides, 0, frame.Height(), s.picture->data, s.picture->linesize);
    s.picture->pts = s.framesOut++;
    s.Send(s.video, s.videoStream, s.picture);
}

void VideoClipEncoder::AddSound(const float* samples, std::size_t count)
{
    Streams& s = *streams_;
    s.pending.insert(s.pending.end(), samples, samples + count);
    const std::size_t whole = static_cast<std::size_t>(s.sound->nb_samples);
    while (s.pending.size() >= whole)
        s.SendSound(whole);
}

void VideoClipEncoder::Finish()
{
    Streams& s = *streams_;
    if (s.finished)
        return;
    s.finished = true;
    if (!s.pending.empty()) {
        // The last stretch filled out with silence to a whole frame.
        s.pending.resize(static_cast<std::size_t>(s.sound->nb_samples), 0.0f);
        s.SendSound(s.pending.size());
    }
    s.Send(s.video, s.videoStream, nullptr);
    s.Send(s.audio, s.audioStream, nullptr);
    s.Check(av_write_trailer(s.format), "the file's end");
}

extern "C" ClipEncoder* HockeyOpenClip(const char* file, int width, int height, int framesPerSecond, int sampleRate)
{
    return new VideoClipEncoder(file, width, height, framesPerSecond, sampleRate);
}
