#pragma once

#include <string>

namespace engine {

// What the game says aloud, for the players standing at the board: at each turn change the
// turn just ended and the team to throw next, and every message it shows. The program passes
// it to a voice when the scorer has switched speech on; tests record it.
class Caller {
public:
    virtual ~Caller() = default;
    virtual void Say(const std::string& text) = 0;
};

}  // namespace engine
