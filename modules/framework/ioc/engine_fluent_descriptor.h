#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/resources/resources.h"
#include "modules/framework/ioc/fluent_descriptor.h"

namespace modules::general::ioc {

// A builder for a service that is a configuration asset of the content: handed out as found by its address (or as
// given), or as a fresh copy of it on each creation. It starts as a singleton that copies the asset once.
template <class T>
class EngineFluentDescriptor final : public FluentGeneral<EngineFluentDescriptor<T>> {
public:
    explicit EngineFluentDescriptor(IServiceContainer& container)
        : FluentGeneral<EngineFluentDescriptor<T>>(container), source_(std::make_shared<Source>()) {
        this->implementationFactory_ = ServiceFactory([source = source_](IServiceProvider&) { return source->CreateInstance(); });
    }

    EngineFluentDescriptor& SetPathToResource(std::string path) {
        source_->path = std::move(path);
        return *this;
    }
    EngineFluentDescriptor& SetReferenceToResource(const T* reference) {
        source_->reference = reference;
        return *this;
    }
    // Keep the asset found by address, so that later creations need no lookup.
    EngineFluentDescriptor& SetKeepReferenceToResource(bool keep) {
        source_->shouldKeepReference = keep;
        return *this;
    }
    // Hand out a copy (the default) or the asset itself.
    EngineFluentDescriptor& SetInstantiateOnDemand(bool instantiate) {
        source_->shouldInstantiate = instantiate;
        return *this;
    }
    // Serve the given instance as it is.
    EngineFluentDescriptor& SetUseInstance() {
        this->implementationFactory_ = {};
        return *this;
    }
    EngineFluentDescriptor& SetImplementationInstance(std::shared_ptr<T> instance) {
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
