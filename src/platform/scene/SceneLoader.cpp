#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateData.h"
#include "platform/services/InputFile.h"
#include "platform/services/MessageText.h"

namespace platform {
namespace {

using json = nlohmann::json;

constexpr int kMaxDepth = 100;
constexpr std::size_t kMaxComponents = 100;
// Far more than any rink holds; tens of thousands would take the frames, and
// the physics world, minutes each.
constexpr std::size_t kMaxObjects = 5000;
// A rink moves a dozen bodies. Bodies piled at one spot cost the solver about
// the square of their number: 60 take a tenth of real time, 200 more than all.
constexpr std::size_t kMaxMovingBodies = 64;

// Names and keys from the file, escaped and cut: a path may run long, a name
// may hold newlines.
std::string Quote(const std::string& s) { return "'" + Shown(s, 200) + "'"; }

[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what)
{
    throw LoadError(file + ": " + (where.empty() ? "" : where + ": ") + what);
}

// In these, where() names the place for a message, worked out only when there is one.
template <typename Where>
void ReadTransform(Transform& t, const json& desc, const std::string& file, const Where& where, LoadContext& ctx)
{
    // Only the keys present are set, so a placed copy keeps the parts of the template root's
    // transform that its entry leaves out. A FieldError becomes a LoadError here, where the file
    // and the place are known.
    try {
        if (desc.contains("position")) {
            Vector3 p;
            FieldTraits<Vector3>::Read(p, desc["position"], ctx);
            t.SetLocalPosition(p);
        }
        if (desc.contains("rotation")) {
            Quaternion q;
            FieldTraits<Quaternion>::Read(q, desc["rotation"], ctx);
            t.SetLocalRotation(q);
        }
        if (desc.contains("scale")) {
            Vector3 s;
            FieldTraits<Vector3>::Read(s, desc["scale"], ctx);
            t.SetLocalScale(s);
        }
    } catch (const FieldError& e) {
        Fail(file, where(), std::string("transform: ") + e.what());
    }
}

// Looks up an optional key: null when it is absent, a LoadError when it is there with the wrong
// type. A JSON null counts as the wrong type, not as absent. The result points into desc and lives
// no longer than it does.
template <typename Where>
const json* Member(const json& desc, const char* key, bool (json::*test)() const, const char* expected,
                   const std::string& file, const Where& where)
{
    auto it = desc.find(key);
    if (it == desc.end())
        return nullptr;
    if (!((*it).*test)())
        Fail(file, where(), std::string("'") + key + "': expected " + expected + ", got " + JsonKind(*it));
    return &*it;
}

} // namespace

json SceneLoader::ReadJsonFile(const std::string& path)
{
    std::string text;
    try {
        text = InputFile::Read(path, kMaxJsonBytes);
    } catch (const InputFile::Error& e) {
        throw LoadError(e.what());
    }
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // Count lines and columns up to the byte where parsing stopped.
        const std::size_t stop = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < stop; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        const std::size_t detail = what.find("syntax error");
        what = detail == std::string::npos ? what : what.substr(detail);
        throw LoadError(path + ":" + std::to_string(line) + ":" + std::to_string(column) + ": bad JSON: " + what);
    } catch (const json::out_of_range& e) {
        // A number beyond a double (1e999): the parser names the number, not where it is.
        std::string what = e.what();
        const std::size_t detail = what.find("] ");
        throw LoadError(path + ": bad JSON: " + (detail == std::string::npos ? what : what.substr(detail + 2)));
    }
}

std::vector<SceneObject*> SceneLoader::BuildScene(Scene& scene, const json& doc, const std::string& file)
{
    if (!doc.is_object())
        Fail(file, "", "expected an object with \"objects\", got " + JsonKind(doc));
    for (const auto& [key, value] : doc.items())
        if (key != "objects")
            Fail(file, "", "unknown key " + Quote(key));
    const json* objects = Member(doc, "objects", &json::is_array, "an array", file, [] { return std::string(); });
    LoadContext ctx(scenes_, {});
    std::vector<SceneObject*> roots;
    if (objects && objects->size() > kMaxObjects)
        Fail(file, "", "more than " + std::to_string(kMaxObjects) + " objects (" + std::to_string(objects->size()) +
                           " listed)");
    if (objects)
        for (const json& desc : *objects)
            roots.push_back(&BuildObject(scene, desc, nullptr, file, ctx));
    ctx.SetRoots(roots);
    Resolve(ctx, file);
    return roots;
}

