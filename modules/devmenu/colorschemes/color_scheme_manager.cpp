/*
 * Keeps the working colour schemes and carries a change of colour or active preset to what shows
 * it. The first request copies the content's asset and rebuilds the colour map of its presets; ids
 * made of a target id, a dot and a parameter index tie presets to targets. Setting a colour
 * through a scheme changes the preset, and if that is the active one the manager writes the shared
 * materials and then raises a signal for listeners. Adding or removing targets and parameters goes
 * through the scheme, so that its presets hold the colours GetColor needs.
 */
#include "modules/devmenu/colorschemes/color_scheme_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <stdexcept>

#include "engine/base/handle.h"
#include "engine/base/random.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/resources/resources.h"
#include "engine/types/type_builder.h"
#include "modules/devmenu/colorschemes/same_color.h"
#include "modules/devmenu/colorschemes/working_copy.h"

namespace modules::devmenu {

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

// The colour ids of every parameter of a target.
std::vector<std::string> ColorIdsOf(const Target& target) {
    // Here p is never negative, so GetColorId gives an id each time: a target ab with two
    // parameters yields ab.0 and ab.1.
    std::vector<std::string> ids;
    const auto count = int(target.ShaderParams().size());
    for (int p = 0; p < count; ++p) ids.push_back(*target.GetColorId(p));
    return ids;
}

}  // namespace

// --- ColorSchemePreset ---

ColorSchemePreset::ColorSchemePreset(engine::Random& random) : id(random.NewGuid().ToString()) {}

const engine::Color* ColorSchemePreset::FindColor(std::string_view colorId) const {
    const auto found = std::ranges::find(colors, colorId, &std::pair<std::string, engine::Color>::first);
    return found == colors.end() ? nullptr : &found->second;
}

engine::Color ColorSchemePreset::GetColor(std::string_view colorId) const {
    if (const engine::Color* color = FindColor(colorId)) return *color;
    throw std::out_of_range(fmt::format("The preset \"{}\" has no colour \"{}\"", displayName, colorId));
}

void ColorSchemePreset::SetColor(std::string_view colorId, engine::Color color) {
    const auto found = std::ranges::find(colors, colorId, &std::pair<std::string, engine::Color>::first);
    if (found != colors.end()) {
        found->second = color;
    } else {
        colors.emplace_back(std::string(colorId), color);
    }
}

void ColorSchemePreset::AddColor(std::string colorId, engine::Color color) {
    if (FindColor(colorId)) throw std::invalid_argument(fmt::format("The colour \"{}\" is already there", colorId));
    colors.emplace_back(std::move(colorId), color);
}

void ColorSchemePreset::RemoveColor(std::string_view colorId) {
    std::erase_if(colors, [&](const auto& entry) { return entry.first == colorId; });
}

// The type description lists colorKeys and colorVals but not colors, so the lists must be
// refreshed here before the preset is written out.
void ColorSchemePreset::StoreColors() {
    colorKeys.clear();
    colorVals.clear();
    for (const auto& [key, color] : colors) {
        colorKeys.push_back(key);
        colorVals.push_back(color);
    }
}

void ColorSchemePreset::RestoreColors() {
    colors.clear();
    // Keys a, b, a with colours 1, 2, 3, 4 give a count of 3: a takes 1, b takes 2, then a is
    // overwritten with 3, and the fourth colour is dropped.
    const std::size_t count = std::min(colorKeys.size(), colorVals.size());
    for (std::size_t i = 0; i < count; ++i) SetColor(colorKeys[i], colorVals[i]);
}

void ColorSchemePreset::Describe(engine::TypeBuilder<ColorSchemePreset>& type) {
    type.Name("ColorSchemes.ColorSchemePreset");
    type.Field("displayName", &ColorSchemePreset::displayName)
        .Field("id", &ColorSchemePreset::id)
        .Field("colorKeys", &ColorSchemePreset::colorKeys)
        .Field("colorVals", &ColorSchemePreset::colorVals);
}

void Describe(engine::TypeBuilder<TargetTypes>& type) {
    type.Name("ColorSchemes.TargetTypes")
        .Value("MaterialSet", TargetTypes::MaterialSet)
        .Value("LineRenderer", TargetTypes::LineRenderer)
        .Value("TrailRenderer", TargetTypes::TrailRenderer)
        .Value("SpriteRenderer", TargetTypes::SpriteRenderer)
        .Value("UiGraphic", TargetTypes::UiGraphic);
}

