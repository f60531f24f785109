#include "platform/services/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTestKit.h"

using namespace platform;
using Calls = std::vector<std::string>;

namespace {

// Writes each call with the frame it came in; Hide and PlayOther act like a
// panel that hides itself or switches clips from an event.
class EventProbe : public Component {
public:
    Calls calls;
    void Mark() { Note("Mark"); }
    void Second() { Note("Second"); }
    void Hide()
    {
        // Noted before the object goes inactive, so the record shows that the event itself
        // arrived.
        Note("Hide");
        Object().SetActive(false);
    }
    void PlayOther()
    {
        Note("PlayOther");
        // Runs while the animator is still working through the events of the old clip, which is
        // the case the switching test needs.
        GetComponent<Animator>()->Play("Other");
    }
    static void Describe(TypeBuilder<EventProbe>& t)
    {
        // Clip events find their method by these strings, so they must match the names given to
        // Event.
        t.Method("Mark", &EventProbe::Mark)
            .Method("Second", &EventProbe::Second)
            .Method("Hide", &EventProbe::Hide)
            .Method("PlayOther", &EventProbe::PlayOther);
    }

private:
    // The inner parentheses build a std::string first; without them two character pointers would
    // be added, which does not compile.
    void Note(const char* what) { calls.push_back(what + ("@" + std::to_string(Engine().Clock().FrameCount()))); }
};
// Panel refers to the probe by this second name, not by the class name.
HOCKEY_COMPONENT(EventProbe, UiEventProbe);

// One panel object with a canvas group, a RectTransform, the probe and an
// animator with the given fields.
std::string Panel(const std::string& name, const std::string& animatorFields, bool active = true)
{
    // The animator fields are pasted in after a comma, so they must be at least one JSON member,
    // without outer braces or a trailing comma.
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}, {"type": "UiEventProbe"},
               {"type": "Animator", )" + animatorFields + "}]}";
}

std::string Event(double time, const std::string& object, const std::string& method)
{
    // One element of an events array; callers put the commas between elements. The time is written
    // with six decimals, so 0.25 becomes 0.250000.
    return R"({"time": )" + std::to_string(time) + R"(, "object": ")" + object + R"(", "method": ")" + method + R"("})";
}

class AnimatorClips : public uitest::UiTest {
protected:
    Animator& AnimatorOf(const std::string& path) { return *Find(path).GetComponent<Animator>(); }
    Calls& CallsOf(const std::string& path) { return Find(path).GetComponent<EventProbe>()->calls; }
    // "Win", hidden: its opening clip fades it in over half a second, marking
    // its start and its quarter; more objects and animator fields may come along.
    void LoadWinPanel(const std::string& moreObjects = "", const std::string& moreFields = "")
    {
        LoadObjects(R"({"objects": [)" + moreObjects +
                    Panel("Win",
                          moreFields + R"("_defaultState": "Open", "_states": [
                              {"name": "Idle"},
                              {"name": "Open", "fade": [[0, 0], [0.5, 1]], "events": [)" +
                              Event(0, "Win", "Mark") + "," + Event(0.25, "Win", "Second") + "]}]",
                          false) +
                    "]}");
    }
    void RunUntilFrame(std::int64_t frame)
    {
        while (engine.Clock().FrameCount() < frame)
            engine.Frame();
    }
};

TEST_F(AnimatorClips, TheOpeningStatePlaysOnEveryActivationAndFiresEventsWhenReached)
{
    LoadWinPanel();
    Animator& animator = AnimatorOf("Win");
    Calls& calls = CallsOf("Win");
    auto& group = *Find("Win").GetComponent<CanvasGroup>();
    EXPECT_EQ(animator.CurrentState(), "");

    Find("Win").SetActive(true);
    EXPECT_EQ(animator.CurrentState(), "Open");
    EXPECT_EQ(group.Alpha(), 0.0f);
    engine.Frame();
    EXPECT_EQ(calls, (Calls{"Mark@1"}));
    RunUntilFrame(14);
    EXPECT_EQ(calls.size(), 1u);
    engine.Frame();
    EXPECT_EQ(calls, (Calls{"Mark@1", "Second@15"}));
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    RunUntilFrame(60);
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_NEAR(animator.NormalizedTime(), 2.0f, 1e-4f);  // past 1: the clip ended and holds
    EXPECT_EQ(calls.size(), 2u);

    // Hidden and shown again, it starts over.
    Find("Win").SetActive(false);
    Find("Win").SetActive(true);
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);
    engine.Frame();
    EXPECT_EQ(calls.back(), "Mark@61");
}

