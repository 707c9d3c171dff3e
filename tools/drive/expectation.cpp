/*
 * Judges one script expectation against a JSON answer. The constructor admits known operators
 * alone, so Check can treat whatever is neither a containment nor an equality test as an ordering.
 * Check walks the dotted path to a field, reads the script's word according to that field's type,
 * then compares the two. An empty optional means success; a text tells what was found.
 */
#include "tools/drive/expectation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

namespace drive {
namespace {

using Json = nlohmann::ordered_json;

// The field at a dotted path, or null when a step leads nowhere.
const Json* Find(const Json& answer, const std::string& path) {
    const Json* at = &answer;
    std::size_t start = 0;
    // With `<=`, an empty path or a trailing dot still gives an empty step to look up; the last
    // step leaves start at size + 1, which ends the loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('.', start), path.size());
        const std::string step = path.substr(start, end - start);
        if (at->is_object()) {
            const auto member = at->find(step);
            if (member == at->end()) return nullptr;
            at = &*member;
        } else if (at->is_array()) {
            std::size_t index = 0;
            const auto [last, error] = std::from_chars(step.data(), step.data() + step.size(), index);
            // The whole step must be digits: `1x` stops early and `-1` does not parse as unsigned,
            // so both lead nowhere, as does 2 in a list of two.
            if (error != std::errc() || last != step.data() + step.size() || index >= at->size()) return nullptr;
            at = &(*at)[index];
        } else {
            return nullptr;
        }
        start = end + 1;
    }
    return at;
}

// The script's word as the field would hold it.
Json Expected(const Json& field, const std::string& word) {
    if (field.is_string()) return word;
    Json value = Json::parse(word, nullptr, /*allow_exceptions=*/false);
    // A word that is not JSON stays a text, so `abc` against the number 3 fails `==` and meets
    // `!=`.
    return value.is_discarded() ? Json(word) : value;
}

// A text holds the word as a part; an object holds it as one of its names, or in one of its texts (so a list of
// events holds the name of each).
bool Holds(const Json& item, const std::string& word) {
    if (item.is_string()) return item.get_ref<const std::string&>().find(word) != std::string::npos;
    if (!item.is_object()) return false;
    return item.contains(word) ||
           std::ranges::any_of(item, [&](const Json& member) { return member.is_string() && Holds(member, word); });
}

bool Contains(const Json& field, const std::string& word) {
    if (field.is_array()) {
        // Each item decides how the word is read: 2 is found in [1,2] but not in [12], while the
        // text item "12" holds it.
        return std::ranges::any_of(field,
                                   [&](const Json& item) { return item == Expected(item, word) || Holds(item, word); });
    }
    // A number or boolean holds nothing, so `~` fails on it and `!~` is met.
    return Holds(field, word);
}

}  // namespace

Expectation::Expectation(std::string field, std::string op, std::string value)
    : field(std::move(field)), op(std::move(op)), value(std::move(value)) {
    constexpr std::array kOperators{"==", "!=", "<", ">", "~", "!~"};
    // The parameter `op` has been moved from, so the member is read instead.
    if (std::ranges::find(kOperators, this->op) == kOperators.end()) {
        throw std::invalid_argument("\"" + this->op + "\" is not one of == != < > ~ !~");
    }
}

std::optional<std::string> Expectation::Check(const Json& answer) const {
    const std::string asked = field + " " + op + " " + value;
    const Json* found = Find(answer, field);
    // An absent field fails even `!=` and `!~`.
    if (!found) return "expected " + asked + ", but the last answer has no " + field + ": " + answer.dump();
    const Json& actual = *found;
    bool met = false;
    if (op == "~" || op == "!~") {
        met = Contains(actual, value) == (op == "~");
    } else if (op == "==" || op == "!=") {
        met = (actual == Expected(actual, value)) == (op == "==");
    } else {
        const Json bound = Expected(actual, value);
        // A text field is refused even if it reads "7", because Expected keeps the word as text
        // for it.
        if (!actual.is_number() || !bound.is_number()) {
            return "expected " + asked + ", but " + op + " compares numbers and " + field + " is " + actual.dump();
        }
        met = op == "<" ? actual.get<double>() < bound.get<double>() : actual.get<double>() > bound.get<double>();
    }
    if (met) return std::nullopt;
    return "expected " + asked + ", but " + field + " is " + actual.dump();
}

}  // namespace drive
