#pragma once

namespace platform {

class Scene;

// Draws a frame; headless runs have none.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Render(Scene& scene) = 0;
};

} // namespace platform
