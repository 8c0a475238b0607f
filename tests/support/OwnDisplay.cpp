#include "support/OwnDisplay.hpp"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int START_TIMEOUT_MS = 20000;

// Reads the display number the server writes once it is ready; empty on failure or timeout.
std::string readDisplayNumber(int fd) {
    std::string number;
    pollfd wait{fd, POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, START_TIMEOUT_MS) > 0 && read(fd, &c, 1) == 1 && c != '\n') {
        number += c;
    }
    return c == '\n' ? number : std::string();
}

} // namespace

OwnDisplay::OwnDisplay() {
    if (const char* current = std::getenv("DISPLAY")) {
        previous = current;
        hadPrevious = true;
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return;
    }
    server = fork();
    if (server == 0) {
        close(pipeEnds[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO); // the server's start-up chatter
        const std::string fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-noreset",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    const std::string number = server > 0 ? readDisplayNumber(pipeEnds[0]) : std::string();
    close(pipeEnds[0]);
    if (!number.empty()) {
        name = ":" + number;
        setenv("DISPLAY", name.c_str(), 1);
    }
}

OwnDisplay::~OwnDisplay() {
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    if (hadPrevious) {
        setenv("DISPLAY", previous.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

bool OwnDisplay::setLayout(const std::string& layout) const {
    return ready() && std::system(("setxkbmap -display " + name + " " + layout).c_str()) == 0;
}
