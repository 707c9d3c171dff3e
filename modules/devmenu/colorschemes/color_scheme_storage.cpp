/*
 * Applies the legacy colour presets to materials and components and can put the first colours
 * back. A scheme picks an accessor by its type, collects its own target or the enabled markers
 * with its id, and on the first successful read keeps what was there before writing the preset.
 * The storage hands out one working copy of the schemes per set of resources, and holds the
 * graphics through which a scheme finds its material. Markers enter and leave a shared list as
 * they are enabled and disabled; a separate helper turns a gradient into pixels.
 */
#include "modules/devmenu/colorschemes/color_scheme_storage.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/resources/resources.h"
#include "engine/types/type_builder.h"
#include "modules/devmenu/colorschemes/working_copy.h"
#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::devmenu::legacy {

namespace {

const UiImageColorAccess kUiImageAccess;
const TextMeshColorAccess kTextMeshAccess;
const RichTextColorAccess kRichTextAccess;
const LineRendererColorAccess kLineRendererAccess;

// The built-in accessor of each kind that has one.
const IColorAccess* BuiltInAccess(SchemeType type) {
    switch (type) {
        case SchemeType::UiImage: return &kUiImageAccess;
        case SchemeType::TextMesh: return &kTextMeshAccess;
        case SchemeType::RichText: return &kRichTextAccess;
        case SchemeType::LineRenderer: return &kLineRendererAccess;
        // Kinds such as None and Material have no accessor here and fall back on the scheme's own
        // adapter.
        default: return nullptr;
    }
}

using StorageState = WorkingCopy<ColorSchemeStorage>;

StorageState& StorageCopy() { return StorageState::Of(); }

std::vector<ColorSchemeTargetMarker*>& Markers() {
    static std::vector<ColorSchemeTargetMarker*> markers;
    return markers;
}

}  // namespace

void Describe(engine::TypeBuilder<SchemeType>& type) {
    type.Name("DevMenu.Legacy.SchemeType")
        .Value("None", SchemeType::None)
        .Value("Material", SchemeType::Material)
        .Value("UiImage", SchemeType::UiImage)
        .Value("LineRenderer", SchemeType::LineRenderer)
        .Value("TextMesh", SchemeType::TextMesh)
        .Value("RichText", SchemeType::RichText);
}

// A negative count becomes 0; cast to std::size_t directly, -1 would ask for an enormous list.
ColorSchemePreset::ColorSchemePreset(int colorsNumber)
    : Colors(std::size_t(std::max(colorsNumber, 0)), engine::Color{1, 1, 1, 1}) {}

void ColorSchemePreset::Describe(engine::TypeBuilder<ColorSchemePreset>& type) {
    type.Name("DevMenu.Legacy.ColorSchemePreset");
    type.Field("PresetAlias", &ColorSchemePreset::PresetAlias)
        .Field("Colors", &ColorSchemePreset::Colors)
        .Field("Gradient", &ColorSchemePreset::Gradient)
        .Field("IsFolded", &ColorSchemePreset::IsFolded);
}

ColorScheme::ColorScheme(std::string name, int id) : schemeName(std::move(name)), schemeId(id) {
    engine::log::Info("ColorScheme", fmt::format("add scheme with {0}", id));
}

void ColorScheme::Describe(engine::TypeBuilder<ColorScheme>& type) {
    type.Name("DevMenu.Legacy.ColorScheme");
    type.Field("schemeName", &ColorScheme::schemeName)
        .Field("schemeType", &ColorScheme::schemeType)
        .Field("target", &ColorScheme::target)
        // Older content names the target "material".
        .Field("material", &ColorScheme::target)
        .Field("targetId", &ColorScheme::targetId)
        .Field("schemeAdapter", &ColorScheme::schemeAdapter)
        .Field("colorSchemes", &ColorScheme::colorSchemes)
        .Field("schemeId", &ColorScheme::schemeId);
}

// Content may name a target and leave the kind at None; the first call then settles it as Material
// and stores that, so clearing the target later does not bring None back.
SchemeType ColorScheme::SchemeType() {
    if (schemeType == legacy::SchemeType::None && !target.empty()) schemeType = legacy::SchemeType::Material;
    return schemeType;
}

const IColorAccess* ColorScheme::ColorAccess() {
    if (const IColorAccess* builtIn = BuiltInAccess(SchemeType())) return builtIn;
    return schemeAdapter.get();
}

bool ColorScheme::IsNeedDrawSchemeAdapter() {
    return SchemeType() != legacy::SchemeType::None && !BuiltInAccess(SchemeType());
}

bool ColorScheme::IsNeedDrawGradient() {
    const IColorAccess* access = ColorAccess();
    return access && access->IsGradientApplicable();
}

ColorTarget ColorScheme::OwnTarget() const {
    ColorTarget own;
    engine::Graphics* drawing = ColorSchemeStorage::graphics();
    if (!target.empty() && drawing) own.material = drawing->materials().Get(target).get();
    own.component = targetComponent.get();
    return own;
}

std::vector<ColorTarget> ColorScheme::Targets() const {
    // Id 0 means the scheme colours its own target. With another id only the markers count, and
    // the list is empty while none of them is enabled.
    if (targetId == 0) return {OwnTarget()};
    std::vector<ColorTarget> marked;
    for (const ColorSchemeTargetMarker* marker : ColorSchemeTargetMarker::Active()) {
        if (marker->Id() == targetId) marked.push_back({nullptr, marker->Target()});
    }
    return marked;
}

