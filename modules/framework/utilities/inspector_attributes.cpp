#include "modules/framework/utilities/inspector_attributes.h"

#include "engine/types/type_info.h"

namespace modules::general {

EnumAttribute::EnumAttribute(const engine::TypeInfo* listSourceClass) {
    if (!listSourceClass) return;
    listSourceClass_ = listSourceClass;
    BuildFromFields();
}

EnumAttribute::EnumAttribute(const engine::TypeInfo* listSourceClass, std::string listSourceMethod) {
    if (!listSourceClass) return;
    listSourceClass_ = listSourceClass;
    if (listSourceMethod.empty()) return;
    listSourceMethod_ = std::move(listSourceMethod);
    BuildFromMethod();
}

EnumAttribute::EnumAttribute(std::vector<std::string> names) {
    for (auto& name : names) listForEnum_.emplace_back(std::move(name));
}

const std::vector<EnumAttribute::Entry>& EnumAttribute::ListForEnum() {
    if (listSourceClass_) {
        if (!listSourceMethod_) {
            BuildFromFields();
        } else {
            BuildFromMethod();
        }
    }
    return listForEnum_;
}

void EnumAttribute::BuildFromFields() {
    // The constants a description lists are an enumeration's values; a record lists none.
    listForEnum_.clear();
    for (const auto& entry : listSourceClass_->enumEntries()) listForEnum_.emplace_back(entry.name);
}

void EnumAttribute::BuildFromMethod() {
    // No such operation, or one of another shape, leaves the list as it was.
    if (const auto* source = listSourceClass_->Operation<ListSource>(*listSourceMethod_)) listForEnum_ = (*source)();
}

}  // namespace modules::general
