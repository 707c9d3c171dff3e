/*
 * Resolves services by type: registrations become entities, entities become call sites, and call
 * sites become instances. AddService files an entity under its implementation type and under each
 * abstraction it binds. A request takes the abstraction's newest entity, builds its call site once
 * and lets the resolver walk it with the asking scope. Constructor arguments go back through that
 * scope, so resolution is recursive, and scopes cache instances and remember disposables. One lock
 * guards the engine's registrations, while each entity and each scope has its own.
 * ServiceContainer first builds the engine and then calls RegisterSelf on it.
 */
#include "modules/framework/ioc/service_container.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/types/type_registry.h"
#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/ioc/ioc_types.h"
#include "modules/framework/ioc/service_provider_engine.h"
#include "modules/framework/ioc/type_name_helper.h"

namespace modules::general::ioc {
namespace {

std::string Name(Type type) { return TypeNameHelper::GetTypeDisplayName(type); }

std::string Signature(Type owner, const engine::ConstructorInfo& constructor) {
    return std::string(owner->shortName()) + constructor.Signature();
}

[[noreturn]] void ThrowContainerDisposed() { throw ObjectDisposedError("IServiceContainer"); }

// Makes instances by walking call sites; stateless, so one serves every container.
class CallSiteResolver final : public ICallSiteVisitor {
public:
    Object Visit(const ICallSite& site, ServiceProviderEngineScope& scope) const { return site.Accept(*this, scope); }

    Object VisitTransientCallSite(const TransientCallSite& site, ServiceProviderEngineScope& scope) const override {
        Object instance = Visit(*site.callSite, scope);
        // With the option off, the scope keeps no reference to a disposable transient, so whoever
        // received it has to dispose it. With it on, each one stays referenced until the scope
        // ends.
        if (scope.engine().options().captureDisposableTransientServices) scope.Capture(instance);
        return instance;
    }

    Object VisitScopedCallSite(const ScopedCallSite& site, ServiceProviderEngineScope& scope) const override {
        return scope.GetOrCreate(site.cacheKey, [&] {
            Object instance = Visit(*site.callSite, scope);
            // Done only when the instance is made, so a cache hit does not list it for disposal
            // again. Scoped dependencies were captured while Visit ran and so stand before this
            // instance in the list.
            scope.Capture(instance);
            return instance;
        });
    }

    Object VisitSingletonCallSite(const SingletonCallSite& site, ServiceProviderEngineScope& scope) const override {
        // Swapping in the root scope redirects the cache, the capture and the dependencies alike:
        // a scoped service that a singleton asks for is the root scope's instance, not that of the
        // child scope that made the request.
        return VisitScopedCallSite(site, scope.engine().rootScope());
    }

    Object VisitActivatorCallSite(const ActivatorCallSite& site, ServiceProviderEngineScope&) const override {
        return Object::From(site.constructor.invoke({}), site.implementationType);
    }

    Object VisitConstructorCallSite(const ConstructorCallSite& site, ServiceProviderEngineScope& scope) const override {
        // Small enough for the common case of a few dependencies to stay off the heap.
        std::shared_ptr<void> fixed[4];
        std::vector<std::shared_ptr<void>> spilled;
        // Four parameters use the array and leave `spilled` empty; five give an empty span here,
        // which the vector of five then replaces.
        std::span<std::shared_ptr<void>> arguments(fixed, site.serviceTypes.size() <= 4 ? site.serviceTypes.size() : 0);
        if (site.serviceTypes.size() > 4) {
            spilled.resize(site.serviceTypes.size());
            arguments = spilled;
        }
        for (std::size_t i = 0; i < site.serviceTypes.size(); ++i) {
            // Arguments are looked up by type at each call, so a service bound after this site was
            // built can still be the one injected, although the choice of constructor stays. An
            // unresolved parameter gives an empty Object, whose Cast is null, so the constructor
            // receives a null pointer; that is the default value when allowToInjectDefaults is on.
            arguments[i] = scope.GetService(site.serviceTypes[i]).Cast(site.serviceTypes[i]);
        }
        return Object::From(site.constructorInfo.invoke(arguments), site.implementationType);
    }

    Object VisitConstantCallSite(const ConstantCallSite& site, ServiceProviderEngineScope&) const override {
        return site.implementationInstance;
    }

