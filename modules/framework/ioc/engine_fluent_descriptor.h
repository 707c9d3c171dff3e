#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/resources/resources.h"
#include "modules/framework/ioc/fluent_descriptor.h"

namespace modules::general::ioc {

// The builder of a service that is an engine object: a configuration asset found by address or given, handed out
// as it is or as a copy.
template <class T>
class IEngineFluentDescriptor : public IFluentGeneral<IEngineFluentDescriptor<T>>,
                                public IFluentImplementationInstance<IEngineFluentDescriptor<T>, T> {
public:
    virtual IEngineFluentDescriptor& SetPathToResource(std::string path) = 0;
    virtual IEngineFluentDescriptor& SetReferenceToResource(const T* reference) = 0;
    virtual IEngineFluentDescriptor& SetKeepReferenceToResource(bool keep) = 0;
    virtual IEngineFluentDescriptor& SetInstantiateOnDemand(bool instantiate) = 0;
    virtual IEngineFluentDescriptor& SetUseInstance() = 0;
};

// A builder for a service that is a configuration asset of the content: handed out as found by its address (or as
// given), or as a fresh copy of it on each creation. It starts as a singleton that copies the asset once.
template <class T>
class EngineFluentDescriptor final : public FluentGeneral<IEngineFluentDescriptor<T>> {
public:
    explicit EngineFluentDescriptor(IServiceContainer& container)
        : FluentGeneral<IEngineFluentDescriptor<T>>(container), source_(std::make_shared<Source>()) {
        this->implementationFactory_ =
            ServiceFactory([source = source_](IServiceProvider&) { return source->CreateInstance(); });
    }

    IEngineFluentDescriptor<T>& SetPathToResource(std::string path) override {
        source_->path = std::move(path);
        return *this;
    }
    IEngineFluentDescriptor<T>& SetReferenceToResource(const T* reference) override {
        source_->reference = reference;
        return *this;
    }
    // Keep the asset found by address, so that later creations need no lookup.
    IEngineFluentDescriptor<T>& SetKeepReferenceToResource(bool keep) override {
        source_->shouldKeepReference = keep;
        return *this;
    }
    // Hand out a copy (the default) or the asset itself.
    IEngineFluentDescriptor<T>& SetInstantiateOnDemand(bool instantiate) override {
        source_->shouldInstantiate = instantiate;
        return *this;
    }
    // Serve the given instance as it is.
    IEngineFluentDescriptor<T>& SetUseInstance() override {
        this->implementationFactory_ = {};
        return *this;
    }
    IEngineFluentDescriptor<T>& SetImplementationInstance(std::shared_ptr<T> instance) override {
        this->implementationInstance_ = Object(std::move(instance));
        return *this;
    }

protected:
    void Build() override { this->implementationType_ = TypeOf<T>(); }

private:
    struct Source {
        std::string path;
        const T* reference = nullptr;
        bool shouldKeepReference = false;
        bool shouldInstantiate = true;

        Object CreateInstance() {
            const T* asset = reference;
            if (!asset) {
                engine::Resources* resources = engine::Resources::Current();
                asset = resources ? resources->Load<T>(path) : nullptr;
                if (shouldKeepReference) reference = asset;
            }
            if (!asset) return {};
            if (shouldInstantiate) return Object::From(engine::TypeOf<T>().Clone(asset), TypeOf<T>());
            // The content keeps its assets for the process, so the service only points at it.
            return Object(std::shared_ptr<const T>(std::shared_ptr<void>(), asset));
        }
    };

    std::shared_ptr<Source> source_;
};

template <class T>
EngineFluentDescriptor<T> CreateEngineService(IServiceContainer& container) {
    return EngineFluentDescriptor<T>(container);
}

}  // namespace modules::general::ioc
