#pragma once

class GoalReplay;

// Whoever takes the player's goal out of the game as a video from the
// result panels' clip button: the window's SAVE CLIP, the browser's SHARE.
class ClipMaker {
public:
    // The button was tapped; the goal to take is the replay's.
    virtual void Take(GoalReplay& replay) = 0;

protected:
    ~ClipMaker() = default;
};
