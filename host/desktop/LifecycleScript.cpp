/*
 * Adds script commands that send the program to the background, bring it back or kill it. The
 * first two share one Lifecycle object, which passes the change to the window's handling when
 * there is one and to the application otherwise. Asking for the state the program is already in
 * yields an error text; success yields an empty one.
 */
#include "LifecycleScript.hpp"

#include "ScriptDriver.hpp"
#include "WindowEvents.hpp"

#include "engine/core/Application.hpp"

#include <csignal>
#include <memory>

namespace {

/// Whether the program is in the background, told to the window's handling or the application.
class Lifecycle {
public:
    Lifecycle(engine::Application& application, WindowEvents* events) : _application(application), _events(events) {}

    std::string background() {
        if (inBackground()) return "background: the program is in the background already";
        if (_events) {
            _events->enterBackground();
        } else {
            _inBackground = true;
            _application.applicationDidEnterBackground();
        }
        return {};
    }

    std::string foreground() {
        if (!inBackground()) return "foreground: the program is not in the background";
        if (_events) {
            _events->enterForeground();
        } else {
            _inBackground = false;
            _application.applicationWillEnterForeground();
        }
        return {};
    }

private:
    // With a window its handling is the one record of the state and _inBackground stays false; the
    // flag counts only without one.
    bool inBackground() const { return _events ? _events->isInBackground() : _inBackground; }

    engine::Application& _application;
    WindowEvents* _events;
    bool _inBackground = false;
};

std::string crash(ScriptDriver&, const ScriptDriver::Arguments&) {
    // SIGKILL cannot be caught: no handler, no exit code and no destructor runs.
    std::raise(SIGKILL);
    // The function must return a string, but abort never returns, so no return statement is needed
    // after raise.
    std::abort();
}

} // namespace

void registerLifecycleScript(ScriptDriver& driver, engine::Application& application, WindowEvents* events) {
    // Both lambdas hold this pointer, so the object lives as long as either command's handler
    // does.
    auto lifecycle = std::make_shared<Lifecycle>(application, events);
    driver.addCommand("background", {"background", 0, 0, [lifecycle](ScriptDriver&, const ScriptDriver::Arguments&) {
                                         return lifecycle->background();
                                     }});
    driver.addCommand("foreground", {"foreground", 0, 0, [lifecycle](ScriptDriver&, const ScriptDriver::Arguments&) {
                                         return lifecycle->foreground();
                                     }});
    driver.addCommand("crash", {"crash", 0, 0, crash});
}
