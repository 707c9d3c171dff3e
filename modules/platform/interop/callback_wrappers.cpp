/*
 * Keeps the table that turns the opaque words held by native code back into wrappers. ToIntPtr
 * adds an entry, whose shared pointer keeps the wrapper alive, and Take or Dispose removes it. The
 * table and each wrapper's handle_ change together under one lock.
 */
#include "modules/platform/interop/callback_wrappers.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>

#include "engine/resources/json_reader.h"
#include "modules/platform/serialization/json_serializer.h"

namespace modules::vessa::interop::pinvoke {
namespace {

// The strong handles: each word names one wrapper kept alive until its handle is released. Native code may call
// from any thread.
struct Handles {
    std::mutex lock;
    std::map<std::uintptr_t, std::shared_ptr<CallbackWrapper>> held;
    std::uintptr_t lastWord = 0;
};

Handles& TheHandles() {
    static Handles handles;
    return handles;
}

}  // namespace

CallbackWrapper::~CallbackWrapper() = default;

void* CallbackWrapper::ToIntPtr() {
    auto& handles = TheHandles();
    std::lock_guard guard(handles.lock);
    if (!handle_) {
        // Counting starts at 1, so no wrapper gets the zero word that Take rejects.
        handle_ = ++handles.lastWord;
        handles.held.emplace(*handle_, shared_from_this());
    }
    return reinterpret_cast<void*>(*handle_);
}

// The keep function runs under the lock, which is not recursive, so it must not call ToIntPtr or
// Dispose.
std::shared_ptr<CallbackWrapper> CallbackWrapper::Take(void* word, bool (*keep)(CallbackWrapper&)) {
    if (!word) return nullptr;
    auto& handles = TheHandles();
    std::lock_guard guard(handles.lock);
    const auto found = handles.held.find(reinterpret_cast<std::uintptr_t>(word));
    if (found == handles.held.end()) return nullptr;
    // This copy keeps the wrapper alive for the caller when its entry is erased below. A second
    // call with a transient wrapper's word then finds nothing.
    std::shared_ptr<CallbackWrapper> wrapper = found->second;
    if (!keep(*wrapper)) {
        handles.held.erase(found);
        wrapper->handle_.reset();
    }
    return wrapper;
}

void CallbackWrapper::Dispose() {
    auto& handles = TheHandles();
    std::shared_ptr<CallbackWrapper> released;  // let go of outside the lock, in case it is the last owner
    std::lock_guard guard(handles.lock);
    if (!handle_) return;
    if (const auto found = handles.held.find(*handle_); found != handles.held.end()) {
        released = std::move(found->second);
        handles.held.erase(found);
    }
    handle_.reset();
}

general::ioc::Object ReadJsonCallbackValue(const std::string& text, general::ioc::Type type) {
    return serialization::JsonObjectSerializer(serialization::JsonSerializerSettings{})
        .Read(engine::ParseContent(text), type);
}

}  // namespace modules::vessa::interop::pinvoke
