#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/raster_cache.h"

namespace engine {

// The names of the parameters that the batcher applies.
namespace material_param {
inline constexpr std::string_view kTint = "tint";                      // colour multiplied into every vertex
inline constexpr std::string_view kGrey = "grey";                      // 0 colour .. 1 the greyed raster
inline constexpr std::string_view kGradientTop = "gradientTop";        // with kGradientBottom: a vertical gradient
inline constexpr std::string_view kGradientBottom = "gradientBottom";  // that replaces the vertex colours, their
                                                                       // alpha kept
inline constexpr std::string_view kOutlineColor = "outlineColor";      // text outline presets, read by text drawing
inline constexpr std::string_view kOutlineWidth = "outlineWidth";
inline constexpr std::string_view kMainTexture = "mainTexture";  // the picture a particle renderer draws
}  // namespace material_param

// A look shared by many sprites, images or texts: named colours, numbers and pictures that the batcher and the
// renderers apply when they draw them. Everything that uses one material sees a change to it in the next frame drawn.
class Material {
public:
    explicit Material(std::string name = {});

    const std::string& name() const { return name_; }

    void SetColor(std::string_view param, Color value);
    void SetFloat(std::string_view param, float value);
    void SetTexture(std::string_view param, ImageId image);
    void Clear(std::string_view param);
    // Whether the parameter is set, whatever its kind.
    bool Has(std::string_view param) const { return Find(param) != nullptr; }
    std::optional<Color> color(std::string_view param) const;
    std::optional<float> number(std::string_view param) const;
    std::optional<ImageId> texture(std::string_view param) const;

    Color tint() const { return color(material_param::kTint).value_or(Color{}); }
    float grey() const { return number(material_param::kGrey).value_or(0.0f); }
    // The top and bottom colours when both are set.
    bool gradient(Color& top, Color& bottom) const;

    // Changes with every set or clear, for those that cache what they derived from the material.
    unsigned version() const { return version_; }

private:
    struct Param {
        enum class Kind { Number, Color, Texture };
        std::string name;
        Kind kind = Kind::Number;
        Color color;
        float number = 0;
        ImageId texture = kNoImage;
    };
    const Param* Find(std::string_view param) const;
    Param& Slot(std::string_view param);

    std::string name_;
    std::vector<Param> params_;
    unsigned version_ = 0;
};

// The shared materials of the game by name, made on first use: content that names one gets the same material as code
// that asks for it, with whatever look the game has given it.
class MaterialLibrary {
public:
    std::shared_ptr<Material> Get(std::string_view name);
    std::shared_ptr<Material> Find(std::string_view name) const;

private:
    std::unordered_map<std::string, std::shared_ptr<Material>> materials_;
};

}  // namespace engine
