#pragma once

#include <stdexcept>

namespace modules::general::compact_json {

// What the JSON writer and reader throw for text or values they cannot handle: malformed text, an unknown member name,
// a value that does not fit its container, or a record that asks for the wrong type.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace modules::general::compact_json
