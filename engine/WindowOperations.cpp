/*
 * Keeps one process-wide WindowOperations pointer: AttachWindows sets it, and Windows asserts it
 * was set before returning it.
 */
#include "engine/WindowOperations.h"

#include <cassert>

namespace engine {

namespace {
WindowOperations* attachedWindows = nullptr;
}

void AttachWindows(WindowOperations& windows)
{
    attachedWindows = &windows;
}

WindowOperations& Windows()
{
    assert(attachedWindows && "AttachWindows must run before the engine does");
    return *attachedWindows;
}

}  // namespace engine
