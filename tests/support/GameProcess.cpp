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

GameLaunch launchWith(std::vector<std::string> arguments) {
    GameLaunch how;
    how.arguments = std::move(arguments);
    return how;
}

} // namespace

GameProcess::GameProcess(std::vector<std::string> arguments)
    : GameProcess(launchWith(std::move(arguments))) {}

GameProcess::GameProcess(GameLaunch how) : launchOptions(std::move(how)) {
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
    for (std::string& argument : launchOptions.arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int channel[2] = {-1, -1};
    if (launchOptions.output == GameLaunch::Output::ReaderGone && pipe(channel) != 0) {
        return;
    }
    pid = fork();
    if (pid == 0) {
        switch (launchOptions.output) {
        case GameLaunch::Output::File:
            dup2(open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
            break;
        case GameLaunch::Output::Closed:
            close(STDOUT_FILENO);
            break;
        case GameLaunch::Output::ReaderGone:
            dup2(channel[1], STDOUT_FILENO);
            close(channel[0]);
            close(channel[1]);
            break;
        case GameLaunch::Output::Full:
            dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
            break;
        }
        dup2(open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        if (!launchOptions.display.empty()) {
            setenv("DISPLAY", launchOptions.display.c_str(), 1);
        }
        const std::string folder =
            launchOptions.workingDirectory.empty() ? TREVALON_SOURCE_DIR : launchOptions.workingDirectory;
        if (chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        execv(TREVALON_BINARY, argv.data());
        _exit(127);
    }
    if (channel[0] != -1) { // the reader goes before the game can write
        close(channel[0]);
        close(channel[1]);
    }
}

int GameProcess::system(const std::string& command) const {
    const std::string display = launchOptions.display.empty() ? "" : "DISPLAY=" + launchOptions.display + " ";
    return std::system((display + command).c_str());
}

void GameProcess::kill() {
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

bool GameProcess::waitForWindow(double timeoutSeconds) {
    const auto deadline = after(timeoutSeconds);
    do {
        const std::string display =
            launchOptions.display.empty() ? "" : "DISPLAY=" + launchOptions.display + " ";
        std::istringstream ids(run(display + "xdotool search --onlyvisible --name '^Trevalon$' 2>/dev/null"));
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
    return system("xdotool " + arguments + " >/dev/null 2>&1") == 0;
}

sf::Image GameProcess::screenshot() const {
    const std::string file = outputFile + ".png";
    system("import -silent -window " + window + " " + file + " 2>/dev/null");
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
    return system(helper + " Trevalon") == 0;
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
