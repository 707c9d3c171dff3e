/*
 * Keeps a material's parameters in a list searched by name, and hands out shared materials from a
 * map. The setters go through Slot, which finds or adds the entry and raises the version. The
 * getters go through Find and give a value only when the entry's kind is the one asked for.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace engine {

Material::Material(std::string name) : name_(std::move(name)) {}

const Material::Param* Material::Find(std::string_view param) const {
    auto found = std::find_if(params_.begin(), params_.end(), [&](const Param& p) { return p.name == param; });
    return found == params_.end() ? nullptr : &*found;
}

Material::Param& Material::Slot(std::string_view param) {
    ++version_;
    // The reference returned points into params_, so it holds only until a parameter is next added
    // or erased.
    if (auto* found = const_cast<Param*>(Find(param))) return *found;
    Param added;
    added.name = std::string(param);
    params_.push_back(std::move(added));
    return params_.back();
}

void Material::SetColor(std::string_view param, Color value) {
    Param& slot = Slot(param);
    slot.kind = Param::Kind::Color;
    slot.color = value;
}

void Material::SetFloat(std::string_view param, float value) {
    // An entry has one kind at a time: a number set over a colour makes color() return nothing for
    // that name.
    Param& slot = Slot(param);
    slot.kind = Param::Kind::Number;
    slot.number = value;
}

void Material::SetTexture(std::string_view param, ImageId image) {
    Param& slot = Slot(param);
    slot.kind = Param::Kind::Texture;
    slot.texture = image;
}

void Material::Clear(std::string_view param) {
    // Raised even when no parameter has that name, so a new version does not prove a changed look.
    ++version_;
    std::erase_if(params_, [&](const Param& p) { return p.name == param; });
}

std::optional<Color> Material::color(std::string_view param) const {
    const Param* found = Find(param);
    if (!found || found->kind != Param::Kind::Color) return std::nullopt;
    return found->color;
}

std::optional<float> Material::number(std::string_view param) const {
    const Param* found = Find(param);
    if (!found || found->kind != Param::Kind::Number) return std::nullopt;
    return found->number;
}

std::optional<ImageId> Material::texture(std::string_view param) const {
    const Param* found = Find(param);
    if (!found || found->kind != Param::Kind::Texture) return std::nullopt;
    return found->texture;
}

bool Material::gradient(Color& top, Color& bottom) const {
    auto t = color(material_param::kGradientTop);
    auto b = color(material_param::kGradientBottom);
    // Both outputs stay as the caller had them unless both colours are set.
    if (!t || !b) return false;
    top = *t;
    bottom = *b;
    return true;
}

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name) {
    std::string key(name);
    // A new name gets a null entry here, which the next line fills; Find below adds nothing.
    auto& slot = materials_[key];
    if (!slot) slot = std::make_shared<Material>(key);
    return slot;
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) const {
    auto found = materials_.find(std::string(name));
    return found == materials_.end() ? nullptr : found->second;
}

}  // namespace engine
