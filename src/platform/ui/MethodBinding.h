#pragma once
#include <functional>
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/FieldTraits.h"

namespace platform {

// A call of a named method of a component, as buttons and animation events
// make them. Scene files write
//   {"object": "UI", "component": "UIController", "method": "OnWinPanel_BtnClick"}
// with the object path from the file's root; without "component", the first
// component of the object that has the method. The method is one its type
// lists with t.Method(...). Resolved when the file loads; a binding whose
// target has been destroyed calls nothing.
class MethodBinding {
public:
    MethodBinding() = default;
    // Binds a method of a registered component; throws std::invalid_argument
    // when its type has no method of that name.
    static MethodBinding To(Component& target, const std::string& method);

    void Invoke() const;
    Component* Target() const { return target_.Get(); }
    const std::string& Method() const { return method_; }

private:
    friend struct FieldTraits<MethodBinding>;

    Ref<Component> target_;
    std::string method_;
    std::function<void(Component&)> call_;
};

template <>
struct FieldTraits<MethodBinding> {
    static constexpr const char* kName = "{object, component, method}";
    static void Read(MethodBinding& out, const nlohmann::json& v, LoadContext& ctx);
};

} // namespace platform