SceneObject& SceneLoader::BuildTemplate(Scene& scene, const TemplateData& data)
{
    return BuildCopy(scene, data, nullptr);
}

SceneObject& SceneLoader::BuildCopy(Scene& scene, const TemplateData& data, Transform* parent)
{
    // References inside a template name paths from its own root, whatever the
    // copy is called and wherever it sits, so they resolve before any rename.
    placing_.push_back(data.name);
    LoadContext ctx(scenes_, {});
    SceneObject& root = BuildObject(scene, data.root, parent, data.file, ctx);
    ctx.SetRoots({&root});
    Resolve(ctx, data.file);
    // The name stays on the list while the tree is built, so placements met inside it are checked
    // against it.
    placing_.pop_back();
    return root;
}

// desc must be an object with a string "name" and a "template" key, as BuildObject has checked:
// the const [] below is undefined for a missing key, and templateName is used without a null test.
SceneObject& SceneLoader::PlaceTemplate(Scene& scene, const json& desc, Transform* parent, const std::string& file)
{
    const std::string name = desc["name"].get<std::string>();
    const auto where = [&] { return "object " + Quote(parent ? parent->Object().Path() + "/" + name : name); };
    // There is no "components" or "children" here: a placement changes its copy's root only
    // through these keys, and adding parts to it is an error.
    static const char* const kKeys[] = {"name", "tag", "active", "position", "rotation", "scale", "template"};
    for (const auto& [key, value] : desc.items())
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
            Fail(file, where(), "unknown key " + Quote(key) + " beside \"template\"");
    const json* templateName = Member(desc, "template", &json::is_string, "a template name", file, where);
    const std::string prefab = templateName->get<std::string>();
    // Checked before the copy starts, or a cycle would recurse on. With placing_ at {B, A}, an
    // entry for B inside A fails here.
    if (std::find(placing_.begin(), placing_.end(), prefab) != placing_.end())
        Fail(file, where(), "template " + Quote(prefab) + " places itself");
    const json* tag = Member(desc, "tag", &json::is_string, "a string", file, where);
    const json* active = Member(desc, "active", &json::is_boolean, "true or false", file, where);

    SceneObject* root = nullptr;
    try {
        // GetTemplate returns shared ownership, and the temporary lasts to the end of this
        // statement, so the data outlives the copying.
        root = &BuildCopy(scene, *scenes_.GetTemplate(prefab), parent);
    } catch (const LoadError& e) {
        Fail(file, where(), "template " + Quote(prefab) + ": " + e.what());
    }
    // The overrides come after the copy is complete, since building the template's root sets the
    // same things. An absent tag or active flag leaves the template's.
    root->SetName(name);
    if (tag)
        root->SetTag(tag->get<std::string>());
    if (active)
        root->SetActive(active->get<bool>());
    LoadContext ctx(scenes_, {});
    ReadTransform(root->Transform(), desc, file, where, ctx);
    return *root;
}

// Runs the reads that had to wait for the whole tree. A failure is reported at p.where, stored
// with the waiting read, because the walk through the description is over by now.
void SceneLoader::Resolve(LoadContext& ctx, const std::string& file)
{
    // Resolving can find more to resolve (nothing does today, but keep it safe).
    for (auto pending = ctx.TakePending(); !pending.empty(); pending = ctx.TakePending()) {
        for (auto& p : pending) {
            try {
                p.resolve();
            } catch (const FieldError& e) {
                Fail(file, p.where, e.what());
            } catch (const LoadError& e) {
                Fail(file, p.where, e.what());
            }
        }
    }
}

