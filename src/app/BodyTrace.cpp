#include "app/BodyTrace.h"

#include <stdexcept>
#include <nlohmann/json.hpp>
#include "platform/engine/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Journal.h"
#include "platform/services/OutputFile.h"

namespace {

nlohmann::ordered_json Triple(const platform::Vector3& v)
{
    using platform::Journal;
    return {Journal::Number(v.x), Journal::Number(v.y), Journal::Number(v.z)};
}

} // namespace

BodyTrace::BodyTrace(platform::Engine& engine, std::string file) : engine_(engine), file_(std::move(file))
{
    platform::OutputFile::Check(file_, "the body trace");
    out_ = std::fopen(file_.c_str(), "wb");
    if (!out_)
        throw std::runtime_error(file_ + ": cannot write the body trace");
    engine_.OnFrameEnd.Add(this, &BodyTrace::Engine_OnFrameEnd);
}

BodyTrace::~BodyTrace()
{
    engine_.OnFrameEnd.Remove(this, &BodyTrace::Engine_OnFrameEnd);
    if (out_)
        std::fclose(out_);
}

void BodyTrace::Engine_OnFrameEnd()
{
    if (!out_)
        return;
    nlohmann::ordered_json bodies = nlohmann::ordered_json::array();
    for (const platform::Rigidbody* body : engine_.ActiveScene().FindAll<platform::Rigidbody>())
        if (body->Enabled())
            bodies.push_back(
                {{"object", body->Object().Path()}, {"p", Triple(body->Position())}, {"v", Triple(body->Velocity())}});
    const platform::Clock& clock = engine_.Clock();
    line_ = nlohmann::ordered_json{{"frame", clock.FrameCount()}, {"t", clock.GameTime()}, {"bodies", std::move(bodies)}}.dump();
    line_ += '\n';
    if (std::fwrite(line_.data(), 1, line_.size(), out_) != line_.size()) {
        engine_.Log().Error(file_ + ": the body trace cannot be written on; it ends at frame " +
                            std::to_string(clock.FrameCount()));
        std::fclose(out_);
        out_ = nullptr;
    }
}
