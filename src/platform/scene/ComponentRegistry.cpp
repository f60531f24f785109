#include "platform/scene/ComponentRegistry.h"

#include <stdexcept>

namespace platform {

const FieldDescriptor* ComponentType::FindField(const std::string& field) const
{
    for (const FieldDescriptor& f : fields)
        if (f.name == field)
            return &f;
    return nullptr;
}

const MethodDescriptor* ComponentType::FindMethod(const std::string& method) const
{
    for (const MethodDescriptor& m : methods)
        if (m.name == method)
            return &m;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance()
{
    // Built on first use, so registrations run by static initialisers in other .cpp files find it
    // ready whatever their order.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(ComponentType type)
{
    if (types_.count(type.name))
        throw std::logic_error("component type '" + type.name + "' is registered twice");
    names_.emplace(type.type, type.name);
    // Copied, not moved, because the stored type must keep its own name too.
    std::string name = type.name;
    types_.emplace(std::move(name), std::move(type));
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const
{
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const
{
    auto it = names_.find(type);
    return it == names_.end() ? nullptr : Find(it->second);
}

std::string ComponentRegistry::NameOf(const Component& component) const
{
    const ComponentType* type = Find(typeid(component));
    return type ? type->name : std::string();
}

} // namespace platform
