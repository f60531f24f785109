// What the page's browser test reads back from the running game: the frame
// count, the saved progress, the journal, the buttons and dropdowns that take
// a press now, whether the game moves less, and where the camera puts the ice and the bodies on screen,
// with the colours they must show there.
#include <emscripten.h>
#include <string>
#include <nlohmann/json.hpp>
#include "game/MotionSetting.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "rink/RinkMarkings.h"
#include "platform/services/Journal.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawOrder.h"

using namespace platform;

namespace {

nlohmann::json Rgb(const Color& c) { return {c.r, c.g, c.b}; }

nlohmann::json Prefs(Engine& engine)
{
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& entry : engine.Store().All())
        std::visit([&](const auto& v) { prefs[entry.first] = v; }, entry.second);
    return prefs;
}

nlohmann::json JournalEntries(Engine& engine)
{
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& e : engine.Journal().Entries())
        entries.push_back({{"frame", e.frame}, {"type", std::string(e.type)}, {"fields", e.Fields()}});
    return entries;
}

// Each button that a press would click now, by its object's name, with its
// centre in screen pixels (y up).
nlohmann::json Buttons(Engine& engine)
{
    nlohmann::json buttons = nlohmann::json::array();
    for (SceneObject* o : UIDrawOrder(engine.ActiveScene()))
        if (const Button* button = o->GetComponent<Button>(); button && button->IsInteractable()) {
            const Vector2 centre = RectTransform::ScreenRectOf(*o).Center();
            buttons.push_back({{"name", o->Name()}, {"at", {centre.x, centre.y}}});
        }
    return buttons;
}

// Each dropdown that a press would open now, with its centre and, for each
// option, its caption and the centre of its row in the open list (pixels, y up).
nlohmann::json Dropdowns(Engine& engine)
{
    nlohmann::json dropdowns = nlohmann::json::array();
    for (SceneObject* o : UIDrawOrder(engine.ActiveScene()))
        if (const Dropdown* dropdown = o->GetComponent<Dropdown>(); dropdown && dropdown->IsInteractable()) {
            const Vector2 centre = RectTransform::ScreenRectOf(*o).Center();
            nlohmann::json options = nlohmann::json::array();
            for (int i = 0; i < static_cast<int>(dropdown->Options().size()); ++i) {
                const Vector2 row = dropdown->OptionRect(i).Center();
                options.push_back({{"text", dropdown->Options()[std::size_t(i)].text}, {"at", {row.x, row.y}}});
            }
            dropdowns.push_back({{"name", o->Name()}, {"at", {centre.x, centre.y}}, {"expanded", dropdown->Expanded()},
                                 {"options", options}});
        }
    return dropdowns;
}

// Sample points on the ice where no UI image covers them, and the bodies'
// centres, in screen pixels with y up.
nlohmann::json View(Engine& engine)
{
    const Camera* camera = Camera::Main(engine.ActiveScene());
    if (!camera)
        return nullptr;
    const int width = engine.Input().ScreenWidth(), height = engine.Input().ScreenHeight();
    std::vector<Rect> ui;
    for (SceneObject* o : UIDrawOrder(engine.ActiveScene()))
        if (o->GetComponent<Image>())
            ui.push_back(RectTransform::ScreenRectOf(*o));
    auto screenPoint = [&](const Vector3& world) -> std::optional<Vector2> {
        const Vector3 p = camera->WorldToScreenPoint(world);
        if (p.z <= 0.0f || p.x < 0 || p.y < 0 || p.x >= width || p.y >= height)
            return std::nullopt;
        return Vector2(p.x, p.y);
    };
    nlohmann::json ice = nlohmann::json::array();
    for (float z = -6.0f; z <= 6.0f; z += 1.0f)
        for (float x = -4.0f; x <= 4.0f; x += 1.0f) {
            const auto p = screenPoint({x + 0.37f, 0.0f, z + 0.29f});
            bool covered = false;
            for (const Rect& r : ui)
                covered = covered || (p && r.Contains(*p));
            if (p && !covered)
                ice.push_back({p->x, p->y});
        }
    nlohmann::json bodies = nlohmann::json::array();
    for (const char* path : {"Puck/View", "UserPlayer/Model/Helmet", "BotPlayer/Model/Helmet"}) {
        const SceneObject* object = engine.ActiveScene().Find(path);
        const MeshRenderer* renderer = object ? object->GetComponent<MeshRenderer>() : nullptr;
        const auto p = object ? screenPoint(object->Transform().Position()) : std::nullopt;
        if (renderer && p)
            bodies.push_back({{"name", path}, {"at", {p->x, p->y}}, {"color", Rgb(*renderer->ColorProperty("_Color"))}});
    }
    return {{"iceColor", Rgb(RinkMarkings::kIce)}, {"ice", ice}, {"bodies", bodies}};
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* hockey_probe()
{
    static std::string text;
    Engine* engine = Engine::Current();
    if (!engine)
        return "null";
    text = nlohmann::json{{"frames", engine->Clock().FrameCount()},
                          {"scene", engine->Scenes().ActiveName()},
                          {"screen", {engine->Input().ScreenWidth(), engine->Input().ScreenHeight()}},
                          {"prefs", Prefs(*engine)},
                          {"journal", JournalEntries(*engine)},
                          {"buttons", Buttons(*engine)},
                          {"dropdowns", Dropdowns(*engine)},
                          {"reducedMotion", MotionSetting::Reduced()},
                          {"view", View(*engine)}}
               .dump();
    return text.c_str();
}
