#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace testsupport
{
// The end of a wait, on the steady clock. A loaded machine stretches every turn of a polling
// loop, so a wait that counted its turns or its sleeps would not know how long it had waited:
// waits measure the time itself.
class Deadline
{
public:
    explicit Deadline (std::chrono::steady_clock::duration patience) : end (std::chrono::steady_clock::now() + patience)
    {
    }

    explicit Deadline (int patienceMs) : Deadline (std::chrono::milliseconds (patienceMs)) {}

    bool passed() const { return std::chrono::steady_clock::now() >= end; }

private:
    std::chrono::steady_clock::time_point end;
};

// Looks whether `holds` every `pollMs` until it does or `patienceMs` have passed; whether it
// did. `holds` runs once a look, and no more once it has held. For what another process or
// thread does: nothing here runs the message loop.
inline bool pollUntil (const std::function<bool()>& holds, int patienceMs, int pollMs)
{
    const Deadline deadline (patienceMs);

    while (! holds())
    {
        if (deadline.passed())
            return false;

        std::this_thread::sleep_for (std::chrono::milliseconds (pollMs));
    }

    return true;
}
} // namespace testsupport
