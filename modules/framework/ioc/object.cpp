/*
 * Moves a pointer to its most derived object, so that two base views of one instance compare
 * equal.
 */
#include "modules/framework/ioc/object.h"

namespace modules::general::ioc {

Object Object::From(std::shared_ptr<void> pointer, Type staticType) {
    Object object;
    if (!pointer) return object;
    const void* mostDerived = nullptr;
    object.type_ = &staticType->DynamicType(pointer.get(), &mostDerived);
    // The aliasing constructor changes the address but keeps sharing the original ownership.
    object.pointer_ = std::shared_ptr<void>(std::move(pointer), const_cast<void*>(mostDerived));
    return object;
}

std::shared_ptr<void> Object::Cast(Type target) const {
    if (!pointer_) return nullptr;
    return type_->Cast(pointer_, *target);
}

}  // namespace modules::general::ioc
