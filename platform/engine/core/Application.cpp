/*
 * Forwards the application-wide switches, frame rate, quitting, focus and vertical sync, to the
 * running engine; it keeps no state, and without an engine Engine::current() throws
 * std::logic_error.
 */
#include "platform/engine/core/Application.hpp"

#include "platform/engine/core/Engine.hpp"

namespace hunt {

int Application::targetFrameRate() { return Engine::current().targetFrameRate(); }
void Application::setTargetFrameRate(int fps) { Engine::current().SetTargetFrameRate(fps); }
void Application::Quit() { Engine::current().RequestQuit(); }
bool Application::isFocused() { return Engine::current().focused(); }

int QualitySettings::vSyncCount() { return Engine::current().vSyncCount(); }
void QualitySettings::setVSyncCount(int count) { Engine::current().SetVSyncCount(count); }

}  // namespace hunt
