#include "platform/ui/AnimatorState.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

// Times must start at zero or later and strictly increase as floats. Keyframes::Sample relies on
// this: it calls front() without a check and divides by the gap between neighbouring keys.
template <typename T>
void ReadKeys(Keyframes<T>& out, const nlohmann::json& v, LoadContext& ctx, const std::string& track)
{
    // A track that is left out stays empty, but one that is written needs at least one key.
    if (!v.is_array() || v.empty())
        throw FieldError("\"" + track + "\": expected an array of [time, value] keys, got " + JsonKind(v));
    out.keys.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string where = "\"" + track + "\" key " + std::to_string(i) + ": ";
        const nlohmann::json& key = v[i];
        if (!key.is_array() || key.size() != 2)
            throw FieldError(where + "expected [time, value], got " + JsonKind(key));
        std::pair<float, T> k;
        try {
            FieldTraits<float>::Read(k.first, key[0], ctx);
            FieldTraits<T>::Read(k.second, key[1], ctx);
        } catch (const FieldError& e) {
            throw FieldError(where + e.what());
        }
        if (k.first < 0.0f)
            throw FieldError(where + "negative time");
        // Equal times fail too: [[0, 1], [0, 0]] is refused at key 1.
        if (!out.keys.empty() && k.first <= out.keys.back().first)
            throw FieldError(where + "times must increase");
        out.keys.push_back(k);
    }
}

} // namespace

void FieldTraits<AnimatorState>::Read(AnimatorState& out, const nlohmann::json& v, LoadContext& ctx)
{
    if (!v.is_object())
        ThrowExpected("an animator state {\"name\": ..}", v);
    // Starts from the defaults, so keys absent from the JSON don't keep values of an earlier read.
    out = AnimatorState();
    // Tells a written length of 0, which is kept and checked, from a missing one, which is
    // derived.
    bool hasLength = false;
    for (const auto& [key, value] : v.items()) {
        if (key == "name") {
            FieldTraits<std::string>::Read(out.name, value, ctx);
        } else if (key == "length") {
            FieldTraits<float>::Read(out.length, value, ctx);
            hasLength = true;
        } else if (key == "loop") {
            FieldTraits<bool>::Read(out.loop, value, ctx);
        } else if (key == "next") {
            FieldTraits<std::string>::Read(out.next, value, ctx);
        } else if (key == "fade") {
            ReadKeys(out.fade, value, ctx, key);
        } else if (key == "scale") {
            ReadKeys(out.scale, value, ctx, key);
        } else if (key == "slide") {
            ReadKeys(out.slide, value, ctx, key);
        } else if (key != "events") {
            // "events" passes through here untouched and is read after the loop.
            throw FieldError("unknown key '" + key + "' in an animator state");
        }
    }
    if (out.name.empty())
        throw FieldError("an animator state needs a \"name\"");

    // The events come last, so that what is wrong with one can name its state.
    if (const auto events = v.find("events"); events != v.end()) {
        if (!events->is_array())
            throw FieldError("\"events\": expected an array, got " + JsonKind(*events));
        // Read in place: the bindings resolve into these elements once the file is built.
        out.events.resize(events->size());
        for (std::size_t i = 0; i < events->size(); ++i) {
            const nlohmann::json& e = (*events)[i];
            const std::string where = "state '" + out.name + "' event " + std::to_string(i) + ": ";
            if (!e.is_object() || !e.contains("time"))
                throw FieldError(where + "expected {\"time\": seconds, \"object\": .., \"method\": ..}, got " +
                                 JsonKind(e));
            nlohmann::json call = e;
            call.erase("time");
            try {
                FieldTraits<float>::Read(out.events[i].time, e["time"], ctx);
                FieldTraits<MethodBinding>::Read(out.events[i].call, call, ctx);
            } catch (const FieldError& error) {
                throw FieldError(where + error.what());
            }
            if (out.events[i].time < 0.0f)
                throw FieldError(where + "negative time");
            // Unlike track keys, events may share a time. The order makes back() the latest event,
            // which the length code below uses.
            if (i > 0 && out.events[i].time < out.events[i - 1].time)
                throw FieldError(where + "events must be in time order");
        }
    }

    // A state given no length lasts until its last key or event.
    if (hasLength) {
        if (out.length < 0.0f)
            throw FieldError("state '" + out.name + "': negative length");
        // With a length of 0.25, an event at 0.25 passes and one at 0.3 throws. Track keys are not
        // held to the length.
        if (!out.events.empty() && out.events.back().time > out.length)
            throw FieldError("state '" + out.name + "': an event at " + nlohmann::json(out.events.back().time).dump() +
                             " s lies past the length of " + nlohmann::json(out.length).dump() + " s");
    } else {
        // A fade ending at 0.25 and a last event at 0.4 give 0.4; a state with neither tracks nor
        // events gets 0.
        out.length = std::max({out.fade.End(), out.scale.End(), out.slide.End(),
                               out.events.empty() ? 0.0f : out.events.back().time});
    }
}

} // namespace platform
