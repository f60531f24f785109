/*
 * Feeds small inline scene files with one faulty widget field each to the scene loader and checks
 * that the load throws a LoadError saying where the fault is and what it is. A probe component
 * with a single bindable method serves as the target of the bindings in those files. The last test
 * binds that same method from code, where a bad name throws std::invalid_argument instead, and
 * follows the binding past the destruction of its target.
 */
#include <stdexcept>
#include <nlohmann/json.hpp>
#include "platform/scene/LoadError.h"
#include "platform/ui/MethodBinding.h"
#include "platform/ui/UiTestKit.h"

using namespace platform;

namespace {

// Target for the bindings: the counter shows that an invocation really reached the object.
class BindingProbe : public Component {
public:
    int pings = 0;
    void Ping() { ++pings; }
    // Bindings find methods by the names given here, not by the C++ members. Ping is the only one,
    // which is why the cases use Pong as the name that must fail.
    static void Describe(TypeBuilder<BindingProbe>& t) { t.Method("Ping", &BindingProbe::Ping); }
};
// The second name is the one that scene files and error messages use, so the cases below say
// UiBindingProbe.
HOCKEY_COMPONENT(BindingProbe, UiBindingProbe);

class UiLoadErrors : public uitest::UiTest {};

TEST_F(UiLoadErrors, BadWidgetFieldsFailTheLoadNamingTheField)
{
    struct Case {
        const char* component;  // a component on object B, next to A with a UiBindingProbe
        // Only a part of the full text, searched for after the common prefix has been checked.
        const char* message;
    };
    // A binding with a "component" looks for the method on that type alone; without one, any
    // component of the object may supply it, and so the two Pong cases fail with different
    // messages. The animator cases break one rule at a time: keys must rise in time (0.2 after 0.5
    // fails), events likewise, and an event may not lie past the state's length (0.5 s in a state
    // of 0.25 s).
    const Case cases[] = {
        {R"({"type": "Button", "_onClick": [{"object": "A", "component": "UiBindingProbe", "method": "Pong"}]})",
         "component 'Button', field '_onClick': element 0: component 'UiBindingProbe' has no method 'Pong' (it has Ping)"},
        {R"({"type": "Button", "_onClick": [{"object": "A", "component": "NoSuch", "method": "Ping"}]})",
         "field '_onClick': element 0: unknown component type 'NoSuch'"},
        {R"({"type": "Button", "_onClick": [{"object": "Nope", "method": "Ping"}]})",
         "field '_onClick': no object 'Nope' in this file"},
        {R"({"type": "Button", "_onClick": [{"object": "B", "component": "UiBindingProbe", "method": "Ping"}]})",
         "field '_onClick': object 'B' has no component 'UiBindingProbe'"},
        {R"({"type": "Button", "_onClick": [{"object": "A", "method": "Pong"}]})",
         "field '_onClick': no component of object 'A' has a method 'Pong'"},
        {R"({"type": "Button", "_onClick": [{"object": "A"}]})",
         "field '_onClick': element 0: a method binding needs \"method\""},
        {R"({"type": "Button", "_onClick": [{"object": "A", "method": "Ping", "args": [1]}]})",
         "field '_onClick': element 0: unknown key 'args' in a method binding"},
        {R"({"type": "Button", "_onClick": ["A"]})", "field '_onClick': element 0: expected {\"object\": path"},
        {R"({"type": "Animator", "_states": [{"name": "S", "fades": []}]})",
         "field '_states': element 0: unknown key 'fades' in an animator state"},
        {R"({"type": "Animator", "_states": [{"fade": [[0, 1]]}]})",
         "field '_states': element 0: an animator state needs a \"name\""},
        {R"({"type": "Animator", "_states": [{"name": "S", "fade": [[0.5, 1], [0.2, 0]]}]})",
         "field '_states': element 0: \"fade\" key 1: times must increase"},
        {R"({"type": "Animator", "_states": [{"name": "S", "scale": [[0, 1]]}]})",
         "field '_states': element 0: \"scale\" key 0: expected [x, y], got number 1"},
        {R"({"type": "Animator", "_states": [{"name": "S", "slide": []}]})",
         "field '_states': element 0: \"slide\": expected an array of [time, value] keys, got an array of 0"},
        {R"({"type": "Animator", "_states": [{"name": "S", "length": 0.25,
              "events": [{"time": 0.5, "object": "A", "method": "Ping"}]}]})",
         "field '_states': element 0: state 'S': an event at 0.5 s lies past the length of 0.25 s"},
        {R"({"type": "Animator", "_states": [{"name": "S", "events": [
              {"time": 0.5, "object": "A", "method": "Ping"}, {"time": 0.2, "object": "A", "method": "Ping"}]}]})",
         "field '_states': element 0: state 'S' event 1: events must be in time order"},
        {R"({"type": "Animator", "_states": [{"name": "S", "events": [{"object": "A", "method": "Ping"}]}]})",
         "field '_states': element 0: state 'S' event 0: expected {\"time\": seconds"},
        {R"({"type": "Animator", "_states": [{"name": "S", "events": [
              {"time": 0, "object": "A", "component": "UiBindingProbe", "method": "Pong"}]}]})",
         "field '_states': element 0: state 'S' event 0: component 'UiBindingProbe' has no method 'Pong'"},
        {R"({"type": "Text", "_alignment": "Middle"})",
         "field '_alignment': expected an alignment (UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, "
         "MiddleRight, LowerLeft, LowerCenter or LowerRight), got string \"Middle\""},
        {R"({"type": "Dropdown", "_options": [{"text": "Wolves", "sprite": "flag"}]})",
         "field '_options': element 0: unknown key 'sprite' in a dropdown option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // A carries the probe and B only the component under test, so a binding that names B's
        // probe has nothing to find.
        const std::string file = R"({"objects": [{"name": "A", "components": [{"type": "UiBindingProbe"}]},
                                                 {"name": "B", "components": [)" +
                                 std::string(c.component) + "]}]}";
        // The scene lives for one case, so whatever a failed build has already created stays out
        // of the fixture's scene and of the next case.
        Scene scratch(engine, "", -1);
        try {
            SceneLoader(engine.Scenes()).BuildScene(scratch, nlohmann::json::parse(file), "inline.json");
            // Reached only if nothing was thrown. The failure is non-fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix. It pins the blame on B, which holds the faulty field, even when the message
            // is about A.
            EXPECT_EQ(what.rfind("inline.json: object 'B', component '", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST_F(UiLoadErrors, CodeCanBindMethodsOfRegisteredComponents)
{
    SceneObject& o = scene.CreateObject("A");
    auto& probe = o.AddComponent<BindingProbe>();
    Live(o);
    const MethodBinding ping = MethodBinding::To(probe, "Ping");
    EXPECT_EQ(ping.Target(), &probe);
    ping.Invoke();
    EXPECT_EQ(probe.pings, 1);
    try {
        // The result is dropped because the call must throw: the name is checked when binding, not
        // at the first Invoke.
        MethodBinding::To(probe, "Pong");
        ADD_FAILURE() << "bound";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "component 'UiBindingProbe' has no method 'Pong'");
    }
    // Once the target is gone the binding calls nothing.
    engine.Destroy(o);
    // The target is checked after a full frame, so the test settles nothing about the time between
    // Destroy and the end of that frame.
    engine.Frame();
    EXPECT_EQ(ping.Target(), nullptr);
    // The probe's counter can no longer be read here; the test passes if the call simply returns.
    ping.Invoke();
}

} // namespace
