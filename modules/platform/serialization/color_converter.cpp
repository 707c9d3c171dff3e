/*
 * Writes colours to JSON as an object of four fractions and reads them back, for both the engine's
 * float colour and the byte-based Color32. Both directions go through engine::Color, and the type
 * passed in decides how the untyped value pointer is cast, so the two must match.
 */
#include "modules/platform/serialization/color_converter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "engine/math/math.h"
#include "engine/types/type_info.h"
#include "modules/framework/utilities/color_extensions.h"

namespace modules::vessa::serialization::json {
namespace {

bool IsColor32(const engine::TypeInfo& type) { return type.id() == std::type_index(typeid(general::Color32)); }

std::uint8_t ToByte(float fraction) {
    // Clamped first so that the result fits a byte, then rounded to the nearest: 0.5 gives 127.5
    // and becomes 128, while 1.2 becomes 255.
    return static_cast<std::uint8_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool ColorConverter::CanConvert(const engine::TypeInfo& type) const {
    return type.kind() == engine::TypeKind::Color || IsColor32(type);
}

void ColorConverter::Write(const engine::TypeInfo& type, const void* value, nlohmann::ordered_json& json) const {
    if (!value) {
        json = nullptr;
        return;
    }
    engine::Color color;
    if (IsColor32(type)) {
        const auto& bytes = *static_cast<const general::Color32*>(value);
        color = {bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f, bytes.a / 255.0f};
    } else {
        color = *static_cast<const engine::Color*>(value);
    }
    // An ordered object keeps the fields in the order they are added: a, r, g, b.
    json = nlohmann::ordered_json::object();
    json["a"] = color.a;
    json["r"] = color.r;
    json["g"] = color.g;
    json["b"] = color.b;
}

void ColorConverter::Read(const engine::TypeInfo& type, const nlohmann::ordered_json& json, void* value) const {
    // A JSON null leaves this fully transparent black as the result.
    engine::Color color{0, 0, 0, 0};
    if (!json.is_null()) {
        // A missing channel makes at() throw before the target is written, so it keeps its old
        // value.
        color = {json.at("r").get<float>(), json.at("g").get<float>(), json.at("b").get<float>(),
                 json.at("a").get<float>()};
    }
    if (IsColor32(type)) {
        *static_cast<general::Color32*>(value) = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    } else {
        *static_cast<engine::Color*>(value) = color;
    }
}

}  // namespace modules::vessa::serialization::json
