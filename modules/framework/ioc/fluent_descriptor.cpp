/*
 * Completes a registration before handing it to its container, taking a missing implementation
 * type from the instance if one is set.
 */
#include "modules/framework/ioc/fluent_descriptor.h"

namespace modules::general::ioc {

void FluentDescriptorBase::Apply() {
    Build();
    container_->AddService(*this);
}

void ServiceFluentDescriptor::Build() {
    if (!implementationType_ && implementationInstance_) implementationType_ = implementationInstance_.type();
}

}  // namespace modules::general::ioc
