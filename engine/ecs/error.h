#pragma once

#include <stdexcept>
#include <string>

namespace engine::ecs {

// A misuse of the entity model: adding a component an entity already has, reading one it lacks, a second holder of a
// unique component. It carries what went wrong and a hint at what the caller should have done; its text is both,
// joined by a line break.
class EntityError : public std::logic_error {
public:
    EntityError(std::string message, std::string hint);

    const std::string& message() const { return message_; }
    const std::string& hint() const { return hint_; }

private:
    std::string message_;
    std::string hint_;
};

}  // namespace engine::ecs
