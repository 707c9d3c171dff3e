#pragma once

#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/types/type_builder.h"

namespace engine {

template <class T>
concept HasDescribeMember = requires(TypeBuilder<T>& builder) {
    T::Describe(builder);
};
template <class T>
concept HasDescribeFunction = requires(TypeBuilder<T>& builder) {
    Describe(builder);
};

// Every described type of the game, found by C++ type or by display name. Each folder fills it from one explicit
// registration function that the application calls at start; describing a type twice keeps the first description.
class TypeRegistry {
public:
    TypeRegistry();
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // Describes T with its Describe function (a static member, or a free function found by argument lookup).
    template <class T>
    requires HasDescribeMember<T> || HasDescribeFunction<T>
    const TypeInfo& Add() {
        return Add<T>([](TypeBuilder<T>& builder) {
            if constexpr (HasDescribeMember<T>)
                T::Describe(builder);
            else
                Describe(builder);
        });
    }
    template <class T, class DescribeCall>
    const TypeInfo& Add(DescribeCall&& describe) {
        auto& info = TypeSlot<T>::Get();
        if (info.described()) return info;
        TypeBuilder<T> builder(info);
        describe(builder);
        Finish(info);
        return info;
    }

    // By display name; for content, FindForContent also takes a short name that only one type has.
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* FindForContent(std::string_view name) const;
    // Any type that has been named in C++ so far, described or not.
    const TypeInfo* Find(std::type_index id) const;

    // Described types in the order they were registered.
    std::vector<const TypeInfo*> Described() const;
    // Described types that derive from `base` (or are it) and can be made from content.
    std::vector<const TypeInfo*> Creatable(const TypeInfo& base) const;

private:
    friend void detail::IndexType(TypeInfo& info);
    void Finish(TypeInfo& info);
    void Index(TypeInfo& info);
    void Rename(const TypeInfo& info);

    struct State;
    std::unique_ptr<State> state_;
};

// The process's registry, made on first use.
TypeRegistry& Types();

}  // namespace engine
