#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/color_gradient.h"

namespace engine {
class Material;
class Script;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace modules::devmenu::legacy {

// What an older colour scheme colours: a shared material of the drawing side, or a component of the scene. Either
// may be absent.
struct ColorTarget {
    engine::Material* material = nullptr;
    engine::Script* component = nullptr;
};

// How the colours of one kind of object are read and written: a number of colour fields, and for some kinds a
// gradient. Every operation first looks at the kind of its target; a target of another kind is left alone, and
// reading one gives nothing.
class IColorAccess {
public:
    virtual ~IColorAccess() = default;

    virtual bool IsGradientApplicable() const = 0;
    virtual int ColorsCount() const = 0;
    virtual void SetColor(ColorTarget target, std::span<const engine::Color> colors) const = 0;
    virtual std::optional<std::vector<engine::Color>> GetColor(ColorTarget target) const = 0;
    virtual std::string GetColorFieldNameByIndex(int index) const = 0;
    virtual void SetGradient(ColorTarget target, const engine::ColorGradient& gradient) const = 0;
    virtual std::optional<engine::ColorGradient> GetGradient(ColorTarget target) const = 0;
};

// The one colour of an interface picture or a text; an empty array writes transparent black.
template <class Kind>
class SingleColorAccess final : public IColorAccess {
public:
    bool IsGradientApplicable() const override { return false; }
    int ColorsCount() const override { return 1; }
    void SetColor(ColorTarget target, std::span<const engine::Color> colors) const override;
    std::optional<std::vector<engine::Color>> GetColor(ColorTarget target) const override;
    std::string GetColorFieldNameByIndex(int) const override { return "Color"; }
    void SetGradient(ColorTarget, const engine::ColorGradient&) const override {}
    std::optional<engine::ColorGradient> GetGradient(ColorTarget) const override { return std::nullopt; }
};

extern template class SingleColorAccess<engine::ui::Image>;
extern template class SingleColorAccess<engine::ui::Text>;

using UiImageColorAccess = SingleColorAccess<engine::ui::Image>;
// The engine has one kind of text, in screen and world-space canvases alike: both text kinds of a scheme colour it.
using TextMeshColorAccess = SingleColorAccess<engine::ui::Text>;
using RichTextColorAccess = SingleColorAccess<engine::ui::Text>;

// A line's two colours, "StartColor" and "EndColor". Its gradient is the line's colours from end to end: a gradient
// written to it sets them to its colours at the two ends.
class LineRendererColorAccess final : public IColorAccess {
public:
    bool IsGradientApplicable() const override { return true; }
    int ColorsCount() const override { return 2; }
    void SetColor(ColorTarget target, std::span<const engine::Color> colors) const override;
    std::optional<std::vector<engine::Color>> GetColor(ColorTarget target) const override;
    std::string GetColorFieldNameByIndex(int index) const override { return index == 0 ? "StartColor" : "EndColor"; }
    void SetGradient(ColorTarget target, const engine::ColorGradient& gradient) const override;
    std::optional<engine::ColorGradient> GetGradient(ColorTarget target) const override;
};

// An accessor written in content, for kinds without a built-in one. This base has one field named "Color" and
// colours nothing.
class SchemeAdapter : public IColorAccess {
public:
    bool IsGradientApplicable() const override { return false; }
    int ColorsCount() const override { return 1; }
    void SetColor(ColorTarget, std::span<const engine::Color>) const override {}
    std::optional<std::vector<engine::Color>> GetColor(ColorTarget) const override { return std::nullopt; }
    std::string GetColorFieldNameByIndex(int) const override { return "Color"; }
    void SetGradient(ColorTarget, const engine::ColorGradient&) const override {}
    std::optional<engine::ColorGradient> GetGradient(ColorTarget) const override { return std::nullopt; }

    static void Describe(engine::TypeBuilder<SchemeAdapter>& type);
};

// A shared material's colour parameters, one field each, named by the parameter.
class MaterialSchemeAdapter final : public SchemeAdapter {
public:
    std::vector<std::string> shaderProperties;

    const std::vector<std::string>& ShaderProperties() const { return shaderProperties; }
    int ColorsCount() const override { return int(shaderProperties.size()); }
    // As many parameters as there are both parameters and colours.
    void SetColor(ColorTarget target, std::span<const engine::Color> colors) const override;
    // A parameter the material does not hold reads as opaque white, as an untouched tint does.
    std::optional<std::vector<engine::Color>> GetColor(ColorTarget target) const override;
    std::string GetColorFieldNameByIndex(int index) const override;

    static void Describe(engine::TypeBuilder<MaterialSchemeAdapter>& type);
};

}  // namespace modules::devmenu::legacy
