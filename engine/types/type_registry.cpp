/*
 * Keeps an index of types by C++ id, full display name and short name, behind one lock. Index
 * enters a type by its id; the header's Add runs the describing call and then Finish, which marks
 * the type described and enters its names. A generic type's name depends on its arguments, so both
 * steps record that link and Finish passes a new name on through Rename. The maps hold plain
 * pointers and free none of them, so each TypeInfo must outlive the registry.
 */
#include "engine/types/type_registry.h"

#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace engine {

struct TypeRegistry::State {
    // Recursive, so a thread that already holds it can enter another locking method without
    // blocking itself.
    mutable std::recursive_mutex mutex;
    std::unordered_map<std::type_index, TypeInfo*> byId;
    // The generic types formed from each type, whose names follow its name.
    std::unordered_map<const TypeInfo*, std::vector<TypeInfo*>> dependents;
    std::unordered_map<std::string, const TypeInfo*> byName;
    // A list, since types with different display names may share a short name; FindForContent
    // answers only when it holds exactly one.
    std::unordered_map<std::string, std::vector<const TypeInfo*>> byShortName;
    std::vector<const TypeInfo*> described;
};

TypeRegistry::TypeRegistry() : state_(std::make_unique<State>()) {}
TypeRegistry::~TypeRegistry() = default;

TypeRegistry& Types() {
    // Leaked on purpose, like the descriptions it indexes.
    static TypeRegistry* registry = new TypeRegistry();
    return *registry;
}

namespace detail {
void IndexType(TypeInfo& info) { Types().Index(info); }
}  // namespace detail

namespace {

// Generic names are formed from their arguments' names, which may be described after them.
std::string GenericName(const TypeInfo& generic, const std::string& name, const std::vector<const TypeInfo*>& args) {
    // An empty generic name gives the first argument's name unchanged, so args must not be empty;
    // callers check that. Otherwise "List" with "int" and "Vec3" gives "List<int, Vec3>".
    if (name.empty()) return args.front()->name();
    std::string text = name + "<";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ", ";
        text += args[i]->name();
    }
    return text + ">";
}

}  // namespace

void TypeRegistry::Index(TypeInfo& info) {
    std::lock_guard lock(state_->mutex);
    state_->byId.emplace(info.id_, &info);
    if (!info.genericArguments_.empty()) info.name_ = GenericName(info, info.genericName_, info.genericArguments_);
    for (const TypeInfo* argument : info.genericArguments_) state_->dependents[argument].push_back(&info);
}

// Takes no lock itself, so the caller must hold it. The recursion carries a new name outwards:
// once A is named, List<A> is formed again, then List<List<A>> from that.
void TypeRegistry::Rename(const TypeInfo& info) {
    auto found = state_->dependents.find(&info);
    if (found == state_->dependents.end()) return;
    for (TypeInfo* generic : found->second) {
        generic->name_ = GenericName(*generic, generic->genericName_, generic->genericArguments_);
        Rename(*generic);
    }
}

void TypeRegistry::Finish(TypeInfo& info) {
    std::lock_guard lock(state_->mutex);
    info.described_ = true;
    // A generic type described itself has its name formed from its arguments now.
    if (!info.genericArguments_.empty()) info.name_ = GenericName(info, info.genericName_, info.genericArguments_);
    for (const TypeInfo* argument : info.genericArguments_) state_->dependents[argument].push_back(&info);
    // The generic types formed from this one were named before it was.
    Rename(info);
    // The name is the key here, so this has to follow the steps that form it.
    auto [slot, added] = state_->byName.emplace(info.name_, &info);
    if (!added && slot->second != &info) {
        throw std::logic_error("two types are described with the display name " + info.name_);
    }
    state_->byShortName[std::string(info.shortName())].push_back(&info);
    state_->described.push_back(&info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    std::lock_guard lock(state_->mutex);
    auto found = state_->byName.find(std::string(name));
    return found == state_->byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::FindForContent(std::string_view name) const {
    if (const TypeInfo* info = Find(name)) return info;
    std::lock_guard lock(state_->mutex);
    auto found = state_->byShortName.find(std::string(name));
    if (found == state_->byShortName.end() || found->second.size() != 1) return nullptr;
    return found->second.front();
}

const TypeInfo* TypeRegistry::Find(std::type_index id) const {
    std::lock_guard lock(state_->mutex);
    auto found = state_->byId.find(id);
    return found == state_->byId.end() ? nullptr : found->second;
}

std::vector<const TypeInfo*> TypeRegistry::Described() const {
    std::lock_guard lock(state_->mutex);
    // Returns a copy made under the lock, so the caller can walk it while further types are added.
    return state_->described;
}

std::vector<const TypeInfo*> TypeRegistry::Creatable(const TypeInfo& base) const {
    std::lock_guard lock(state_->mutex);
    std::vector<const TypeInfo*> result;
    for (const TypeInfo* info : state_->described) {
        if (info->creatable() && info->DerivesFrom(base)) result.push_back(info);
    }
    return result;
}

}  // namespace engine
