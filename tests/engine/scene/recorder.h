/*
 * Turns script hooks into strings, so that a test can compare a whole sequence of calls with one
 * list. Recorders that share a journal interleave their entries in the order the hooks ran.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/script.h"

namespace engine::testing {

// A script that writes each hook it receives, as "name.hook", into a shared journal.
class Recorder : public Script {
public:
    // Keeps a reference to the journal, which must therefore outlive the script, up to and
    // including its OnDestroyed.
    Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

protected:
    void OnCreated() override { Write("created"); }
    void OnEnabled() override { Write("enabled"); }
    void OnStarted() override { Write("started"); }
    void OnFixedStep() override { Write("fixed"); }
    void OnUpdate() override { Write("update"); }
    void OnLateUpdate() override { Write("late"); }
    void OnDisabled() override { Write("disabled"); }
    void OnDestroyed() override { Write("destroyed"); }
    void OnTakenFromPool() override { Write("taken"); }
    void OnReturnedToPool() override { Write("returned"); }
    // The flag becomes part of the entry, so gaining and losing focus can be told apart; pausing
    // does the same.
    void OnFocusChanged(bool hasFocus) override { Write(hasFocus ? "focus" : "blur"); }
    void OnPauseChanged(bool paused) override { Write(paused ? "paused" : "resumed"); }
    void OnQuitting() override { Write("quitting"); }

    void Write(const char* hook) { journal_.push_back(name_ + "." + hook); }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

}  // namespace engine::testing
