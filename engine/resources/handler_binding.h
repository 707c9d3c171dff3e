#pragma once

#include <string>

#include "engine/base/handle.h"
#include "engine/types/type_builder.h"

namespace engine {

class Script;

// A control's call to a script's handler, chosen by name in a template: {"target": "@menu/MenuScreen", "handler":
// "OnPlay", "argument": 3}. The argument is optional; a control that passes its own value (a slider's) gives it to
// Invoke instead.
struct HandlerBinding {
    Handle<Script> target;
    std::string handler;
    HandlerArgument argument;

    static void Describe(TypeBuilder<HandlerBinding>& type);

    // Calls the handler on the target; false when the target is gone or has no such handler.
    bool Invoke() const { return Invoke(argument); }
    bool Invoke(const HandlerArgument& value) const;
    // The handler's description on the target's type, or null.
    const HandlerInfo* Find() const;
    // "Script.Handler", by the target's short type name; only the handler once the target is gone.
    std::string name() const;
};

}  // namespace engine