    Object VisitFactoryCallSite(const FactoryCallSite& site, ServiceProviderEngineScope& scope) const override {
        return site.implementationFactory(scope);
    }
};

const CallSiteResolver kResolver;

std::shared_ptr<const ICallSite> ApplyLifetime(std::shared_ptr<const ICallSite> inner, ServiceLifetime lifetime,
                                               Type cacheKey) {
    // The cache key is the implementation type, so a service bound to two abstractions gives the
    // same instance under both within a scope. Transients are not cached and need no key.
    switch (lifetime) {
        case ServiceLifetime::Singleton: return std::make_shared<SingletonCallSite>(std::move(inner), cacheKey);
        case ServiceLifetime::Scoped: return std::make_shared<ScopedCallSite>(std::move(inner), cacheKey);
        case ServiceLifetime::Transient: return std::make_shared<TransientCallSite>(std::move(inner));
    }
    throw ArgumentOutOfRangeError("descriptorLifetime");
}

// The element type of a ServiceList, or null for any other type.
Type SequenceElement(Type type) {
    // ServiceList<T> is a vector of shared_ptr<T>, so T lies two steps down: the first element()
    // is the shared pointer, the second its pointee.
    if (type->kind() != engine::TypeKind::List || type->element().kind() != engine::TypeKind::Shared) return nullptr;
    return &type->element().element();
}

Object MakeSequence(Type listType, std::span<const Object> items) {
    auto list = listType->Create();
    const auto& slotType = listType->element();
    for (const auto& item : items) {
        // The cast comes first because the slot is a shared_ptr to the list's element type, whose
        // address can differ from the most derived one that Object keeps.
        slotType.PointShared(listType->Append(list.get()), item.Cast(&slotType.element()));
    }
    return Object::From(std::move(list), listType);
}

}  // namespace

const ServiceContainerOptions& ServiceContainerOptions::Default() {
    static const ServiceContainerOptions options;
    return options;
}

// --- ServiceEntity ---------------------------------------------------------------------------------------------

ServiceEntity::ServiceEntity(const IServiceDescriptor& descriptor, std::uint64_t order)
    : lifetime(descriptor.lifetime()),
      bindings(descriptor.bindings()),
      implementationType(descriptor.implementationType()),
      implementationInstance(descriptor.implementationInstance()),
      implementationFactory(descriptor.implementationFactory()),
      order(order) {}

bool ServiceEntity::ContainsServiceAbstraction(Type type) const {
    return std::any_of(bindings.begin(), bindings.end(), [&](const ServiceBinding& b) { return b.type == type; });
}

ServiceBinding ServiceEntity::GetServiceAbstraction(Type type) const {
    // Searching from the back makes the last binding decide when a descriptor names one
    // abstraction twice, which matches AddService, where the later update overwrites the earlier
    // one.
    const auto found =
        std::find_if(bindings.rbegin(), bindings.rend(), [&](const ServiceBinding& b) { return b.type == type; });
    return found == bindings.rend() ? ServiceBinding{} : *found;
}

bool ServiceEntity::EqualsTo(const IServiceDescriptor& descriptor) const {
    // RemoveService relies on the full comparison: a descriptor that merely shares the
    // implementation type removes nothing. Instances compare by address, not by content.
    return lifetime == descriptor.lifetime() && implementationType == descriptor.implementationType() &&
           implementationInstance == descriptor.implementationInstance() &&
           implementationFactory == descriptor.implementationFactory() && bindings == descriptor.bindings();
}

// --- ServiceEntityCollection -----------------------------------------------------------------------------------

const std::shared_ptr<ServiceEntity>& ServiceEntityCollection::Item(std::size_t index) const {
    // A single entity lives in serviceEntity_, two or more in serviceEntities_, never in both
    // places; With and Without keep to this, so one binding needs no vector.
    if (!serviceEntities_.empty()) {
        if (index >= serviceEntities_.size()) throw IndexOutOfRangeError("index");
        return serviceEntities_[index];
    }
    if (index != 0 || !serviceEntity_) throw IndexOutOfRangeError("index");
    return serviceEntity_;
}

const std::shared_ptr<ServiceEntity>& ServiceEntityCollection::Last() const {
    // An empty collection returns its null pointer here, which GetLastBinding passes on as "not
    // bound".
    return serviceEntities_.empty() ? serviceEntity_ : serviceEntities_.back();
}

// Returns a changed copy and leaves this collection as it was, so a caller can try a binding and
// drop the result if a later one throws.
ServiceEntityCollection ServiceEntityCollection::With(const std::shared_ptr<ServiceEntity>& entity,
                                                      ServiceBindingOptions options, Type abstraction) const {
    // Exclusive works in both directions: this test refuses a newcomer beside an exclusive
    // binding, and the next one refuses an exclusive newcomer beside existing bindings.
    if (HasFlag(serviceBindingOptions_, ServiceBindingOptions::Exclusive)) {
        throw InvalidOperationError(
            "Unable to make a binding between a service of type '" + Name(entity->implementationType) +
            "' and a service abstraction of type '" + Name(abstraction) +
            "' because the abstraction is already reserved by another service and marked as exclusive.");
    }
    if (HasFlag(options, ServiceBindingOptions::Exclusive) && !Empty()) {
        throw InvalidOperationError("Unable to make an exclusive binding between a service of type '" +
                                    Name(entity->implementationType) + "' and a service abstraction of type '" +
                                    Name(abstraction) +
                                    "' because the abstraction is already reserved by other services.");
    }
    ServiceEntityCollection result = *this;
    if (result.Empty()) {
        result.serviceEntity_ = entity;
    } else {
        // The single entity moves into the vector first, which keeps registration order: A alone
        // plus B gives an empty slot and [A, B], and adding C then only appends.
        if (result.serviceEntities_.empty()) result.serviceEntities_.push_back(std::move(result.serviceEntity_));
        result.serviceEntity_.reset();
        result.serviceEntities_.push_back(entity);
    }
    result.serviceBindingOptions_ = options;
    return result;
}

ServiceEntityCollection ServiceEntityCollection::Without(const ServiceEntity& entity) const {
    ServiceEntityCollection result = *this;
    if (result.serviceEntity_.get() == &entity) result.serviceEntity_.reset();
    std::erase_if(result.serviceEntities_, [&](const auto& item) { return item.get() == &entity; });
    // Restores the single-slot form: [A, B] without A leaves [B], and B moves back into
    // serviceEntity_.
    if (result.serviceEntities_.size() == 1) {
        result.serviceEntity_ = std::move(result.serviceEntities_.front());
        result.serviceEntities_.clear();
    }
    return result;
}

// --- CallSiteChain ---------------------------------------------------------------------------------------------

void CallSiteChain::Add(Type type) {
    if (services_.contains(type)) {
        // Sorting by position restores the order in which the constructors were entered. If A
        // needs B and B needs A, the second Add(A) finds A recorded before B, and the text lists
        // A, B and A again.
        std::map<int, Type> byPosition;
        for (const auto& [recorded, position] : services_) byPosition.emplace(position, recorded);
        std::string text = "A circular dependency was detected for the service of type '" + Name(type) + "'.\n";
        for (const auto& [position, recorded] : byPosition) text += Name(recorded) + " ->\n";
        text += Name(type);
        throw InvalidOperationError(text);
    }
    services_.emplace(type, order_++);
}

// --- ServiceProviderEngineScope --------------------------------------------------------------------------------

ServiceProviderEngineScope::ServiceProviderEngineScope(ServiceProviderEngine& engine,
                                                       std::shared_ptr<ServiceProviderEngine> keepAlive)
    : engine_(engine), keepAlive_(std::move(keepAlive)) {}

ServiceProviderEngineScope::~ServiceProviderEngineScope() { Dispose(); }

IServiceContainer& ServiceProviderEngineScope::serviceContainer() { return engine_; }

Object ServiceProviderEngineScope::GetService(Type type) {
    // The engine is tested first, so a scope of a disposed container reports the container, while
    // a disposed scope of a live container reports IServiceProvider.
    engine_.ThrowIfDisposed();
    if (isDisposed_) throw ObjectDisposedError("IServiceProvider");
    return engine_.Resolve(type, *this);
}

std::optional<std::vector<Object>> ServiceProviderEngineScope::GetServices(Type elementType) {
    engine_.ThrowIfDisposed();
    if (isDisposed_) throw ObjectDisposedError("IServiceProvider");
    return engine_.ResolveAll(elementType, *this);
}

template <class Make>
Object ServiceProviderEngineScope::GetOrCreate(Type key, Make&& make) {
    // Held while make runs, so that two threads asking for one key get one instance. make comes
    // back to this scope for dependencies and through Capture, so the same thread takes the lock
    // again, and its type has to allow that.
    std::lock_guard lock(lock_);
    // The test is on the key, not on the instance: a factory result of null is remembered and the
    // factory is not run again in this scope. If make throws, nothing is stored and the next
    // request starts over.
    if (const auto found = resolvedServices_.find(key); found != resolvedServices_.end()) return found->second;
    Object instance = make();
    resolvedServices_.insert_or_assign(key, instance);
    return instance;
}

void ServiceProviderEngineScope::Capture(const Object& instance) {
    // A factory can return null or the very scope it was given; neither belongs in the scope's own
    // disposal list.
    if (!instance || instance.address() == static_cast<const void*>(this)) return;
    if (!instance.Is(TypeOf<IDisposable>())) return;
    std::lock_guard lock(lock_);
    disposables_.push_back(instance);
}

void ServiceProviderEngineScope::Dispose() {
    std::lock_guard lock(lock_);
    // Lets exactly one call through, so an explicit Dispose followed by the destructor disposes
    // each service once.
    if (isDisposed_.exchange(true)) return;
    // Taken out first: a service disposing itself may still ask this scope for others.
    auto disposables = std::move(disposables_);
    disposables_.clear();
    // Going backwards disposes a service before the scoped dependencies it was built from: if a
    // connection was captured and then the repository using it, the repository goes first.
    for (auto it = disposables.rbegin(); it != disposables.rend(); ++it) it->As<IDisposable>()->Dispose();
    resolvedServices_.clear();
}

// --- ServiceProviderEngine -------------------------------------------------------------------------------------

ServiceProviderEngine::ServiceProviderEngine(const ServiceContainerOptions& options) : options_(options) {
    RegisterIocTypes(engine::Types());
    if (options_.mode != ServiceContainerMode::RuntimeMultiThread) throw NotSupportedError("Mode");
    // The root scope gets no owning pointer to the engine: the engine owns it, so a pointer back
    // would keep both alive for ever.
    rootScope_ = std::make_unique<ServiceProviderEngineScope>(*this);
}

ServiceProviderEngine::~ServiceProviderEngine() = default;

void ServiceProviderEngine::RegisterSelf() {
    // Each of the three is a constant keyed by the interface itself, so that it never counts as the engine's own
    // type and is never disposed by a scope.
    struct SelfDescriptor final : ServiceDescriptor {
        SelfDescriptor(Type type, Object self) : ServiceDescriptor(std::move(self), {ServiceBinding{type}}) {
            implementationType_ = type;
        }
    };
    // The engine does not own itself: the registered instance only points at it.
    const Object self(std::shared_ptr<ServiceProviderEngine>(std::shared_ptr<void>(), this));
    // These are three ordinary registrations, so count() starts at 3. Whichever scope asks, the
    // answer is the engine itself, whose own GetService works on the root scope.
    for (Type type : {TypeOf<IServiceProvider>(), TypeOf<IServiceContainer>(), TypeOf<IServiceScopeFactory>()}) {
        AddService(SelfDescriptor(type, self));
    }
}

void ServiceProviderEngine::ThrowIfDisposed() const {
    if (isDisposed_) ThrowContainerDisposed();
}

std::size_t ServiceProviderEngine::count() {
    ThrowIfDisposed();
    std::lock_guard lock(registrationLock_);
    return implementations_.size();
}

void ServiceProviderEngine::AddService(const IServiceDescriptor& descriptor) {
    ThrowIfDisposed();
    std::lock_guard lock(registrationLock_);
    auto entity = std::make_shared<ServiceEntity>(descriptor, nextOrder_);
    if (!entity->implementationType) throw ArgumentError("implementationType");
    // The implementation type is also the key under which scopes cache instances, so a container
    // accepts each one only once.
    if (implementations_.contains(entity->implementationType)) {
        throw InvalidOperationError("Unable to add a new service of type '" + Name(entity->implementationType) +
                                    "'. The service container already contains a service with the same type.");
    }
    // The new collections are worked out here and stored only afterwards, because With can throw.
    // If the second of two bindings is refused, the first abstraction is unchanged too and the
    // implementation is not recorded.
    std::vector<std::pair<Type, ServiceEntityCollection>> updated;
    updated.reserve(entity->bindings.size());
    for (const auto& binding : entity->bindings) {
        const auto stored = bindings_.find(binding.type);
        const ServiceEntityCollection current = stored == bindings_.end() ? ServiceEntityCollection{} : stored->second;
        updated.emplace_back(binding.type, current.With(entity, binding.options, binding.type));
    }
    for (auto& [abstraction, collection] : updated) bindings_.insert_or_assign(abstraction, std::move(collection));
    implementations_.emplace(entity->implementationType, std::move(entity));
    ++nextOrder_;
}

// Returns false both for an unknown implementation type and for a descriptor that differs from the
// registered one. Only the registration goes: instances already made stay with their scopes and
// are disposed there.
bool ServiceProviderEngine::RemoveService(const IServiceDescriptor& descriptor) {
    ThrowIfDisposed();
    std::lock_guard lock(registrationLock_);
    const auto found = implementations_.find(descriptor.implementationType());
    if (found == implementations_.end() || !found->second->EqualsTo(descriptor)) return false;
    const auto& entity = *found->second;
    for (const auto& binding : entity.bindings) {
        const auto stored = bindings_.find(binding.type);
        if (stored == bindings_.end()) continue;
        auto shrunken = stored->second.Without(entity);
        // Without keeps the binding flags, so an emptied collection that was exclusive would make
        // With refuse each later binding; erasing the entry frees the abstraction.
        if (shrunken.Empty()) {
            bindings_.erase(stored);
        } else {
            stored->second = std::move(shrunken);
        }
    }
    implementations_.erase(found);
    return true;
}

// Asking the container directly means asking the root scope, so scoped services obtained this way
// last until the container is disposed.
Object ServiceProviderEngine::GetService(Type type) { return rootScope_->GetService(type); }

std::optional<std::vector<Object>> ServiceProviderEngine::GetServices(Type elementType) {
    return rootScope_->GetServices(elementType);
}

std::shared_ptr<IServiceScope> ServiceProviderEngine::CreateScope() {
    ThrowIfDisposed();
    // The scope shares ownership of the engine, which keeps its reference valid after the
    // ServiceContainer is gone. shared_from_this requires that a shared pointer already holds the
    // engine.
    return std::make_shared<ServiceProviderEngineScope>(*this, shared_from_this());
}

void ServiceProviderEngine::Dispose() {
    // The flag is raised before the root scope is emptied, so requests through any scope already
    // throw by then. Child scopes are not disposed here; each does that in its own Dispose or
    // destructor.
    if (isDisposed_.exchange(true)) return;
    rootScope_->Dispose();
}

ServiceEntityCollection ServiceProviderEngine::GetBinding(Type abstraction) {
    std::lock_guard lock(registrationLock_);
    if (const auto stored = bindings_.find(abstraction); stored != bindings_.end()) return stored->second;
    std::vector<std::shared_ptr<ServiceEntity>> bound;
    for (const auto& [type, entity] : implementations_) {
        if (entity->ContainsServiceAbstraction(abstraction)) bound.push_back(entity);
    }
    // Walking implementations_ does not give registration order, yet With appends and Last means
    // newest, so the entities are sorted before being folded in.
    std::sort(bound.begin(), bound.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
    ServiceEntityCollection collection;
    for (const auto& entity : bound) {
        collection = collection.With(entity, entity->GetServiceAbstraction(abstraction).options, abstraction);
    }
    bindings_.emplace(abstraction, collection);  // an empty one too, so that the next miss is a map hit
    return collection;
}

std::shared_ptr<ServiceEntity> ServiceProviderEngine::GetLastBinding(Type abstraction) {
    {
        // Copies one pointer under the lock instead of a whole collection. The block ends before
        // GetBinding is called, as that takes the same lock.
        std::lock_guard lock(registrationLock_);
        if (const auto stored = bindings_.find(abstraction); stored != bindings_.end()) return stored->second.Last();
    }
    const auto collection = GetBinding(abstraction);
    return collection.Empty() ? nullptr : collection.Last();
}

Object ServiceProviderEngine::Resolve(Type type, ServiceProviderEngineScope& scope) {
    // `last` keeps the entity, and with it the call site it owns, alive while the site runs, even
    // if another thread removes the service meanwhile. The registration lock is not held by now,
    // so constructors and factories do not block other registrations.
    if (const auto last = GetLastBinding(type)) return GetCallSite(*last, nullptr).Accept(kResolver, scope);
    // An exact binding for the list type wins; only without one is a list assembled. With A and
    // then B bound to an abstraction, the abstraction gives B and its ServiceList gives [A, B].
    if (Type element = SequenceElement(type)) {
        if (const auto items = ResolveAll(element, scope)) return MakeSequence(type, *items);
    }
    return {};
}

std::optional<std::vector<Object>> ServiceProviderEngine::ResolveAll(Type element, ServiceProviderEngineScope& scope) {
    const auto entries = GetBinding(element);
    // No value, rather than an empty list, tells Resolve to return an empty Object;
    // CanResolveParameter likewise treats a list without bindings as unresolved.
    if (entries.Empty()) return std::nullopt;
    std::vector<Object> items;
    items.reserve(entries.Count());
    for (std::size_t i = 0; i < entries.Count(); ++i) {
        items.push_back(GetCallSite(*entries.Item(i), nullptr).Accept(kResolver, scope));
    }
    return items;
}

const ICallSite& ServiceProviderEngine::GetCallSite(ServiceEntity& entity, CallSiteChain* chain) {
    // The acquire load pairs with the release store below, so a thread that sees the pointer also
    // sees the finished site and needs no lock. The second test catches a build that completed
    // while this thread was waiting.
    if (const ICallSite* built = entity.builtCallSite.load(std::memory_order_acquire)) return *built;
    // A circular dependency returns here on the same thread before CallSiteChain throws, so this
    // lock also has to allow re-entry.
    std::lock_guard lock(entity.lock);
    if (const ICallSite* built = entity.builtCallSite.load(std::memory_order_acquire)) return *built;
    // Stored only once complete, so that a failed build is tried again on the next request.
    entity.callSite = CreateCallSite(entity, chain);
    entity.builtCallSite.store(entity.callSite.get(), std::memory_order_release);
    return *entity.callSite;
}

std::shared_ptr<const ICallSite> ServiceProviderEngine::CreateCallSite(const ServiceEntity& entity,
                                                                       CallSiteChain* chain) {
    // An instance takes precedence over a factory, and a factory over a constructor. Instances
    // skip ApplyLifetime, so their lifetime has no effect and no scope captures them for disposal.
    if (entity.implementationInstance) return std::make_shared<ConstantCallSite>(entity.implementationInstance);
    std::shared_ptr<const ICallSite> inner;
    if (entity.implementationFactory) {
        inner = std::make_shared<FactoryCallSite>(entity.implementationFactory);
    } else {
        inner = CreateConstructorCallSite(entity.implementationType, chain);
    }
    return ApplyLifetime(std::move(inner), entity.lifetime, entity.implementationType);
}

// Answers by building: the parameter's call sites are made on the same chain, so a cycle or an
// unusable constructor further down throws, and false means only that nothing is bound. An exact
// match needs its newest entity alone, a list needs all of them.
bool ServiceProviderEngine::CanResolveParameter(Type parameter, CallSiteChain& chain) {
    if (const auto exact = GetBinding(parameter); !exact.Empty()) {
        GetCallSite(*exact.Last(), &chain);
        return true;
    }
    if (Type element = SequenceElement(parameter)) {
        const auto entries = GetBinding(element);
        if (!entries.Empty()) {
            for (std::size_t i = 0; i < entries.Count(); ++i) GetCallSite(*entries.Item(i), &chain);
            return true;
        }
    }
    return false;
}

std::shared_ptr<const ICallSite> ServiceProviderEngine::CreateConstructorCallSite(Type type, CallSiteChain* chain) {
    const auto constructors = type->constructors();
    if (constructors.empty()) {
        throw InvalidOperationError("A suitable constructor for type '" + Name(type) +
                                    "' could not be located. Ensure the type is concrete and services are registered "
                                    "for all parameters of a public constructor.");
    }
    if (constructors.size() == 1 && constructors.front().parameters.empty()) {
        return std::make_shared<ActivatorCallSite>(type, constructors.front());
    }
    std::vector<const engine::ConstructorInfo*> sorted;
    for (const auto& constructor : constructors) sorted.push_back(&constructor);
    // With the longest first, the first usable constructor becomes the choice and the rest are
    // only checked against it. Stability keeps declaration order among equal lengths.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto* a, const auto* b) { return a->parameters.size() > b->parameters.size(); });

    CallSiteChain ownChain;
    // The outermost build starts a chain and nested builds share it, which is how a type met twice
    // on the way down is noticed.
    CallSiteChain& active = chain ? *chain : ownChain;
    active.Add(type);

    const engine::ConstructorInfo* choice = nullptr;
    std::vector<Type> choiceTypes;
    for (const auto* constructor : sorted) {
        const std::vector<Type>& parameterTypes = constructor->parameters;
        bool usable = true;
        for (Type parameter : parameterTypes) {
            if (!CanResolveParameter(parameter, active)) {
                // When defaults are allowed the loop goes on, so the remaining parameters still
                // have their call sites built and their cycles found.
                if (!options_.allowToInjectDefaults) {
                    usable = false;
                    break;
                }
            }
        }
        if (!usable) continue;
        if (!choice) {
            choice = constructor;
            choiceTypes = parameterTypes;
            continue;
        }
        // A further usable constructor may ask for nothing that the choice lacks. With A, B and C
        // bound, (A, B) is chosen and (A) is covered, but (C) is ambiguous. With B unbound and
        // defaults off, (A, B) drops out and (A) is chosen instead.
        const bool covered = std::all_of(parameterTypes.begin(), parameterTypes.end(), [&](Type parameter) {
            return std::find(choiceTypes.begin(), choiceTypes.end(), parameter) != choiceTypes.end();
        });
        if (!covered) {
            throw InvalidOperationError("Unable to activate type '" + Name(type) +
                                        "'. The following constructors are ambiguous:\n" + Signature(type, *choice) +
                                        "\n" + Signature(type, *constructor));
        }
    }
    if (!choice) {
        throw InvalidOperationError(
            "No constructor for type '" + Name(type) +
            "' can be instantiated using services from the service container and default values.");
    }
    // Only types still being built stay on the chain, so a finished dependency does not show up in
    // the path that a later circular error prints.
    active.Remove(type);
    return std::make_shared<ConstructorCallSite>(type, *choice, std::move(choiceTypes));
}

// --- ServiceContainer ------------------------------------------------------------------------------------------

ServiceContainer::ServiceContainer(const ServiceContainerOptions& options)
    : engine_(std::make_shared<ServiceProviderEngine>(options)) {
    engine_->RegisterSelf();
}

// Disposes instead of merely letting go, because open scopes can still share the engine and would
// keep its singletons alive.
ServiceContainer::~ServiceContainer() { engine_->Dispose(); }

std::size_t ServiceContainer::count() { return engine_->count(); }
void ServiceContainer::AddService(const IServiceDescriptor& descriptor) { engine_->AddService(descriptor); }
bool ServiceContainer::RemoveService(const IServiceDescriptor& descriptor) {
    return engine_->RemoveService(descriptor);
}
Object ServiceContainer::GetService(Type type) { return engine_->GetService(type); }
std::optional<std::vector<Object>> ServiceContainer::GetServices(Type elementType) {
    return engine_->GetServices(elementType);
}
std::shared_ptr<IServiceScope> ServiceContainer::CreateScope() { return engine_->CreateScope(); }
void ServiceContainer::Dispose() { engine_->Dispose(); }

void ServiceContainer::Reset() {
    const ServiceContainerOptions options = engine_->options();
    engine_->Dispose();
    // The new engine starts with the same options and none of the earlier registrations. Scopes
    // made before keep the old engine alive, but their requests throw because it is disposed.
    engine_ = std::make_shared<ServiceProviderEngine>(options);
    engine_->RegisterSelf();
}

}  // namespace modules::general::ioc
