/*
 * Puts colour, float and texture overrides on the renderer of the component's own object, and
 * reads the lists of changes from scene data. Enabling the component either applies the configured
 * overrides or clears them, depending on the play mode; bindings can trigger both by name. A
 * property block created on first use is kept between calls: each change is written into it and
 * the whole block is then handed to the renderer. Without a renderer, these operations do nothing.
 */
#include "rink/ChangeMaterialProperty.h"

#include <nlohmann/json.hpp>
#include "platform/core/SceneObject.h"

namespace {

// Reads the fields of a small record object; any other key is an error.
template <typename Fields>
void ReadRecord(const nlohmann::json& v, const char* expected, Fields fields)
{
    // Keys may come in any order, and one that is absent leaves its member as it was.
    if (!v.is_object())
        platform::ThrowExpected(expected, v);
    for (const auto& [key, value] : v.items()) {
        // The callback returns false for a key it does not know. That error is thrown inside the
        // try so that it gets the key prefix like any failed value: "_foo" gives "_foo: no such
        // field".
        try {
            if (!fields(key, value))
                throw platform::FieldError("no such field");
        } catch (const platform::FieldError& e) {
            throw platform::FieldError(key + ": " + e.what());
        }
    }
}

} // namespace

void platform::FieldTraits<ChangeMaterialProperty::ChangeFloat>::Read(ChangeMaterialProperty::ChangeFloat& out,
                                                                      const nlohmann::json& v, LoadContext& ctx)
{
    // The nested Read calls report a bad value without saying which member it was for; ReadRecord
    // adds that name.
    ReadRecord(v, "{\"_floatName\": ..., \"_floatValue\": ...}", [&](const std::string& key, const nlohmann::json& value) {
        if (key == "_floatName")
            FieldTraits<std::string>::Read(out._floatName, value, ctx);
        else if (key == "_floatValue")
            FieldTraits<float>::Read(out._floatValue, value, ctx);
        else
            return false;
        return true;
    });
}

void platform::FieldTraits<ChangeMaterialProperty::ChangeTexture>::Read(ChangeMaterialProperty::ChangeTexture& out,
                                                                        const nlohmann::json& v, LoadContext& ctx)
{
    ReadRecord(v, "{\"_textureName\": ..., \"_texture\": ...}",
               [&](const std::string& key, const nlohmann::json& value) {
                   if (key == "_textureName")
                       FieldTraits<std::string>::Read(out._textureName, value, ctx);
                   else if (key == "_texture")
                       FieldTraits<platform::Texture>::Read(out._texture, value, ctx);
                   else
                       return false;
                   return true;
               });
}

void ChangeMaterialProperty::Describe(platform::TypeBuilder<ChangeMaterialProperty>& t)
{
    // The two methods listed at the end are what a MethodBinding can name; the setter SetMainColor
    // is reachable from code only.
    t.Field("_changeEventPlayMode", &ChangeMaterialProperty::_changeEventPlayMode)
        .Field("_previewEditorMode", &ChangeMaterialProperty::_previewEditorMode)
        .Field("_changeMainColor", &ChangeMaterialProperty::_changeMainColor)
        .Field("_mainColorName", &ChangeMaterialProperty::_mainColorName)
        .Field("_mainColor", &ChangeMaterialProperty::_mainColor)
        .Field("_changeSpecColor", &ChangeMaterialProperty::_changeSpecColor)
        .Field("_specColorName", &ChangeMaterialProperty::_specColorName)
        .Field("_specColor", &ChangeMaterialProperty::_specColor)
        .Field("_changeEmissionColor", &ChangeMaterialProperty::_changeEmissionColor)
        .Field("_emissionColorName", &ChangeMaterialProperty::_emissionColorName)
        .Field("_emissionColor", &ChangeMaterialProperty::_emissionColor)
        .Field("_changeFloats", &ChangeMaterialProperty::_changeFloats)
        .Field("_changeTextures", &ChangeMaterialProperty::_changeTextures)
        .Method("UpdateMaterial", &ChangeMaterialProperty::UpdateMaterial)
        .Method("ResetMaterial", &ChangeMaterialProperty::ResetMaterial);
}

platform::MeshRenderer* ChangeMaterialProperty::Renderer() const
{
    if (platform::MeshRenderer* cached = _renderer.Get())
        return cached;
    return GetComponent<platform::MeshRenderer>();
}

void ChangeMaterialProperty::OnEnabled()
{
    // With Method, enabling also removes overrides that something else had put on the renderer.
    if (_changeEventPlayMode == ChangeEvent::Awake)
        UpdateMaterial();
    else
        ResetMaterial();
}

platform::MaterialPropertyBlock& ChangeMaterialProperty::Property()
{
    // Whether _property holds a value also tells SetMainColor if this is the first use, so
    // creating the block elsewhere would change what that method starts from.
    if (!_property)
        _property.emplace();
    return *_property;
}

void ChangeMaterialProperty::UpdateMaterial()
{
    platform::MeshRenderer* renderer = Renderer();
    if (!renderer)
        return;
    // The renderer's overrides are fetched first and the configured changes written afterwards, so
    // for a name set by both the configured value wins. If the renderer has no block, the fetch is
    // skipped and the block keeps what earlier calls left in it.
    platform::MaterialPropertyBlock& block = Property();
    // Overrides already on the renderer stay.
    if (renderer->HasPropertyBlock())
        renderer->GetPropertyBlock(block);
    if (_changeMainColor)
        block.SetColor(_mainColorName, _mainColor);
    if (_changeSpecColor)
        block.SetColor(_specColorName, _specColor);
    if (_changeEmissionColor)
        block.SetColor(_emissionColorName, _emissionColor);
    for (const ChangeFloat& change : _changeFloats)
        block.SetFloat(change.FloatName(), change.FloatValue());
    // An entry without a texture is skipped rather than set, so the texture already in effect for
    // that name stays.
    for (const ChangeTexture& change : _changeTextures)
        if (!change.Texture().Empty())
            block.SetTexture(change.TextureName(), change.Texture());
    // The edits above went into this component's own block; this call hands them to the renderer.
    renderer->SetPropertyBlock(block);
}

void ChangeMaterialProperty::ResetMaterial()
{
    // Clears the renderer only. _property keeps its contents and still counts as created, so a
    // later SetMainColor builds on those values.
    if (platform::MeshRenderer* renderer = Renderer())
        renderer->ClearPropertyBlock();
}

void ChangeMaterialProperty::SetMainColor(const platform::Color& color)
{
    // Returning before Property() matters: without a renderer no block is created, and a later
    // call still counts as the first use.
    platform::MeshRenderer* renderer = Renderer();
    if (!renderer)
        return;
    // Before any UpdateMaterial there is no block yet: start from the renderer's own.
    const bool fresh = !_property;
    platform::MaterialPropertyBlock& block = Property();
    if (fresh)
        renderer->GetPropertyBlock(block);
    // Works whether or not _changeMainColor is set, and does not store the colour in _mainColor. A
    // later UpdateMaterial with that flag on therefore puts the configured colour back.
    block.SetColor(_mainColorName, color);
    renderer->SetPropertyBlock(block);
}

HOCKEY_COMPONENT(ChangeMaterialProperty, ChangeMaterialProperty);