// A clip told to wait while another object shows keeps its first pose and
// its events until that object hides, then plays as if it had just begun;
// once begun, it plays on whatever shows.
TEST_F(AnimatorClips, AClipWaitsToBeginWhileItsObjectShows)
{
    LoadWinPanel(R"({"name": "Word"},)", R"("_waitWhileShown": "Word", )");
    Calls& calls = CallsOf("Win");
    auto& group = *Find("Win").GetComponent<CanvasGroup>();
    Find("Win").SetActive(true);
    RunUntilFrame(40);
    EXPECT_TRUE(calls.empty()) << "nothing fires while it waits";
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(AnimatorOf("Win").NormalizedTime(), 0.0f);
    Find("Word").SetActive(false);
    RunUntilFrame(41);
    EXPECT_EQ(calls, (Calls{"Mark@41"}));
    Find("Word").SetActive(true);
    RunUntilFrame(55);
    EXPECT_EQ(calls, (Calls{"Mark@41", "Second@55"})) << "a quarter second on, though the word is back";
}

TEST_F(AnimatorClips, ClipsRunOnTheScaledClockUnlessToldOtherwise)
{
    // The event has to name its own panel, so a placeholder stands here until the lambda below
    // knows the name.
    const std::string states = R"("_states": [{"name": "Open", "events": [)" + std::string("%EVENT%") + "]}]";
    auto panel = [&](const std::string& name, bool unscaled) {
        std::string fields = states;
        // 7 is the length of the placeholder.
        fields.replace(fields.find("%EVENT%"), 7, Event(0.5, name, "Mark"));
        return Panel(name, fields + R"(, "_unscaledTime": )" + (unscaled ? "true" : "false"));
    };
    LoadObjects(R"({"objects": [)" + panel("Scaled", false) + "," + panel("Unscaled", true) + "]}");
    engine.Clock().SetTimeScale(0.25f);
    RunUntilFrame(200);
    EXPECT_EQ(CallsOf("Unscaled"), (Calls{"Mark@30"}));
    // At quarter speed 0.5 s of clip time takes 2 s, or 120 frames, against 30 for the unscaled
    // panel.
    EXPECT_EQ(CallsOf("Scaled"), (Calls{"Mark@120"}));
}

TEST_F(AnimatorClips, PosesFollowTheKeysOfEveryTrack)
{
    LoadObjects(R"({"objects": [)" +
                Panel("P", R"("_states": [{"name": "Show", "length": 2,
                     "fade": [[0, 0], [0.5, 1], [1, 0.5]],
                     "scale": [[0.5, [1, 1]], [1.5, [2, 0.5]]],
                     "slide": [[0, [0, -100]], [1, [0, 0]]]}])") +
                "]}");
    // The scale keys hold only x and y; an unusual z of 3 shows that the animator leaves that axis
    // alone.
    Find("P").Transform().SetLocalScale({1, 1, 3});
    Animator& animator = AnimatorOf("P");
    auto& group = *Find("P").GetComponent<CanvasGroup>();
    auto& rect = *Find("P").GetComponent<RectTransform>();

    struct Pose {
        float advance;
        float alpha;
        Vector3 scale;
        Vector2 slide;
    };
    // The advances add up, so the rows are at 0.25, 0.75, 1.25 and 2.25 s. At 0.75 s the fade is
    // halfway from 1 to 0.5, giving 0.75, and the scale a quarter of the way from (1, 1) to (2,
    // 0.5), giving (1.25, 0.875).
    const Pose poses[] = {
        {0.25f, 0.5f, {1, 1, 3}, {0, -75}},      // before the first scale key: held
        {0.5f, 0.75f, {1.25f, 0.875f, 3}, {0, -25}},
        {0.5f, 0.5f, {1.75f, 0.625f, 3}, {0, 0}},
        {1.0f, 0.5f, {2, 0.5f, 3}, {0, 0}},       // at the end of the clip: held
    };
    for (const Pose& p : poses) {
        animator.Advance(p.advance);
        // Normalized time is a fraction of the clip, so the length of 2 turns it back into
        // seconds.
        SCOPED_TRACE("at " + std::to_string(animator.NormalizedTime() * 2) + " s");
        EXPECT_NEAR(group.Alpha(), p.alpha, 1e-5f);
        const Vector3 scale = Find("P").Transform().LocalScale();
        EXPECT_NEAR(scale.x, p.scale.x, 1e-5f);
        EXPECT_NEAR(scale.y, p.scale.y, 1e-5f);
        EXPECT_EQ(scale.z, p.scale.z);
        EXPECT_NEAR(rect.AnchoredPosition().y, p.slide.y, 1e-4f);
    }
}

