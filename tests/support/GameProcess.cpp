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
#include <utility>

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

GameProcess::GameProcess(std::vector<std::string> gameArguments) : arguments(std::move(gameArguments)) {
    const std::string stem = (std::filesystem::temp_directory_path() /
                              ("trevalon-out-" + std::to_string(getpid()) + "-" + std::to_string(rand())))
                                 .string();
    outputFile = stem + ".txt";
    errorFile = stem + ".err";
    launch();
}

GameProcess::~GameProcess() {
    kill();
    std::remove(outputFile.c_str());
    std::remove(errorFile.c_str());
}

void GameProcess::launch() {
    std::vector<char*> argv{const_cast<char*>(TREVALON_BINARY)};
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
        dup2(open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        dup2(open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        if (chdir(TREVALON_SOURCE_DIR) != 0) {
            _exit(127);
        }
        execv(TREVALON_BINARY, argv.data());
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

std::string GameProcess::errors() const {
    std::ifstream in(errorFile);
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
