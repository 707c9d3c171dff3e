/*
 * Models the recipe for creating a service instance as a small tree of immutable nodes that a
 * visitor evaluates. Constant, factory, activator and constructor sites are leaves that hold what
 * creation needs, while scoped, singleton and transient sites wrap another site and express its
 * lifetime. Evaluation starts with Accept on the outer site, which calls the matching visitor
 * method with itself and the requesting scope. The sites create and cache nothing themselves; that
 * work belongs to the visitor.
 */
#pragma once

#include <memory>
#include <vector>

#include "modules/framework/ioc/object.h"
#include "modules/framework/ioc/service_descriptor.h"

namespace modules::general::ioc {

class ServiceProviderEngineScope;

// Lets code tell the sites apart without a cast. Each concrete site returns its own value.
enum class CallSiteKind {
    Transient = 0,
    Scope = 1,
    Singleton = 2,
    Activator = 3,
    Constructor = 4,
    Constant = 5,
    Factory = 6
};

// The visitor's signatures need these names, while the sites' Accept bodies need the complete
// visitor, so the names come first, then the visitor, then the definitions.
class ConstantCallSite;
class FactoryCallSite;
class ActivatorCallSite;
class ConstructorCallSite;
class ScopedCallSite;
class SingletonCallSite;
class TransientCallSite;

// Produces the instance a call site describes, in the scope that asked.
class ICallSiteVisitor {
public:
    virtual ~ICallSiteVisitor() = default;
    // Every visit method is const and receives the scope, so state that changes during a request
    // goes through the scope instead of plain visitor members. A new kind of site needs another
    // pure virtual method here and an override in each concrete visitor.
    virtual Object VisitTransientCallSite(const TransientCallSite& site, ServiceProviderEngineScope& scope) const = 0;
    virtual Object VisitScopedCallSite(const ScopedCallSite& site, ServiceProviderEngineScope& scope) const = 0;
    virtual Object VisitSingletonCallSite(const SingletonCallSite& site, ServiceProviderEngineScope& scope) const = 0;
    virtual Object VisitActivatorCallSite(const ActivatorCallSite& site, ServiceProviderEngineScope& scope) const = 0;
    virtual Object VisitConstructorCallSite(const ConstructorCallSite& site,
                                            ServiceProviderEngineScope& scope) const = 0;
    virtual Object VisitConstantCallSite(const ConstantCallSite& site, ServiceProviderEngineScope& scope) const = 0;
    virtual Object VisitFactoryCallSite(const FactoryCallSite& site, ServiceProviderEngineScope& scope) const = 0;
};

// How one registration makes its instances, worked out once and then reused for every request.
class ICallSite {
public:
    virtual ~ICallSite() = default;
    virtual CallSiteKind kind() const = 0;
    // Two virtual calls select the work: the first finds the site's class, the second the
    // visitor's method. For a transient site around a factory site, Accept leads to
    // VisitTransientCallSite, which can reach the factory by calling Accept on the inner site.
    virtual Object Accept(const ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const = 0;
};

class ConstantCallSite final : public ICallSite {
public:
    explicit ConstantCallSite(Object instance) : implementationInstance(std::move(instance)) {}
    CallSiteKind kind() const override { return CallSiteKind::Constant; }
    Object Accept(const ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitConstantCallSite(*this, scope);
    }
    // Const like the data of the other sites, which allows one site to be read by many requests
    // but also rules out assigning one site to another.
    const Object implementationInstance;
};

class FactoryCallSite final : public ICallSite {
public:
    explicit FactoryCallSite(ServiceFactory factory) : implementationFactory(std::move(factory)) {}
    CallSiteKind kind() const override { return CallSiteKind::Factory; }
    Object Accept(const ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitFactoryCallSite(*this, scope);
    }
    const ServiceFactory implementationFactory;
};

class ActivatorCallSite final : public ICallSite {
public:
    // In the initialiser list the name outside the parentheses is the member and the one inside is
    // the parameter, although both are called constructor.
    ActivatorCallSite(Type type, const engine::ConstructorInfo& constructor)
        : implementationType(type), constructor(constructor) {}
    CallSiteKind kind() const override { return CallSiteKind::Activator; }
    Object Accept(const ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitActivatorCallSite(*this, scope);
    }
    const Type implementationType;
    // Only a reference is kept, so the constructor description must outlive this site. Passing a
    // temporary would leave it dangling.
    const engine::ConstructorInfo& constructor;
};

class ConstructorCallSite final : public ICallSite {
public:
    ConstructorCallSite(Type type, const engine::ConstructorInfo& constructor, std::vector<Type> serviceTypes)
        : implementationType(type), constructorInfo(constructor), serviceTypes(std::move(serviceTypes)) {}
    CallSiteKind kind() const override { return CallSiteKind::Constructor; }
    Object Accept(const ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitConstructorCallSite(*this, scope);
    }
    const Type implementationType;
    const engine::ConstructorInfo& constructorInfo;
    // Holds types only, neither instances nor inner sites, so the visitor has to obtain the
    // arguments itself when it creates the object.
    const std::vector<Type> serviceTypes;
};

// Adds a lifetime around another site and carries the key for its cached instance. It is not final
// because SingletonCallSite reuses its data.
class ScopedCallSite : public ICallSite {
public:
    ScopedCallSite(std::shared_ptr<const ICallSite> inner, Type cacheKey)
        : callSite(std::move(inner)), cacheKey(cacheKey) {}
    CallSiteKind kind() const override { return CallSiteKind::Scope; }
    Object Accept(const ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitScopedCallSite(*this, scope);
    }
    // Shared ownership keeps the inner site alive as long as a wrapper refers to it, and several
    // wrappers may use the same one. A null pointer is not rejected here.
    const std::shared_ptr<const ICallSite> callSite;
    const Type cacheKey;
};

// Inherits the inner site and the key but must override both methods: without its own Accept, a
// singleton would be dispatched to VisitScopedCallSite. A dynamic_cast to ScopedCallSite also
// succeeds for this class, so compare kind() to tell the two apart.
class SingletonCallSite final : public ScopedCallSite {
public:
    using ScopedCallSite::ScopedCallSite;
    CallSiteKind kind() const override { return CallSiteKind::Singleton; }
    Object Accept(const ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitSingletonCallSite(*this, scope);
    }
};

// Has an inner site like ScopedCallSite but no cache key, and is not derived from it, so code that
// handles scoped sites does not pick it up.
class TransientCallSite final : public ICallSite {
public:
    explicit TransientCallSite(std::shared_ptr<const ICallSite> inner) : callSite(std::move(inner)) {}
    CallSiteKind kind() const override { return CallSiteKind::Transient; }
    Object Accept(const ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) const override {
        return visitor.VisitTransientCallSite(*this, scope);
    }
    const std::shared_ptr<const ICallSite> callSite;
};

}  // namespace modules::general::ioc
