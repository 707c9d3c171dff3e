#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/types/type_builder.h"

namespace modules::firebase {

// A default value of the remote configuration, as the game's authors list it.
struct DefaultValueStruct {
    std::string key;
    std::string value;
    std::string description;

    static void Describe(engine::TypeBuilder<DefaultValueStruct>& type);
};

// The settings of the analytics SDK's modules, one asset named after the type; its defaults serve without one. Only
// the retry delay of the installation-id fetch is read here.
class KvFirebaseSettings {
public:
    std::int64_t CacheExpiration() const { return cacheExpiration; }
    const std::vector<DefaultValueStruct>& DefaultValues() const { return defaultValues; }
    // Milliseconds between two looks at a pending installation-id request.
    std::int32_t FirebaseIdFetchRetryDelay() const { return firebaseIdFetchRetryDelay; }
    const std::string& FirebaseMessagingTopic() const { return firebaseMessagingTopic; }

    std::int64_t cacheExpiration = 3600;
    std::vector<DefaultValueStruct> defaultValues;
    std::int32_t firebaseIdFetchRetryDelay = 250;
    std::string firebaseMessagingTopic = "default";

    static void Describe(engine::TypeBuilder<KvFirebaseSettings>& type);
};

}  // namespace modules::firebase