// --- MaterialSet ---

void MaterialAdapter::Describe(engine::TypeBuilder<MaterialAdapter>& type) {
    type.Name("ColorSchemes.MaterialAdapter");
    type.Field("material", &MaterialAdapter::material).Field("shaderParams", &MaterialAdapter::shaderParams);
}

// The result is as long as displayParams, which makes that list the parameter count of the set. If
// its first name is empty, the first adapter has an empty entry there and the second has tint,
// index 0 becomes tint. A name that no adapter can fill stays empty.
std::vector<std::string> MaterialSet::DisplayNames() const {
    std::vector<std::string> names = displayParams;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty()) continue;
        for (const MaterialAdapter& adapter : adapters) {
            if (i < adapter.shaderParams.size() && !adapter.shaderParams[i].empty()) {
                names[i] = adapter.shaderParams[i];
                break;
            }
        }
    }
    return names;
}

std::vector<std::string> MaterialSet::Materials() const {
    std::vector<std::string> materials;
    for (const MaterialAdapter& adapter : adapters) {
        if (!adapter.material.empty()) materials.push_back(adapter.material);
    }
    return materials;
}

// The set must be the one inside the target: the scheme works out the colour id from the target's
// current parameter count, so the list changes first and the presets follow, one parameter at a
// time. Growing from 1 to 3 adds the colours of index 1 and then 2; shrinking removes from the
// end.
void MaterialSet::RecalculateDisplayParams(ColorScheme& scheme, Target& target) {
    std::size_t longest = 0;
    for (const MaterialAdapter& adapter : adapters) longest = std::max(longest, adapter.shaderParams.size());
    while (displayParams.size() < longest) {
        displayParams.emplace_back();
        scheme.AddParamToTarget(target);
    }
    while (displayParams.size() > longest) {
        displayParams.pop_back();
        scheme.RemoveParamFromTarget(target);
    }
}

void MaterialSet::Describe(engine::TypeBuilder<MaterialSet>& type) {
    type.Name("ColorSchemes.MaterialSet");
    type.Field("adapters", &MaterialSet::adapters).Field("displayParams", &MaterialSet::displayParams);
}

// --- Target ---

const std::vector<std::string>& Target::TrailParams() {
    // The order is part of the colour ids: startColor is index 0 and endColor index 1, so swapping
    // them would exchange the colours of presets already stored.
    static const std::vector<std::string> params{"startColor", "endColor"};
    return params;
}

const std::vector<std::string>& Target::SpriteParams() {
    static const std::vector<std::string> params{"color"};
    return params;
}

Target::Target(std::string displayName, TargetTypes type, engine::Random& random)
    : displayName(std::move(displayName)), id(random.NewGuid().ToString()), type(type) {}

std::vector<std::string> Target::ShaderParams() const {
    switch (type) {
        case TargetTypes::LineRenderer:
        case TargetTypes::TrailRenderer: return TrailParams();
        case TargetTypes::SpriteRenderer:
        case TargetTypes::UiGraphic: return SpriteParams();
        case TargetTypes::MaterialSet: break;
    }
    return materialSet.DisplayNames();
}

std::optional<std::string> Target::GetColorId(int paramIndex) const {
    if (paramIndex < 0) return std::nullopt;
    return fmt::format("{}{}{}", id, IdClue, paramIndex);
}

// Turns the name into its index, so endColor of a trail target ab becomes ab.1. When names repeat,
// the first one wins; an unknown name gives no id.
std::optional<std::string> Target::GetColorId(std::string_view paramName) const {
    const std::vector<std::string> params = ShaderParams();
    const auto found = std::ranges::find(params, paramName);
    if (found == params.end()) return std::nullopt;
    return GetColorId(int(found - params.begin()));
}

// Cuts at the first dot: ab.12 gives ab, and a colour id without a dot comes back whole. A target
// id must therefore hold no dot itself.
std::string Target::ColorIdToTargetId(std::string_view colorId) {
    return std::string(colorId.substr(0, colorId.find(IdClue)));
}

void Target::Describe(engine::TypeBuilder<Target>& type) {
    type.Name("ColorSchemes.Target");
    type.Field("displayName", &Target::displayName)
        .Field("id", &Target::id)
        .Field("type", &Target::type)
        .Field("materialSet", &Target::materialSet);
}

// --- ColorScheme ---

ColorScheme::ColorScheme(std::string displayName, engine::Random& random)
    : displayName(std::move(displayName)), id(random.NewGuid().ToString()) {}

