#pragma once
#include <sys/types.h>
#include <string>
#include "camera/ClipMaker.h"
#include "platform/core/Ref.h"

namespace platform {
class Engine;
}

// The window's SAVE CLIP: the session recorded so far is played again by a
// run of its own (`--replay SESSION --clip FILE`) into the player's videos
// folder while the game plays on; the button says when and where it landed.
class ClipSaver final : public ClipMaker {
public:
    ClipSaver(platform::Engine& engine, std::string executable, std::string assetsDir, std::string session,
              std::string videos);
    ~ClipSaver();  // a clip still being written is waited for, not lost
    ClipSaver(const ClipSaver&) = delete;
    ClipSaver& operator=(const ClipSaver&) = delete;

    // Once a frame: has the clip been written?
    void Poll();
    // The folder of clips as the player knows it: the home folder as ~.
    static std::string Shown(const std::string& path);

private:
    void Take(GoalReplay& replay) override;
    void Read();
    void Done(int status);

    platform::Engine& engine_;
    std::string executable_, assetsDir_, session_, videos_;
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_, file_;
    platform::Ref<GoalReplay> told_;  // the panels to tell when it is done
};
