/*
 * Runs a program through fork and execvp and polls for its end every 20 ms until a deadline,
 * killing and reaping it when that passes; only a normal exit with status 0 counts.
 */
#include "support/RunProgram.h"

#include <QByteArray>
#include <QFile>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

bool RunProgram(const QString& program, const QStringList& arguments,
                std::chrono::milliseconds limit) {
    // Everything the child needs is made before the fork: it only calls exec.
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) return false;
    // The child runs _exit(127) when exec fails, which skips the exit handlers and buffers it
    // inherited; the parent then sees status 127 and returns false.
    if (child == 0) {
        ::execvp(argv.front(), argv.data());
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) break;
        // A waitpid error ends the wait as a failure.
        if (done < 0) return false;
        // Past the deadline the child is killed and then waited for, so no zombie is left.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