// An activePreset outside the list throws std::out_of_range from at, a negative one too since the
// cast makes it huge; so does an id the preset lacks.
engine::Color ColorScheme::GetColor(std::string_view colorId) const {
    return presets.at(std::size_t(activePreset)).GetColor(colorId);
}

// Compares addresses, so the preset must be the element in presets itself; a copy with equal
// content counts as inactive and its edits raise no signal.
bool ColorScheme::IsActive(const ColorSchemePreset& preset) const {
    return activePreset >= 0 && std::size_t(activePreset) < presets.size() && &presets[activePreset] == &preset;
}

void ColorScheme::SetColor(ColorSchemePreset& preset, std::string_view colorId, engine::Color color) {
    // GetColor throws for an unknown id, so this path replaces colours but never adds one. An
    // equal colour ends here, with no signal and no material writes.
    if (SameColor(preset.GetColor(colorId), color)) return;
    preset.SetColor(colorId, color);
    if (IsActive(preset)) ColorSchemeManager::ColorChanged(*this, Target::ColorIdToTargetId(colorId));
}

void ColorScheme::SetColor(ColorSchemePreset& preset, const Target& target, int paramIndex, engine::Color color) {
    if (paramIndex < 0 || std::size_t(paramIndex) >= target.ShaderParams().size()) return;
    const std::string colorId = *target.GetColorId(paramIndex);
    if (SameColor(preset.GetColor(colorId), color)) return;
    preset.SetColor(colorId, color);
    if (IsActive(preset)) ColorSchemeManager::ColorChanged(*this, target.id);
}

void ColorScheme::SetActivePreset(int index) {
    if (index < 0 || std::size_t(index) >= presets.size()) {
        throw std::out_of_range(fmt::format("The scheme \"{}\" has no preset {}", displayName, index));
    }
    // The index is set before the report, because the materials and listeners read their colours
    // through the active preset.
    activePreset = index;
    ColorSchemeManager::PresetChanged(*this);
}

const Target* ColorScheme::GetTarget(std::string_view targetId) const {
    const auto found = std::ranges::find(targets, targetId, &Target::id);
    return found == targets.end() ? nullptr : &*found;
}

// Fills a separate preset first and appends it last, so an exception from AddColor leaves presets
// unchanged. The returned reference holds until the list of presets next changes.
ColorSchemePreset& ColorScheme::AddPreset(engine::Random& random) {
    ColorSchemePreset preset(random);
    for (const Target& target : targets) {
        for (std::string& colorId : ColorIdsOf(target)) preset.AddColor(std::move(colorId), kWhite);
    }
    return presets.emplace_back(std::move(preset));
}

void ColorScheme::RemovePreset(int index) {
    if (index < 0 || std::size_t(index) >= presets.size()) {
        throw std::out_of_range("colour scheme " + id + " has no preset " + std::to_string(index) + " to remove");
    }
    presets.erase(presets.begin() + index);
    if (std::size_t(activePreset) >= presets.size()) activePreset = 0;
}

void ColorScheme::AddTarget(Target target) {
    for (const std::string& colorId : ColorIdsOf(target)) {
        for (ColorSchemePreset& preset : presets) preset.AddColor(colorId, kWhite);
    }
    targets.push_back(std::move(target));
}

void ColorScheme::RemoveTarget(const Target& target) {
    for (const std::string& colorId : ColorIdsOf(target)) {
        for (ColorSchemePreset& preset : presets) preset.RemoveColor(colorId);
    }
    std::erase_if(targets, [&](const Target& held) { return held.id == target.id; });
}

void ColorScheme::AddParamToTarget(const Target& target) {
    // The new parameter is already counted, so its index is the size less one: with three
    // parameters it is 2. The target needs at least one, as index -1 has no id.
    const std::string colorId = *target.GetColorId(int(target.ShaderParams().size()) - 1);
    for (ColorSchemePreset& preset : presets) preset.AddColor(colorId, kWhite);
}

void ColorScheme::RemoveParamFromTarget(const Target& target) {
    // The parameter is already gone, so the size is the index it had: with two left, the colour at
    // index 2 is removed from the presets.
    const std::string colorId = *target.GetColorId(int(target.ShaderParams().size()));
    for (ColorSchemePreset& preset : presets) preset.RemoveColor(colorId);
}

