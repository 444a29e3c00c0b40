#pragma once

#include "engine/Caller.h"

#include <string>
#include <vector>

// A caller that says nothing and records each text as a line `Say("...")`, into a list of its
// own or into another one, such as the recorded window operations, to show when it is said.
class RecordingCaller : public engine::Caller {
public:
    RecordingCaller() : into_(&said) {}
    explicit RecordingCaller(std::vector<std::string>& into) : into_(&into) {}

    std::vector<std::string> said;

    void Say(const std::string& text) override { into_->push_back("Say(\"" + text + "\")"); }

private:
    std::vector<std::string>* into_;
};
