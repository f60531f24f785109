/*
 * Lists the single removals a scene or template document allows and carries out one of them on a
 * copy. The object paths are gathered into a set before the main walk, since a component may name
 * an object that comes later in the tree. The walk then records a JSON pointer for each removal.
 * Erasing shifts the later elements of an array, so pointers listed for a document no longer fit
 * it once one of them was applied.
 */
#include "fuzz/PartRemovals.h"

#include <set>

using json = nlohmann::ordered_json;
using Pointer = json::json_pointer;

namespace {

std::string Name(const json& object)
{
    const auto name = object.find("name");
    return name != object.end() && name->is_string() ? name->get<std::string>() : "";
}

void CollectPaths(const json& object, const std::string& path, std::set<std::string>& out)
{
    out.insert(path);
    if (const auto children = object.find("children"); children != object.end() && children->is_array())
        for (const json& child : *children)
            CollectPaths(child, path + "/" + Name(child), out);
}

// A text field that names an object of the file is a reference to it.
bool IsReference(const json& value, const std::set<std::string>& paths)
{
    // The whole path has to match: "Screens/Canvas" counts, "Canvas" alone only if a root is
    // called that.
    return value.is_string() && paths.count(value.get<std::string>()) != 0;
}

void Walk(const json& object, const Pointer& at, const std::string& path, const std::set<std::string>& paths,
          std::vector<PartRemovals::Removal>& out)
{
    // The object goes in before its components and children, so the first root is at the front of
    // the list, where Of looks for it.
    out.push_back({"object '" + path + "'", at, true});
    if (const auto components = object.find("components"); components != object.end() && components->is_array()) {
        for (std::size_t c = 0; c < components->size(); ++c) {
            const json& component = (*components)[c];
            const std::string type = component.value("type", std::string("?"));
            // The second component of the first root gets /objects/0/components/1.
            const Pointer here = at / "components" / c;
            out.push_back({"component '" + type + "' of '" + path + "'", here, true});
            for (const auto& [field, value] : component.items()) {
                const std::string where = "'" + path + "' " + type + "." + field;
                if (IsReference(value, paths))
                    out.push_back({where + " unset", here / field, false});
                else if (value.is_array())
                    for (std::size_t i = 0; i < value.size(); ++i)
                        if (IsReference(value[i], paths))
                            out.push_back({where + "[" + std::to_string(i) + "] unset", here / field / i, false});
            }
        }
    }
    if (const auto children = object.find("children"); children != object.end() && children->is_array())
        for (std::size_t i = 0; i < children->size(); ++i)
            Walk((*children)[i], at / "children" / i, path + "/" + Name((*children)[i]), paths, out);
}

} // namespace

std::vector<PartRemovals::Removal> PartRemovals::Of(const json& doc)
{
    // A scene holds its roots in "objects"; a template is one root object.
    std::vector<std::pair<const json*, Pointer>> roots;
    if (const auto objects = doc.find("objects"); objects != doc.end() && objects->is_array()) {
        for (std::size_t i = 0; i < objects->size(); ++i)
            roots.emplace_back(&(*objects)[i], Pointer("/objects") / i);
    } else {
        // The empty pointer means the whole document and marks the template's root for the check
        // at the end.
        roots.emplace_back(&doc, Pointer());
    }
    std::set<std::string> paths;
    for (const auto& root : roots)
        CollectPaths(*root.first, Name(*root.first), paths);
    std::vector<Removal> out;
    for (const auto& [root, at] : roots)
        Walk(*root, at, Name(*root), paths, out);
    // A template's root cannot go: the file would be empty, not short of a part.
    if (!out.empty() && out.front().at.empty())
        out.erase(out.begin());
    return out;
}

json PartRemovals::Apply(json doc, const Removal& removal)
{
    if (!removal.erase) {
        // Null keeps the slot, so the other elements of a reference array stay at their indexes.
        doc[removal.at] = nullptr;
        return doc;
    }
    json& parent = doc[removal.at.parent_pointer()];
    // For /objects/0/components/1 the parent is the components array and the last token "1" is the
    // index to erase.
    parent.erase(std::stoul(removal.at.back()));
    return doc;
}
