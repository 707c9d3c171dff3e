#include "modules/framework/ioc/type_description.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "modules/framework/ioc/type_name_helper.h"

namespace modules::general::ioc {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, Type> types;
};

Registry& TypeRegistry() {
    static auto* registry = new Registry;  // never destroyed: descriptions are looked up until the process ends
    return *registry;
}

}  // namespace

TypeInfo::TypeInfo(const std::type_info& id, std::string name) : id_(id), name_(std::move(name)) {}

void* TypeInfo::Upcast(Type to, void* object) const {
    if (to == this) return object;
    for (const auto& base : bases_) {
        if (void* seen = base.type()->Upcast(to, base.upcast(object))) return seen;
    }
    return nullptr;
}

bool TypeInfo::IsAssignableTo(Type other) const {
    if (other == this) return true;
    for (const auto& base : bases_) {
        if (base.type()->IsAssignableTo(other)) return true;
    }
    return false;
}

bool Object::Is(Type type) const {
    if (!pointer_) return false;
    return type_->IsAssignableTo(type) || (givenType_ && givenType_->IsAssignableTo(type));
}

std::vector<Type> ConstructorInfo::ParameterTypes() const {
    std::vector<Type> types;
    types.reserve(parameters.size());
    for (auto parameter : parameters) types.push_back(parameter());
    return types;
}

std::string ConstructorInfo::Signature(Type owner) const {
    std::string text = TypeNameHelper::GetTypeDisplayName(owner, /*fullName=*/false) + "(";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) text += ", ";
        text += TypeNameHelper::GetTypeDisplayName(parameters[i]());
    }
    return text + ")";
}

std::string_view BuiltInTypeName(const std::type_info& id) {
    static const std::pair<const std::type_info*, std::string_view> kNames[] = {
        {&typeid(bool), "bool"},     {&typeid(unsigned char), "byte"}, {&typeid(char), "char"},
        {&typeid(long double), "decimal"}, {&typeid(double), "double"}, {&typeid(float), "float"},
        {&typeid(int), "int"},       {&typeid(long long), "long"},    {&typeid(long), "long"},
        {&typeid(signed char), "sbyte"}, {&typeid(short), "short"},   {&typeid(std::string), "string"},
        {&typeid(unsigned int), "uint"}, {&typeid(unsigned long long), "ulong"}, {&typeid(unsigned long), "ulong"},
        {&typeid(unsigned short), "ushort"}, {&typeid(void), "void"},
    };
    for (const auto& [type, name] : kNames) {
        if (*type == id) return name;
    }
    return {};
}

namespace detail {

std::string DefaultTypeName(const std::type_info& id) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(id.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : id.name();
    std::free(demangled);
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

void RegisterType(Type type) {
    auto& registry = TypeRegistry();
    std::lock_guard lock(registry.mutex);
    registry.types.emplace(type->id(), type);
}

Type FindType(const std::type_info& id) {
    auto& registry = TypeRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.types.find(std::type_index(id));
    return found == registry.types.end() ? nullptr : found->second;
}

}  // namespace detail
}  // namespace modules::general::ioc