TEST_F(AnimatorClips, AnEventThatHidesTheObjectOrChangesTheStateEndsTheOldClip)
{
    LoadObjects(R"({"objects": [)" +
                Panel("Close", R"("_defaultState": "Idle", "_states": [{"name": "Idle"},
                    {"name": "Close", "fade": [[0, 1], [0.25, 0]], "events": [)" +
                                   Event(0.25, "Close", "Hide") + "," + Event(0.25, "Close", "Second") + "]}]") +
                "," +
                Panel("Switch", R"("_states": [{"name": "First", "events": [)" + Event(0.1, "Switch", "PlayOther") +
                                    "," + Event(0.1, "Switch", "Mark") + R"(]},
                    {"name": "Other", "events": [)" + Event(0, "Switch", "Second") + "]}]") +
                "]}");
    Animator& close = AnimatorOf("Close");
    close.Play("Close");
    close.Advance(0.125f);
    EXPECT_NEAR(close.NormalizedTime(), 0.5f, 1e-5f);
    EXPECT_TRUE(CallsOf("Close").empty());
    close.Advance(0.125f);
    // Second is due at the same moment but comes after Hide in the list, and hiding the object
    // drops it.
    EXPECT_EQ(CallsOf("Close"), (Calls{"Hide@0"}));
    EXPECT_FALSE(Find("Close").ActiveSelf());
    // The pose at 0.25 s was still applied, although the event at that time hid the object.
    EXPECT_EQ(Find("Close").GetComponent<CanvasGroup>()->Alpha(), 0.0f);

    Animator& other = AnimatorOf("Switch");
    other.Advance(0.2f);
    // The step of 0.2 s passes both events at 0.1 s, but Mark belongs to the clip that PlayOther
    // has just left. The new clip's event at time 0 waits for the next Advance.
    EXPECT_EQ(CallsOf("Switch"), (Calls{"PlayOther@0"}));
    EXPECT_EQ(other.CurrentState(), "Other");
    other.Advance(0.01f);
    EXPECT_EQ(CallsOf("Switch"), (Calls{"PlayOther@0", "Second@0"}));
}

TEST_F(AnimatorClips, LoopsFireTheirEventsEveryRoundOneShotsOnceAndThenGoOn)
{
    LoadObjects(R"({"objects": [)" +
                Panel("Pulse", R"("_states": [{"name": "Pulse", "loop": true, "length": 0.5, "events": [)" +
                                   Event(0, "Pulse", "Second") + "," + Event(0.25, "Pulse", "Mark") + "]}]") +
                "," +
                Panel("Once", R"("_states": [{"name": "Once", "length": 0.5, "events": [)" +
                                  Event(0.25, "Once", "Mark") + "]}]") +
                "," +
                Panel("Pop", R"("_states": [{"name": "Pop", "length": 0.2, "next": "Idle"}, {"name": "Idle"}])") +
                "]}");
    Animator& pulse = AnimatorOf("Pulse");
    Calls& calls = CallsOf("Pulse");
    pulse.Advance(1.2f);  // rounds starting at 0, 0.5 and 1.0
    // One step covers 2.4 rounds: Second falls at 0, 0.5 and 1.0 s, Mark at 0.25 and 0.75 s. The
    // next Mark, at 1.25 s, needs the further 0.05 s below.
    EXPECT_EQ(calls, (Calls{"Second@0", "Mark@0", "Second@0", "Mark@0", "Second@0"}));
    EXPECT_NEAR(pulse.NormalizedTime(), 2.4f, 1e-5f);
    pulse.Advance(0.05f);
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls.back(), "Mark@0");

    // A clip that does not loop fires each event once, also one reached exactly.
    Animator& once = AnimatorOf("Once");
    // The second step lands exactly on the event at 0.25 s; the third starts from there and must
    // not fire it again.
    for (int i = 0; i < 4; ++i)
        once.Advance(0.125f);
    EXPECT_EQ(CallsOf("Once"), (Calls{"Mark@0"}));

    Animator& pop = AnimatorOf("Pop");
    pop.Advance(0.19f);
    EXPECT_EQ(pop.CurrentState(), "Pop");
    // This brings the clip to its length of 0.2 s, where it goes on to the state named by next.
    pop.Advance(0.01f);
    EXPECT_EQ(pop.CurrentState(), "Idle");
}

TEST_F(AnimatorClips, MistakesTheFileCannotShowAreLogged)
{
    // Written out by hand because Panel would add the very components whose absence is tested.
    LoadObjects(R"({"objects": [
        {"name": "Bare", "components": [{"type": "Animator", "_states": [
            {"name": "Fade", "fade": [[0, 1]]}, {"name": "Slide", "slide": [[0, [0, 0]]], "next": "Gone"}]}]}]})");
    Animator& animator = AnimatorOf("Bare");
    animator.Play("Missing");
    // An unknown name leaves the current state alone; with no default state given, that is the
    // first in the list.
    EXPECT_EQ(animator.CurrentState(), "Fade");
    // The complaints about the states come first, in state order, though only Fade was ever
    // entered; the failed Play adds the last line.
    EXPECT_EQ(engine.Log().Lines(), (std::vector<std::string>{
                                        "Animator on 'Bare': state 'Fade' fades, but the object has no CanvasGroup",
                                        "Animator on 'Bare': state 'Slide' goes on to unknown state 'Gone'",
                                        "Animator on 'Bare': state 'Slide' slides, but the object has no RectTransform",
                                        "Animator on 'Bare': no state 'Missing' (states: Fade, Slide)",
                                    }));
}

} // namespace
