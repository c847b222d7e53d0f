#pragma once

#include <csignal>
#include <cstring>
#include <functional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// Real processes for the tests of the shared block: children forked from the test, pipes to
// talk to them, and a stop signal they poll. A child never returns into the test framework.
namespace crossprocess
{
class Pipe
{
public:
    Pipe()
    {
        if (::pipe (fds) != 0)
            fds[0] = fds[1] = -1;
    }

    ~Pipe()
    {
        closeRead();
        closeWrite();
    }

    Pipe (const Pipe&) = delete;
    Pipe& operator= (const Pipe&) = delete;

    int readEnd() const { return fds[0]; }
    int writeEnd() const { return fds[1]; }

    void closeRead() { closeEnd (0); }
    void closeWrite() { closeEnd (1); }

    template <typename Message>
    bool send (const Message& m) const
    {
        return ::write (fds[1], &m, sizeof (m)) == (ssize_t) sizeof (m);
    }

    // Waits up to timeoutMs for one whole message; false on timeout or when every writer is gone.
    template <typename Message>
    bool receive (Message& m, int timeoutMs = 10'000) const
    {
        pollfd p { fds[0], POLLIN, 0 };

        if (::poll (&p, 1, timeoutMs) <= 0)
            return false;

        return ::read (fds[0], &m, sizeof (m)) == (ssize_t) sizeof (m);
    }

private:
    void closeEnd (int i)
    {
        if (fds[i] >= 0)
            ::close (fds[i]);

        fds[i] = -1;
    }

    int fds[2] {};
};

// Children run until the parent raises the signal (closes its end), or dies.
class StopSignal
{
public:
    // In the child: drop the copy of the end that only the parent may close.
    void joinAsChild() { pipe.closeWrite(); }

    bool raised() const
    {
        pollfd p { pipe.readEnd(), POLLIN, 0 };
        return ::poll (&p, 1, 0) > 0;
    }

    void raise() { pipe.closeWrite(); }

private:
    Pipe pipe;
};

// Forks a child that runs `work` and exits with its result.
inline pid_t spawn (const std::function<int()>& work)
{
    const pid_t pid = ::fork();

    if (pid == 0)
    {
        int code = 100;

        try
        {
            code = work();
        }
        catch (...)
        {
        }

        ::_exit (code);
    }

    return pid;
}

// The child's exit code, or -signal when a signal ended it.
inline int waitFor (pid_t pid)
{
    int status = 0;

    if (::waitpid (pid, &status, 0) != pid)
        return -1000;

    return WIFEXITED (status) ? WEXITSTATUS (status) : -WTERMSIG (status);
}
} // namespace crossprocess
