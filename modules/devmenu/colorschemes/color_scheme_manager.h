#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/signal.h"
#include "engine/math/math.h"

namespace engine {
class Graphics;
class Random;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace modules::devmenu {

// One colouring of a scheme: a colour for every parameter of every target, under its colour id ("<target id>.<n>").
// Content stores the colours as two parallel lists; the working copy keeps them as a map in the order they came.
class ColorSchemePreset {
public:
    std::string displayName;
    std::string id;
    std::vector<std::pair<std::string, engine::Color>> colors;
    // The stored form of `colors`.
    std::vector<std::string> colorKeys;
    std::vector<engine::Color> colorVals;

    ColorSchemePreset() = default;
    // A new preset with a fresh id and no colours.
    explicit ColorSchemePreset(engine::Random& random);

    // The colour under the id; throws std::out_of_range when the preset has none.
    engine::Color GetColor(std::string_view colorId) const;
    const engine::Color* FindColor(std::string_view colorId) const;
    // Inserts or replaces.
    void SetColor(std::string_view colorId, engine::Color color);
    // Adds a colour id that must not be there yet (std::invalid_argument when it is).
    void AddColor(std::string colorId, engine::Color color);
    void RemoveColor(std::string_view colorId);

    // Writes the map into the two stored lists, in the map's order.
    void StoreColors();
    // Rebuilds the map from the stored lists: pairs up to the shorter list, a repeated key keeping its last colour.
    void RestoreColors();

    static void Describe(engine::TypeBuilder<ColorSchemePreset>& type);
};

enum class TargetTypes : int {
    MaterialSet = 0,
    LineRenderer = 1,
    TrailRenderer = 2,
    SpriteRenderer = 3,
    UiGraphic = 4
};
void Describe(engine::TypeBuilder<TargetTypes>& type);

// One shared material of a material set, and which of its colour parameters each of the set's parameters sets.
struct MaterialAdapter {
    std::string material;  // the shared material's name
    std::vector<std::string> shaderParams;

    static void Describe(engine::TypeBuilder<MaterialAdapter>& type);
};

class ColorScheme;
class Target;

// Shared materials that a scheme colours together, parameter by parameter.
struct MaterialSet {
    std::vector<MaterialAdapter> adapters;
    // A display name per parameter; an empty one takes the first adapter's parameter name at that index.
    std::vector<std::string> displayParams;

    std::vector<std::string> DisplayNames() const;
    // The names of the adapters' materials, in adapter order, leaving out the empty ones.
    std::vector<std::string> Materials() const;
    // Gives the set as many parameters as its longest adapter has, keeping the scheme's presets in step.
    void RecalculateDisplayParams(ColorScheme& scheme, Target& target);

    static void Describe(engine::TypeBuilder<MaterialSet>& type);
};

// What a scheme colours: a set of shared materials, or the renderers of one kind that listeners carry.
class Target {
public:
    static constexpr char IdClue = '.';
    static const std::vector<std::string>& TrailParams();   // "startColor", "endColor"
    static const std::vector<std::string>& SpriteParams();  // "color"

    std::string displayName;
    std::string id;
    TargetTypes type = TargetTypes::MaterialSet;
    MaterialSet materialSet;

    Target() = default;
    // A new target with a fresh id.
    Target(std::string displayName, TargetTypes type, engine::Random& random);

    // The names of its colour parameters, by index.
    std::vector<std::string> ShaderParams() const;
    std::optional<std::string> GetColorId(int paramIndex) const;
    std::optional<std::string> GetColorId(std::string_view paramName) const;
    // The target id part of a colour id.
    static std::string ColorIdToTargetId(std::string_view colorId);

    static void Describe(engine::TypeBuilder<Target>& type);
};

// A group of targets coloured together, with presets to switch between; one preset is active.
class ColorScheme {
public:
    std::string displayName;
    std::string id;
    std::vector<Target> targets;
    std::vector<ColorSchemePreset> presets;
    int activePreset = 0;

    ColorScheme() = default;
    // A new scheme with a fresh id and nothing in it.
    ColorScheme(std::string displayName, engine::Random& random);

    // The colour under the id in the active preset.
    engine::Color GetColor(std::string_view colorId) const;
    // Stores a colour that differs from the preset's and, when the preset is the active one, reports it.
    void SetColor(ColorSchemePreset& preset, std::string_view colorId, engine::Color color);
    void SetColor(ColorSchemePreset& preset, const Target& target, int paramIndex, engine::Color color);
    // Makes a preset active and reports it; std::out_of_range for an index past the presets.
    void SetActivePreset(int index);
    const Target* GetTarget(std::string_view targetId) const;

    // Authoring: each keeps every preset holding exactly one colour per parameter of the targets, new ones white.
    ColorSchemePreset& AddPreset(engine::Random& random);
    // std::out_of_range for an index past the presets.
    void RemovePreset(int index);
    void AddTarget(Target target);
    void RemoveTarget(const Target& target);
    // After a parameter was appended to the target.
    void AddParamToTarget(const Target& target);
    // After the target's last parameter was removed.
    void RemoveParamFromTarget(const Target& target);

    static void Describe(engine::TypeBuilder<ColorScheme>& type);

private:
    bool IsActive(const ColorSchemePreset& preset) const;
};

// Every colour scheme of the game, from the content's asset of this name. The loaded asset is copied once into the
// working schemes that edits change, so that the content itself stays as written. A change to the active preset of
// a scheme is written into the shared materials of its material sets and told to the listeners on scene objects.
class ColorSchemeManager {
public:
    std::vector<ColorScheme> colorSchemes;

    // Raised after a colour of a scheme's active preset changed for one target.
    static engine::Signal<const ColorScheme&, const std::string&>& OnColorChanged();
    // Raised after another preset of a scheme became active.
    static engine::Signal<const ColorScheme&>& OnPresetChanged();

    // The working schemes, or null when the content has no manager (tried again on the next call).
    static ColorSchemeManager* Instance();
    // Null when there is no manager or no such scheme.
    static ColorScheme* GetScheme(std::string_view colorSchemeId);
    // The materials are those of this drawing side.
    static void UseGraphics(engine::Graphics& graphics);

    static void PresetChanged(const ColorScheme& scheme);
    static void ColorChanged(const ColorScheme& scheme, const std::string& targetId);
    // Sets the material sets' colours from the active preset: of one target, or of all for an empty id.
    static void ApplyColorToMaterials(const ColorScheme* scheme, std::string_view targetId);

    static void Describe(engine::TypeBuilder<ColorSchemeManager>& type);
};

}  // namespace modules::devmenu
