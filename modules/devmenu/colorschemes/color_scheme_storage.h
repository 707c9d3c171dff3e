#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/render/color_gradient.h"
#include "engine/render/pixel_image.h"
#include "engine/scene/script.h"
#include "modules/devmenu/colorschemes/color_access.h"

namespace engine {
class Graphics;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace modules::devmenu::legacy {

// The older form of colour schemes, which the older developer menu edits. A scheme colours one object of its kind,
// or every object of the scene marked with its target id, from one of its presets; before its first colouring it
// keeps the colours it finds, so that they can be put back.

enum class SchemeType : int { None = 0, Material = 1, UiImage = 2, LineRenderer = 3, TextMesh = 4, RichText = 5 };
void Describe(engine::TypeBuilder<SchemeType>& type);

// One colouring: a colour per colour field of the scheme's kind, and a gradient for the kinds that have one.
struct ColorSchemePreset {
    std::string PresetAlias;
    std::vector<engine::Color> Colors;
    engine::ColorGradient Gradient;
    bool IsFolded = false;  // how the authoring tool last showed it

    ColorSchemePreset() = default;
    // So many opaque white colours and a white gradient.
    explicit ColorSchemePreset(int colorsNumber);

    static void Describe(engine::TypeBuilder<ColorSchemePreset>& type);
};

class ColorScheme {
public:
    std::string schemeName;
    legacy::SchemeType schemeType = legacy::SchemeType::None;
    // The shared material coloured when `targetId` is 0, by name.
    std::string target;
    // Or a component of the scene, which only code can name.
    engine::Handle<engine::Script> targetComponent;
    // 0: the target is coloured; otherwise every active marker of this id.
    int targetId = 0;
    std::shared_ptr<SchemeAdapter> schemeAdapter;
    std::vector<ColorSchemePreset> colorSchemes;
    int schemeId = -1;

    ColorScheme() = default;
    ColorScheme(std::string schemeName, int schemeId);

    int SchemeId() const { return schemeId; }
    void SchemeId(int id) { schemeId = id; }
    const std::string& SchemeName() const { return schemeName; }
    void SchemeName(std::string name) { schemeName = std::move(name); }
    std::vector<ColorSchemePreset>& Presets() { return colorSchemes; }
    const std::vector<ColorSchemePreset>& Presets() const { return colorSchemes; }
    // The stored kind; a scheme of no kind that names a material becomes a material scheme.
    legacy::SchemeType SchemeType();
    // The built-in accessor of the kind, or else the scheme's adapter; null when there is neither.
    const IColorAccess* ColorAccess();
    // Whether the authoring tool asks for an adapter, and whether it shows a gradient.
    bool IsNeedDrawSchemeAdapter();
    bool IsNeedDrawGradient();
    // The colours found before the first colouring, once there was one.
    const std::optional<ColorSchemePreset>& originalPreset() const { return originalPreset_; }

    // Writes the preset's colours, then its gradient, to what the scheme colours.
    void Apply(const ColorSchemePreset& preset);
    // Puts back the colours found before the first colouring; nothing before it.
    void RevertChanges();

    static void Describe(engine::TypeBuilder<ColorScheme>& type);

private:
    // The scheme's own target, resolved.
    ColorTarget OwnTarget() const;
    // What the scheme colours now: its own target, or the targets of its markers in the order they came.
    std::vector<ColorTarget> Targets() const;

    std::optional<ColorSchemePreset> originalPreset_;
};

// Every older colour scheme, from the content's asset of this name; without it, none (with a warning). The loaded
// asset is copied once per content set, and edits change the copy.
class ColorSchemeStorage {
public:
    static constexpr const char* FileName = "ColorSchemeStorage";

    std::vector<ColorScheme> schemes;

    std::vector<ColorScheme>& Schemes() { return schemes; }
    // The largest scheme id, or −1 without schemes.
    int GetMaxSchemeId() const;

    static ColorSchemeStorage& Instance();
    static bool DoesInstanceExist();
    // The shared materials that schemes name are those of this drawing side.
    static void UseGraphics(engine::Graphics& graphics);
    static engine::Graphics* graphics();

    static void Describe(engine::TypeBuilder<ColorSchemeStorage>& type);
};

// Marks a component of the scene for the older colour schemes of its id. Only active markers are coloured.
class ColorSchemeTargetMarker final : public engine::Script {
public:
    engine::Handle<engine::Script> target;
    int id = 0;

    engine::Script* Target() const { return target.get(); }
    void Target(engine::Script* component) { target = component; }
    int Id() const { return id; }
    void Id(int value) { id = value; }

    // The active markers, in the order they became active.
    static const std::vector<ColorSchemeTargetMarker*>& Active();

    static void Describe(engine::TypeBuilder<ColorSchemeTargetMarker>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

// Pictures made from colour data for the menu.
struct ShaderUtils {
    // A strip of the gradient, `width` × `height` pixels: column x has the gradient's colour at x / width.
    static engine::PixelImage GenerateTextureFromGradient(const engine::ColorGradient& gradient, int width, int height);
};

}  // namespace modules::devmenu::legacy
