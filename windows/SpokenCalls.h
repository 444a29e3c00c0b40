#pragma once

#include "engine/Caller.h"
#include "windows/Speech.h"

#include <QString>

namespace windows {

// The game's calls, said by the voice while the scorer has speech on; nothing otherwise.
class SpokenCalls : public engine::Caller {
public:
    explicit SpokenCalls(Speech& speech) : speech_(speech) {}

    void Say(const std::string& text) override { speech_.Say(QString::fromStdString(text)); }

private:
    Speech& speech_;
};

}  // namespace windows