void ColorScheme::Describe(engine::TypeBuilder<ColorScheme>& type) {
    type.Name("ColorSchemes.ColorScheme");
    type.Field("displayName", &ColorScheme::displayName)
        .Field("id", &ColorScheme::id)
        .Field("targets", &ColorScheme::targets)
        .Field("presets", &ColorScheme::presets)
        .Field("activePreset", &ColorScheme::activePreset);
}

// --- ColorSchemeManager ---

namespace {

using ManagerState = WorkingCopy<ColorSchemeManager>;

ManagerState& ManagerCopy() { return ManagerState::Of(); }

}  // namespace

engine::Signal<const ColorScheme&, const std::string&>& ColorSchemeManager::OnColorChanged() {
    static engine::Signal<const ColorScheme&, const std::string&> changed;
    return changed;
}

engine::Signal<const ColorScheme&>& ColorSchemeManager::OnPresetChanged() {
    static engine::Signal<const ColorScheme&> changed;
    return changed;
}

ColorSchemeManager* ColorSchemeManager::Instance() {
    ManagerState& state = ManagerCopy();
    engine::Resources* resources = engine::Resources::Current();
    if (!resources) return nullptr;
    // The copy belongs to one set of resources. When the current id differs the old copy is
    // dropped, even if the new resources have no asset, and pointers from earlier calls end with
    // it.
    if (state.working && state.resources == resources->id()) return state.working.get();
    state.working.reset();
    if (!resources->Exists("ColorSchemeManager")) return nullptr;
    const auto* asset = resources->Load<ColorSchemeManager>("ColorSchemeManager");
    if (!asset) return nullptr;
    state.working = std::make_unique<ColorSchemeManager>(*asset);
    state.resources = resources->id();
    // The stored form fills only the two lists; without this step the first GetColor would throw
    // for lack of colours.
    for (ColorScheme& scheme : state.working->colorSchemes) {
        for (ColorSchemePreset& preset : scheme.presets) preset.RestoreColors();
    }
    return state.working.get();
}

ColorScheme* ColorSchemeManager::GetScheme(std::string_view colorSchemeId) {
    ColorSchemeManager* manager = Instance();
    if (!manager) return nullptr;
    const auto found = std::ranges::find(manager->colorSchemes, colorSchemeId, &ColorScheme::id);
    return found == manager->colorSchemes.end() ? nullptr : &*found;
}

void ColorSchemeManager::UseGraphics(engine::Graphics& graphics) { ManagerCopy().graphics = &graphics; }

void ColorSchemeManager::PresetChanged(const ColorScheme& scheme) {
    if (!Instance()) return;
    // Materials are coloured before the signal, so a handler finds them up to date. The empty id
    // stands for all material sets of the scheme.
    ApplyColorToMaterials(&scheme, {});
    OnPresetChanged().Emit(scheme);
}

void ColorSchemeManager::ColorChanged(const ColorScheme& scheme, const std::string& targetId) {
    if (!Instance()) return;
    ApplyColorToMaterials(&scheme, targetId);
    OnColorChanged().Emit(scheme, targetId);
}

void ColorSchemeManager::ApplyColorToMaterials(const ColorScheme* scheme, std::string_view targetId) {
    // Until UseGraphics has been called there are no materials to write, so this returns and the
    // caller still raises its signal.
    engine::Graphics* graphics = ManagerCopy().graphics.get();
    if (!scheme || !graphics) return;
    for (const Target& target : scheme->targets) {
        if (target.type != TargetTypes::MaterialSet || !(targetId.empty() || targetId == target.id)) continue;
        const auto& set = target.materialSet;
        for (std::size_t p = 0; p < set.displayParams.size(); ++p) {
            const engine::Color color = scheme->GetColor(*target.GetColorId(int(p)));
            for (const MaterialAdapter& adapter : set.adapters) {
                // The loop runs over the display parameters, so shorter adapters are passed over
                // at the end: with parameters 0 to 2, an adapter with two names gets only 0 and 1.
                if (p >= adapter.shaderParams.size() || adapter.material.empty()) continue;
                graphics->materials().Get(adapter.material)->SetColor(adapter.shaderParams[p], color);
            }
        }
    }
}

void ColorSchemeManager::Describe(engine::TypeBuilder<ColorSchemeManager>& type) {
    type.Name("ColorSchemes.ColorSchemeManager").Constructor<>();
    type.Field("colorSchemes", &ColorSchemeManager::colorSchemes);
}

}  // namespace modules::devmenu
