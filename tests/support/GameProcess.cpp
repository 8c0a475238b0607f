#include "support/GameProcess.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

std::string run(const std::string& command) {
    std::string result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result += buffer;
    }
    pclose(pipe);
    return result;
}

bool before(Clock::time_point deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return Clock::now() < deadline;
}

Clock::time_point after(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

} // namespace

GameProcess::GameProcess() {
    outputFile = (std::filesystem::temp_directory_path() /
                  ("trevalon-out-" + std::to_string(getpid()) + "-" + std::to_string(rand()) + ".txt"))
                     .string();
    launch();
}

GameProcess::~GameProcess() {
    kill();
    std::remove(outputFile.c_str());
}

void GameProcess::launch() {
    pid = fork();
    if (pid == 0) {
        const int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDOUT_FILENO);
        if (chdir(TREVALON_SOURCE_DIR) != 0) {
            _exit(127);
        }
        execl(TREVALON_BINARY, TREVALON_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
}

void GameProcess::kill() {
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

void GameProcess::restart() {
    requestClose();
    waitForExit();
    kill();
    std::this_thread::sleep_for(std::chrono::milliseconds(1100)); // the seed is the time in seconds
    window.clear();
    launch();
}

bool GameProcess::waitForWindow(double timeoutSeconds) {
    const auto deadline = after(timeoutSeconds);
    do {
        std::istringstream ids(run("xdotool search --onlyvisible --name '^Trevalon$' 2>/dev/null"));
        if (ids >> window) {
            return true;
        }
    } while (before(deadline));
    return false;
}

std::string GameProcess::output() const {
    std::ifstream in(outputFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool GameProcess::waitForOutput(const std::string& text, double timeoutSeconds) const {
    const auto deadline = after(timeoutSeconds);
    do {
        if (output().find(text) != std::string::npos) {
            return true;
        }
    } while (before(deadline));
    return false;
}

bool GameProcess::xdotool(const std::string& arguments) const {
    return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

sf::Image GameProcess::screenshot() const {
    const std::string file = outputFile + ".png";
    std::system(("import -silent -window " + window + " " + file + " 2>/dev/null").c_str());
    sf::Image image;
    image.loadFromFile(file);
    std::remove(file.c_str());
    return image;
}

bool GameProcess::waitForScreen(const std::function<bool(const sf::Image&)>& ready, sf::Image& picture,
                                double timeoutSeconds) const {
    const auto deadline = after(timeoutSeconds);
    do {
        picture = screenshot();
        if (ready(picture)) {
            return true;
        }
    } while (before(deadline));
    return false;
}

bool GameProcess::requestClose() const {
    const std::string helper = std::string(TREVALON_TEST_HELPERS_DIR) + "/close_window";
    return std::system((helper + " Trevalon").c_str()) == 0;
}

int GameProcess::waitForExit(double timeoutSeconds) {
    const auto deadline = after(timeoutSeconds);
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
    } while (before(deadline));
    return -1;
}
