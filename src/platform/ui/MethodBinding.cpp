#include "platform/ui/MethodBinding.h"

#include <stdexcept>
#include <nlohmann/json.hpp>
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {
namespace {

std::string MethodNames(const ComponentType& type)
{
    if (type.methods.empty())
        return "it has none";
    std::string names = "it has ";
    for (std::size_t i = 0; i < type.methods.size(); ++i)
        names += (i ? ", " : "") + type.methods[i].name;
    return names;
}

const MethodDescriptor* FindMethod(const Component& component, const std::string& method)
{
    // typeid on the reference gives the object's dynamic type, so the lookup uses the concrete
    // component class. An unregistered type yields null, the same answer as a missing method.
    const ComponentType* type = ComponentRegistry::Instance().Find(typeid(component));
    return type ? type->FindMethod(method) : nullptr;
}

std::string RequiredString(const nlohmann::json& v, const char* key)
{
    const auto it = v.find(key);
    if (it == v.end())
        throw FieldError(std::string("a method binding needs \"") + key + "\"");
    if (!it->is_string())
        throw FieldError(std::string("\"") + key + "\": expected a string, got " + JsonKind(*it));
    return it->get<std::string>();
}

} // namespace

MethodBinding MethodBinding::To(Component& target, const std::string& method)
{
    const MethodDescriptor* found = FindMethod(target, method);
    if (!found)
        throw std::invalid_argument("component '" + ComponentRegistry::Instance().NameOf(target) + "' has no method '" + method + "'");
    MethodBinding binding;
    binding.target_ = target;
    binding.method_ = method;
    binding.call_ = found->call;
    return binding;
}

void MethodBinding::Invoke() const
{
    if (Component* target = target_.Get())
        call_(*target);
}

void FieldTraits<MethodBinding>::Read(MethodBinding& out, const nlohmann::json& v, LoadContext& ctx)
{
    if (!v.is_object())
        ThrowExpected("{\"object\": path, \"component\": type, \"method\": name}", v);
    // Runs before the required keys are read, so a misspelt "methd" is reported as an unknown key
    // rather than as a missing "method".
    for (const auto& [key, value] : v.items())
        if (key != "object" && key != "component" && key != "method")
            throw FieldError("unknown key '" + key + "' in a method binding");
    const std::string path = RequiredString(v, "object");
    const std::string method = RequiredString(v, "method");
    const ComponentType* type = nullptr;
    if (v.contains("component")) {
        const std::string typeName = RequiredString(v, "component");
        type = ComponentRegistry::Instance().Find(typeName);
        if (!type)
            throw FieldError("unknown component type '" + typeName + "'");
        // With a type given, a wrong method name fails here, before any object is looked up, and
        // the message lists the methods the type does have.
        if (!type->FindMethod(method))
            throw FieldError("component '" + typeName + "' has no method '" + method + "' (" + MethodNames(*type) +
                             ")");
    }
    out = MethodBinding();
    out.method_ = method;
    // The lambda keeps references to out and ctx, so both must stay alive and at the same address
    // until it runs. A binding inside a vector must not be moved by later growth in between.
    ctx.Later([&out, &ctx, path, method, type] {
        const SceneObject& object = ctx.FindObject(path);
        for (const auto& component : object.Components()) {
            const Component& candidate = *component;
            // A named type must match exactly; a component of a derived class does not count.
            // Without a type, components that are unregistered or lack the method are passed over,
            // and the first match in component order wins.
            const bool wanted = type ? std::type_index(typeid(candidate)) == type->type
                                     : FindMethod(*component, method) != nullptr;
            if (wanted) {
                out = MethodBinding::To(*component, method);
                return;
            }
        }
        throw FieldError(type ? "object '" + path + "' has no component '" + type->name + "'"
                              : "no component of object '" + path + "' has a method '" + method + "'");
    });
}

} // namespace platform
