#pragma once

namespace platform {

class Engine;

// Draws a frame; headless runs have none.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Render(Engine& engine) = 0;
};

} // namespace platform
