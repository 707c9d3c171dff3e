/*
 * Keeps the logging of a refused index out of the header, which then needs no logger include.
 */
#include "modules/framework/utilities/collection_extensions.h"

#include "modules/framework/utilities/logger/custom_debug.h"

namespace modules::general {

void ArrayHelper::WarnInvalidIndex(int index) {
    CustomDebug::LogWarning("invalid index in DeleteArrayElement: " + std::to_string(index));
}

}  // namespace modules::general
