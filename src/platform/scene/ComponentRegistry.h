#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>
#include <nlohmann/json_fwd.hpp>
#include "platform/core/Component.h"
#include "platform/scene/FieldTraits.h"

namespace platform {

// A field that scene files can set: its name, the kind of value it takes, and
// how to set it on a component. The setter is a plain function with the
// member pointer kept beside it, not a closure: the browser's download would
// otherwise carry a long type name for every field of every component.
struct FieldDescriptor {
    using Setter = void (*)(Component&, const FieldDescriptor&, const nlohmann::json&, LoadContext&);
    using MemberBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    std::string name;
    std::string kind;
    Setter setter = nullptr;
    MemberBytes member{};

    void Set(Component& component, const nlohmann::json& value, LoadContext& ctx) const
    {
        setter(component, *this, value, ctx);
    }
};

// A method that buttons and animation events can call by name.
struct MethodDescriptor {
    std::string name;
    std::function<void(Component&)> call;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDescriptor> fields;
    std::vector<MethodDescriptor> methods;

    const FieldDescriptor* FindField(const std::string& field) const;
    const MethodDescriptor* FindMethod(const std::string& method) const;
};

// Every component type that scene files can name.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    void Add(ComponentType type);
    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(std::type_index type) const;
    // The name a scene file gives the component's type, empty for a type not registered.
    std::string NameOf(const Component& component) const;

private:
    std::map<std::string, ComponentType> types_;
    std::map<std::type_index, std::string> names_;
};

// Collects the fields and methods of T. A component describes itself with
//   static void Describe(platform::TypeBuilder<T>& t) { t.Field("_speed", &T::_speed); }
// Fields keep their member initialisers as defaults.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <typename M, typename C>
    TypeBuilder& Field(const std::string& name, M C::*member)
    {
        static_assert(std::is_base_of_v<C, T>);
        M T::*own = member;
        static_assert(sizeof(own) <= sizeof(FieldDescriptor::MemberBytes));
        FieldDescriptor field{name, FieldTraits<M>::kName, &SetField<M>, {}};
        std::memcpy(field.member.data(), &own, sizeof(own));
        type_.fields.push_back(std::move(field));
        return *this;
    }

    template <typename C>
    TypeBuilder& Method(const std::string& name, void (C::*method)())
    {
        static_assert(std::is_base_of_v<C, T>);
        type_.methods.push_back({name, [method](Component& c) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }

    // Takes the fields and methods of a registered base class.
    template <typename Base>
    TypeBuilder& Inherit()
    {
        static_assert(std::is_base_of_v<Base, T>);
        ComponentType base;
        TypeBuilder<Base> builder(base);
        Base::Describe(builder);
        for (FieldDescriptor& f : base.fields)
            type_.fields.push_back(std::move(f));
        for (MethodDescriptor& m : base.methods)
            type_.methods.push_back(std::move(m));
        return *this;
    }

private:
    template <typename M>
    static void SetField(Component& c, const FieldDescriptor& field, const nlohmann::json& v, LoadContext& ctx)
    {
        M T::*member;
        std::memcpy(&member, field.member.data(), sizeof(member));
        FieldTraits<M>::Read(static_cast<T&>(c).*member, v, ctx);
    }

    ComponentType& type_;
};

template <typename T>
bool RegisterComponent(const std::string& name)
{
    ComponentType type;
    type.name = name;
    type.type = typeid(T);
    if constexpr (!std::is_abstract_v<T>)
        type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    TypeBuilder<T> builder(type);
    T::Describe(builder);
    ComponentRegistry::Instance().Add(std::move(type));
    return true;
}

} // namespace platform

// Registers a component type under a scene-file name; place it in the type's .cpp.
#define HOCKEY_COMPONENT(Type, Name) \
    static const bool hockeyRegistered_##Name = ::platform::RegisterComponent<Type>(#Name)
