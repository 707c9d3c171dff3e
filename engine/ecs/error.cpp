/*
 * Builds the base class text from both strings before they are moved into fields.
 */
#include "engine/ecs/error.h"

#include <utility>

namespace engine::ecs {

EntityError::EntityError(std::string message, std::string hint)
    : std::logic_error(message + "\n" + hint), message_(std::move(message)), hint_(std::move(hint)) {}

}  // namespace engine::ecs