SceneObject& SceneLoader::BuildObject(Scene& scene, const json& desc, Transform* parent, const std::string& file,
                                      LoadContext& ctx)
{
    // Paths are spelled out only for a message: deep in a tall tree each one
    // is as long as the tree is deep.
    const auto parentPath = [&] { return parent ? parent->Object().Path() : std::string(); };
    const auto inParent = [&] { return parent ? "object " + Quote(parentPath()) : std::string(); };
    // Building, activating and destroying walk the tree depth first; a bound
    // keeps a runaway file from overflowing the stack.
    struct Deeper {
        int& depth;
        explicit Deeper(int& d) : depth(++d) {}
        ~Deeper() { --depth; }
    } deeper(depth_);
    if (depth_ > kMaxDepth)
        Fail(file, "object " + Quote(parentPath()),
             "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (++built_ > kMaxObjects)
        Fail(file, inParent(), "more than " + std::to_string(kMaxObjects) + " objects");
    if (!desc.is_object())
        Fail(file, inParent(), "expected an object description, got " + JsonKind(desc));
    const json* name = Member(desc, "name", &json::is_string, "a string", file, parentPath);
    if (!name)
        Fail(file, inParent(), "an object without a \"name\"");
    if (desc.contains("template"))
        return PlaceTemplate(scene, desc, parent, file);
    SceneObject& object = scene.CreateObject(name->get<std::string>(), parent);
    std::string hereText;  // worked out once, at the first message or field
    const auto here = [&]() -> const std::string& {
        if (hereText.empty())
            hereText = "object " + Quote(object.Path());
        return hereText;
    };

    static const char* const kKeys[] = {"name", "tag", "active", "position", "rotation", "scale", "components",
                                        "children"};
    for (const auto& [key, value] : desc.items())
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
            Fail(file, here(), "unknown key " + Quote(key));

    if (const json* tag = Member(desc, "tag", &json::is_string, "a string", file, here))
        object.SetTag(tag->get<std::string>());
    if (const json* active = Member(desc, "active", &json::is_boolean, "true or false", file, here))
        object.SetActive(active->get<bool>());
    ReadTransform(object.Transform(), desc, file, here, ctx);

    if (const json* components = Member(desc, "components", &json::is_array, "an array", file, here)) {
        // Every lookup on an object walks its components; tens of thousands
        // would stall each frame, far past any object's need.
        if (components->size() > kMaxComponents)
            Fail(file, here(), std::to_string(components->size()) + " components, more than the " +
                                  std::to_string(kMaxComponents) + " an object may have");
        for (const json& c : *components) {
            if (!c.is_object())
                Fail(file, here(), "expected a component object, got " + JsonKind(c));
            const json* typeName = Member(c, "type", &json::is_string, "a string", file, here);
            if (!typeName)
                Fail(file, here(), "a component without a \"type\"");
            const ComponentType* type = ComponentRegistry::Instance().Find(typeName->get<std::string>());
            const auto cwhere = [&] { return here() + ", component " + Quote(typeName->get<std::string>()); };
            if (!type)
                Fail(file, cwhere(), "unknown component type");
            if (!type->create)
                Fail(file, cwhere(), "an abstract component type cannot be placed");
            Component& component = object.AddComponent(type->create());
            for (const auto& [key, value] : c.items()) {
                if (key == "type")
                    continue;
                if (key == "enabled") {
                    if (!value.is_boolean())
                        Fail(file, cwhere(), "'enabled': expected true or false, got " + JsonKind(value));
                    component.SetEnabled(value.get<bool>());
                    continue;
                }
                const FieldDescriptor* field = type->FindField(key);
                const std::string fwhere = cwhere() + ", field " + Quote(key);
                if (!field)
                    Fail(file, fwhere, "unknown field");
                ctx.SetWhere(fwhere);
                try {
                    field->Set(component, value, ctx);
                } catch (const FieldError& e) {
                    Fail(file, fwhere, e.what());
                } catch (const LoadError& e) {
                    Fail(file, fwhere, e.what());
                }
            }
            try {
                component.OnLoaded();
            } catch (const FieldError& e) {
                Fail(file, cwhere(), e.what());
            }
            if (const auto* body = dynamic_cast<const Rigidbody*>(&component); body && !body->IsKinematic() &&
                                                                               ++moving_ > kMaxMovingBodies)
                Fail(file, cwhere(), "more than " + std::to_string(kMaxMovingBodies) +
                                         " moving bodies (rigid bodies that are not kinematic), with the templates'");
        }
    }
    if (const json* children = Member(desc, "children", &json::is_array, "an array", file, here)) {
        if (children->size() > kMaxObjects)  // refused before any is built
            Fail(file, here(), "more than " + std::to_string(kMaxObjects) + " objects (" +
                                  std::to_string(children->size()) + " children)");
        for (const json& child : *children)
            BuildObject(scene, child, &object.Transform(), file, ctx);
    }
    return object;
}

} // namespace platform
