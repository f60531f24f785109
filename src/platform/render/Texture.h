#pragma once
#include <string>
#include "platform/scene/FieldTraits.h"

namespace platform {

// A texture named in a scene: one of the textures drawn in code ("Rink",
// "Blob", "White") or an image file textures/NAME.png of the assets. Empty
// means none. The drawing backend turns the name into pixels.
class Texture {
public:
    Texture() = default;
    explicit Texture(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    bool Empty() const { return name_.empty(); }
    bool operator==(const Texture&) const = default;

private:
    std::string name_;
};

// A texture name, or null for none.
template <>
struct FieldTraits<Texture> {
    static constexpr const char* kName = "texture name";
    static void Read(Texture& out, const nlohmann::json& v, LoadContext&);
};

} // namespace platform
