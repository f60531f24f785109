#pragma once
#include <string>

struct CommandLine;

// `--replay SESSION --clip OUT`: the player's last goal of a recorded session
// as a short video (.webm or .mp4), for sharing: the session is played again
// exactly, once without drawing to find the goal, then again with its frames
// drawn off-screen from a little before the goal to the end of its moment,
// with the game's sound. Returns the exit status: 0; 2 for a session without
// a goal by the player, a file that cannot be written, or a build without
// the video libraries; 1 without a display to draw on.
namespace GoalClip {

inline constexpr double kBeforeGoal = 1.5;  // seconds of play shown before the goal
inline constexpr double kAfterGoal = 2.0;   // and after it: the goal's word, the shake, the slow motion
inline constexpr int kFramesPerSecond = 30;
inline constexpr int kSampleRate = 48000;

int Run(const CommandLine& line, const std::string& executable);

} // namespace GoalClip
