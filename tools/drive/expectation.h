#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace drive {

// What a script's `expect FIELD OP VALUE` asks of the answer before it. FIELD is a path into the answer, its steps
// parted by dots, a number stepping into a list (`entities.0.GameState.state`). OP is one of `==`, `!=`, `<`, `>` and
// `~` (contains: a text holds VALUE, or a list has an item that is VALUE or, for a text item, holds it). VALUE is read
// as JSON where it is JSON (1, true, null, []); against a text field it is always the plain word, so `1.2.3` and `7`
// both compare as text there.
struct Expectation {
    std::string field;
    std::string op;
    std::string value;

    // Throws std::invalid_argument when OP is not one of the five.
    Expectation(std::string field, std::string op, std::string value);

    // Nothing when the answer meets it, or else what was found instead, for the script's author.
    std::optional<std::string> Check(const nlohmann::ordered_json& answer) const;
};

}  // namespace drive
