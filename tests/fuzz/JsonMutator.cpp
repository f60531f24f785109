#include "fuzz/JsonMutator.h"

#include <limits>

using json = nlohmann::ordered_json;

namespace {

// Markers written as strings into the tree and turned into raw text once it is
// dumped: what nlohmann will not hold (1e999, bytes that are not UTF-8, a key
// twice) or would take long to build as a tree (deep nesting).
const std::string kHuge = "@@1e999@@";
const std::string kBad = "@@BAD@@";
const std::string kDeep = "@@DEEP@@";
const std::string kDupOpen = "@@DUP:";
const std::string kDupClose = "@@";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Deep(std::size_t levels, bool children)
{
    std::string text;
    const std::string open = children ? "{\"name\":\"D\",\"children\":[" : "[";
    const std::string close = children ? "]}" : "]";
    text.reserve(levels * (open.size() + close.size()) + 16);
    for (std::size_t i = 0; i < levels; ++i)
        text += open;
    text += children ? "{\"name\":\"E\"}" : "0";
    for (std::size_t i = 0; i < levels; ++i)
        text += close;
    return text;
}

} // namespace

json JsonMutator::OddValue()
{
    switch (Below(18)) {
    // Counts and lengths that would reserve memory: past 32 bits, past a size_t's float.
    case 14: return std::numeric_limits<std::int32_t>::max();
    case 15: return 4294967296.0;
    case 16: return 3e19;
    case 17: return 1e39;  // past a float
    case 0: return kHuge;
    case 1: return "-" + kHuge;
    case 2: return 1e308;
    case 3: return -1e308;
    case 4: return std::numeric_limits<std::int64_t>::max();
    case 5: return std::int64_t(1) << 31;
    case 6: return -(std::int64_t(1) << 31) - 1;
    case 7: return -1;
    case 8: return "text" + kBad;
    case 9: return json::object();
    case 10: return json::array({1, "x", nullptr});
    case 11: return nullptr;
    case 12: return true;
    default: return 0.5;
    }
}

void JsonMutator::Collect(json& node, std::vector<json*>& out)
{
    out.push_back(&node);
    if (node.is_object()) {
        if (auto name = node.find("name"); name != node.end() && name->is_string())
            names_.push_back(name->get<std::string>());
        for (auto& [key, value] : node.items())
            Collect(value, out);
    } else if (node.is_array()) {
        for (auto& value : node)
            Collect(value, out);
    }
}

void JsonMutator::Grow(json& node)
{
    // An array by copies of one of its elements, an object by copies of its first component.
    json* list = &node;
    std::size_t pick = 0;
    if (node.is_array() && !node.empty())
        pick = Below(node.size());
    else if (node.is_object() && node.contains("components") && node["components"].is_array() &&
             !node["components"].empty())
        list = &node["components"];
    else
        return;
    const json element = (*list)[pick];
    for (std::size_t n = 50000; n > 0; --n)
        list->push_back(element);
    grown_ = true;
}

void JsonMutator::MutateOnce(json& doc)
{
    std::vector<json*> nodes;
    Collect(doc, nodes);
    json& node = *nodes[Below(nodes.size())];
    switch (Below(13)) {
    case 11:  // an object switched off: a template's child, a component
        if (node.is_object() && node.contains("name"))
            node["active"] = false;
        else if (node.is_object() && node.contains("type"))
            node["enabled"] = false;
        break;
    case 12:  // a pile: dozens of copies of one element, all at its place
        if (node.is_array() && !node.empty()) {
            const json element = node[Below(node.size())];
            for (std::size_t n = 20 + Below(130); n > 0; --n)
                node.push_back(element);
        }
        break;
    case 0:  // another type, or a number out of range
    case 1:
        node = OddValue();
        break;
    case 2:  // a key removed
        if (node.is_object() && !node.empty()) {
            auto it = node.begin();
            std::advance(it, static_cast<long>(Below(node.size())));
            node.erase(it);
        }
        break;
    case 3:  // a key written again with a value of another type
        if (node.is_object() && !node.empty()) {
            auto it = node.begin();
            std::advance(it, static_cast<long>(Below(node.size())));
            node[kDupOpen + it.key() + kDupClose] = OddValue();
        }
        break;
    case 4:  // a number turned huge or negative
        if (node.is_number())
            node = OneIn(2) ? json(-node.get<double>()) : json(node.get<double>() * 1e30);
        else
            node = OddValue();
        break;
    case 5:  // text that is not UTF-8, or cut short
        if (node.is_string()) {
            std::string s = node.get<std::string>();
            node = OneIn(2) ? s.substr(0, Below(s.size() + 1)) : s + kBad;
        }
        break;
    case 6:  // nested thousands deep
        node = kDeep;
        break;
    case 7:  // an array grown to tens of thousands, once: twice nested would make billions
        if (!grown_)
            Grow(node);
        break;
    case 8:  // a reference or a template name pointing at another object
        if (node.is_string() && !names_.empty())
            node = names_[Below(names_.size())];
        break;
    case 9:  // an array or object emptied
        if (node.is_array())
            node = json::array();
        else if (node.is_object())
            node = json::object();
        break;
    default:  // an element of an array lost
        if (node.is_array() && !node.empty())
            node.erase(node.begin() + static_cast<long>(Below(node.size())));
        break;
    }
}

std::string JsonMutator::Finish(std::string text)
{
    ReplaceAll(text, "\"-" + kHuge + "\"", "-1e999");
    ReplaceAll(text, "\"" + kHuge + "\"", "1e999");
    ReplaceAll(text, kBad, "\xff\xfe\xc3(");
    for (std::size_t at = text.find(kDupOpen); at != std::string::npos; at = text.find(kDupOpen, at)) {
        const std::size_t end = text.find(kDupClose, at + kDupOpen.size());
        if (end == std::string::npos)
            break;
        const std::string key = text.substr(at + kDupOpen.size(), end - at - kDupOpen.size());
        text.replace(at, end + kDupClose.size() - at, key);
    }
    // One deep nest per mutant: its copies in a grown array would make gigabytes.
    const std::string deep = "\"" + kDeep + "\"";
    if (const std::size_t at = text.find(deep); at != std::string::npos) {
        const std::string nest = Deep(OneIn(2) ? 100000 : 3000, OneIn(2));
        ReplaceAll(text, deep, "0");
        text.replace(at, 1, nest);
    }
    if (OneIn(12))
        text.resize(Below(text.size() + 1));
    return text;
}

std::string JsonMutator::Mutate(const json& doc)
{
    json copy = doc;
    names_.clear();
    grown_ = false;
    for (std::size_t n = 1 + Below(3); n > 0; --n)
        MutateOnce(copy);
    return Finish(copy.dump());
}
