#pragma once
#include <optional>
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/ComponentRegistry.h"

// Tints one renderer without touching the materials it shares with others:
// colours, floats and textures set by shader property name in the renderer's
// own override block, keeping the overrides already there.
class ChangeMaterialProperty : public platform::Component {
public:
    // When the overrides go on during play.
    enum class ChangeEvent {
        Awake = 0,   // whenever the component is enabled
        Method = 1,  // only on UpdateMaterial (a binding set up in the scene); enabling clears them
    };

    class ChangeFloat {
    public:
        ChangeFloat() = default;
        ChangeFloat(std::string name, float value) : _floatName(std::move(name)), _floatValue(value) {}
        const std::string& FloatName() const { return _floatName; }
        float FloatValue() const { return _floatValue; }

    private:
        friend struct platform::FieldTraits<ChangeFloat>;
        std::string _floatName;
        float _floatValue = 0.0f;
    };

    class ChangeTexture {
    public:
        ChangeTexture() = default;
        ChangeTexture(std::string name, platform::Texture texture)
            : _textureName(std::move(name)), _texture(std::move(texture))
        {
        }
        const std::string& TextureName() const { return _textureName; }
        // Empty when the entry names none; such an entry changes nothing.
        const platform::Texture& Texture() const { return _texture; }

    private:
        friend struct platform::FieldTraits<ChangeTexture>;
        std::string _textureName;
        platform::Texture _texture;
    };

    // The renderer of its own object.
    platform::MeshRenderer* Renderer() const;

    void UpdateMaterial();
    // Back to the renderer's plain materials.
    void ResetMaterial();
    // Sets the main colour in the overrides and applies them; the first use
    // starts from the renderer's current overrides.
    void SetMainColor(const platform::Color& color);

    static void Describe(platform::TypeBuilder<ChangeMaterialProperty>& t);

protected:
    void OnEnabled() override;

private:
    platform::MaterialPropertyBlock& Property();

    ChangeEvent _changeEventPlayMode = ChangeEvent::Awake;
    // Whether a scene editor previews the overrides; the game itself is always playing.
    bool _previewEditorMode = true;
    bool _changeMainColor = false;
    std::string _mainColorName = "_Color";
    platform::Color _mainColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool _changeSpecColor = false;
    std::string _specColorName = "_SpecColor";
    platform::Color _specColor{0.5f, 0.5f, 0.5f, 1.0f};
    bool _changeEmissionColor = false;
    std::string _emissionColorName = "_Emission";
    platform::Color _emissionColor{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<ChangeFloat> _changeFloats;
    std::vector<ChangeTexture> _changeTextures;
    // Never set: the renderer is looked up on every use.
    platform::Ref<platform::MeshRenderer> _renderer;
    std::optional<platform::MaterialPropertyBlock> _property;
};

// {"_floatName": "_Glossiness", "_floatValue": 0.8}
template <>
struct platform::FieldTraits<ChangeMaterialProperty::ChangeFloat> {
    static constexpr const char* kName = "float change";
    static void Read(ChangeMaterialProperty::ChangeFloat& out, const nlohmann::json& v, LoadContext& ctx);
};

// {"_textureName": "_MainTex", "_texture": "Rink"}; the texture may be null.
template <>
struct platform::FieldTraits<ChangeMaterialProperty::ChangeTexture> {
    static constexpr const char* kName = "texture change";
    static void Read(ChangeMaterialProperty::ChangeTexture& out, const nlohmann::json& v, LoadContext& ctx);
};
