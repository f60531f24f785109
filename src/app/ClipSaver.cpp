#include "app/ClipSaver.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <vector>
#include "app/ChildProcess.h"
#include "camera/GoalReplay.h"
#include "platform/engine/Engine.h"
#include "platform/services/MessageText.h"

namespace fs = std::filesystem;

ClipSaver::ClipSaver(platform::Engine& engine, std::string executable, std::string assetsDir, std::string session,
                     std::string videos)
    : engine_(engine), executable_(std::move(executable)), assetsDir_(std::move(assetsDir)),
      session_(std::move(session)), videos_(std::move(videos))
{
    GoalReplay::OfferClips(this, "SAVE CLIP");
}

ClipSaver::~ClipSaver()
{
    GoalReplay::OfferClips(nullptr, nullptr);
    if (pid_ < 0)
        return;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    Read();
    Done(status);
}

std::string ClipSaver::Shown(const std::string& path)
{
    const char* home = std::getenv("HOME");
    const std::string prefix = home && *home ? fs::path(home).lexically_normal().string() : std::string();
    if (!prefix.empty() && path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
        path[prefix.size()] == '/')
        return "~" + path.substr(prefix.size());
    return path;
}

// One clip at a time: a tap while one is written waits for it, and is told when it is done.
void ClipSaver::Take(GoalReplay& replay)
{
    told_ = platform::Ref<GoalReplay>(&replay);
    if (pid_ >= 0) {
        replay.TellClip("SAVING THE CLIP...", Shown(videos_));
        return;
    }
    std::error_code error;
    fs::create_directories(videos_, error);
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    file_ = (fs::path(videos_) / ("hockey-goal-" + std::string(stamp) + ".webm")).string();
    std::vector<std::string> args{executable_, "--replay", session_, "--clip", file_};
    if (!assetsDir_.empty())
        args.insert(args.end(), {"--assets", assetsDir_});
    try {
        const ChildProcess child = ChildProcess::Start(args, true, "the clip's writer");
        pid_ = child.pid;
        out_ = child.out;
        fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
    } catch (const std::runtime_error& e) {
        engine_.Log().Error(std::string("clip: ") + e.what());
        replay.TellClip("NO CLIP", "it could not be started: see hockey.log");
        return;
    }
    output_.clear();
    engine_.Log().Info("clip: writing the last goal to " + file_);
    replay.TellClip("SAVING THE CLIP...", Shown(videos_));
}

void ClipSaver::Read()
{
    char buffer[4096];
    for (ssize_t n; (n = read(out_, buffer, sizeof buffer)) > 0;)
        output_.append(buffer, static_cast<std::size_t>(n));
}

void ClipSaver::Poll()
{
    if (pid_ < 0)
        return;
    Read();
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_)
        Done(status);
}

void ClipSaver::Done(int status)
{
    Read();
    close(out_);
    out_ = -1;
    pid_ = -1;
    const bool written = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // The writer's last line says why it failed.
    std::string why = output_;
    while (!why.empty() && why.back() == '\n')
        why.pop_back();
    why = why.substr(why.rfind('\n') == std::string::npos ? 0 : why.rfind('\n') + 1);
    if (written)
        engine_.Log().Info("clip: wrote " + file_);
    else
        engine_.Log().Error("clip: " + file_ + " was not written: " + platform::OneLine(why));
    if (GoalReplay* replay = told_.Get())
        replay->TellClip(written ? "CLIP SAVED" : "NO CLIP", written ? Shown(file_) : "see hockey.log");
}
