#pragma once

#include "modules/platform/serialization/json_serializer.h"

namespace modules::vessa::serialization::json {

// Writes the engine's float colour and the modules' 8-bit colour as an object of four fractions, "a", "r", "g", "b",
// and reads either from such an object in any member order. An 8-bit colour reads its fractions back to the bytes it
// wrote. A JSON null reads as the colour of all zeros.
class ColorConverter final : public JsonConverter {
public:
    bool CanConvert(const engine::TypeInfo& type) const override;
    void Write(const engine::TypeInfo& type, const void* value, nlohmann::ordered_json& json) const override;
    void Read(const engine::TypeInfo& type, const nlohmann::ordered_json& json, void* value) const override;
};

}  // namespace modules::vessa::serialization::json