// A marked scheme whose own target cannot be read keeps the colours of its first marker.
void ColorScheme::Apply(const ColorSchemePreset& preset) {
    const IColorAccess* access = ColorAccess();
    if (!access) return;
    const std::vector<ColorTarget> targets = Targets();
    // Reading must come before the writes below, or the preset would be kept as the original. Once
    // filled it is not read again, so several presets in a row still revert to the first colours.
    // A failed read leaves it empty and the next call tries again.
    if (!originalPreset_) {
        ColorTarget source = OwnTarget();
        std::optional<std::vector<engine::Color>> found = access->GetColor(source);
        // Assigning to source makes the gradient come from the same marker as the colours.
        if (!found && targetId != 0 && !targets.empty()) found = access->GetColor(source = targets.front());
        if (found) {
            ColorSchemePreset original(int(found->size()));
            original.Colors = *found;
            if (auto gradient = access->GetGradient(source)) original.Gradient = *gradient;
            originalPreset_ = std::move(original);
        }
    }
    for (const ColorTarget& each : targets) {
        access->SetColor(each, preset.Colors);
        access->SetGradient(each, preset.Gradient);
    }
}

void ColorScheme::RevertChanges() {
    // The original is kept, so Apply does not read anew and a later revert gives the same colours.
    // Before a successful read this does nothing.
    if (originalPreset_) Apply(ColorSchemePreset(*originalPreset_));
}

void ColorSchemeStorage::Describe(engine::TypeBuilder<ColorSchemeStorage>& type) {
    type.Name("DevMenu.Legacy.ColorSchemeStorage").Constructor<>();
    type.Field("schemes", &ColorSchemeStorage::schemes);
}

int ColorSchemeStorage::GetMaxSchemeId() const {
    // An empty storage gives -1, so one more than the result is 0; ids 4, 0 and 2 give 4.
    int most = -1;
    for (const ColorScheme& scheme : schemes) most = std::max(most, scheme.schemeId);
    return most;
}

ColorSchemeStorage& ColorSchemeStorage::Instance() {
    StorageState& state = StorageCopy();
    engine::Resources* resources = engine::Resources::Current();
    // Id 0 stands for having no resources. The empty storage is cached like a loaded one, so the
    // warning comes once per change of resources rather than on each call.
    const std::uint64_t id = resources ? resources->id() : 0;
    if (state.working && state.resources == id) return *state.working;
    // DoesInstanceExist is false without resources, so the pointer is used only when it is set.
    const ColorSchemeStorage* asset = DoesInstanceExist() ? resources->Load<ColorSchemeStorage>(FileName) : nullptr;
    if (asset) {
        state.working = std::make_unique<ColorSchemeStorage>(*asset);
    } else {
        general::CustomDebug::LogWarning(std::string("No instance of ") + FileName + " found, using default values");
        state.working = std::make_unique<ColorSchemeStorage>();
    }
    state.resources = id;
    return *state.working;
}

bool ColorSchemeStorage::DoesInstanceExist() {
    engine::Resources* resources = engine::Resources::Current();
    return resources && resources->Exists(FileName);
}

void ColorSchemeStorage::UseGraphics(engine::Graphics& graphics) { StorageCopy().graphics = &graphics; }

engine::Graphics* ColorSchemeStorage::graphics() { return StorageCopy().graphics.get(); }

void ColorSchemeTargetMarker::Describe(engine::TypeBuilder<ColorSchemeTargetMarker>& type) {
    type.Name("DevMenu.Legacy.ColorSchemeTargetMarker").Base<engine::Script>();
    type.Field("target", &ColorSchemeTargetMarker::target).Required().Field("id", &ColorSchemeTargetMarker::id);
}

const std::vector<ColorSchemeTargetMarker*>& ColorSchemeTargetMarker::Active() { return Markers(); }

void ColorSchemeTargetMarker::OnEnabled() { Markers().push_back(this); }

// The list holds plain pointers that Targets follows, so a marker must leave it when disabled.
void ColorSchemeTargetMarker::OnDisabled() { std::erase(Markers(), this); }

engine::PixelImage ShaderUtils::GenerateTextureFromGradient(const engine::ColorGradient& gradient, int width,
                                                            int height) {
    engine::PixelImage texture(width, height);
    // Clamping keeps the result within a byte, and the added half rounds to nearest: 0.5 gives
    // 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255.
    const auto byte = [](float channel) { return std::uint8_t(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f); };
    for (int x = 0; x < width; ++x) {
        // Colours change along x only. Width 4 samples the gradient at 0, 0.25, 0.5 and 0.75.
        const engine::Color color = gradient.Evaluate(float(x) / float(width));
        for (int y = 0; y < height; ++y) {
            std::uint8_t* pixel = texture.Row(y) + std::size_t(x) * 4;
            pixel[0] = byte(color.r), pixel[1] = byte(color.g), pixel[2] = byte(color.b), pixel[3] = byte(color.a);
        }
    }
    return texture;
}

}  // namespace modules::devmenu::legacy
