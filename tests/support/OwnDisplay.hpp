#pragma once

#include <string>

#include <sys/types.h>

// A virtual X display of this test's own (Xvfb on a free display number, 1280x1024x24), made the
// process's DISPLAY for its lifetime, so that a test may change the keyboard layout or hold keys and
// buttons without touching any other test. It keeps its settings while clients come and go.
class OwnDisplay {
public:
    OwnDisplay();
    ~OwnDisplay(); // ends the server and gives DISPLAY back
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // True once the server accepts clients.
    bool ready() const { return !name.empty(); }
    // The display's name, for example ":5".
    const std::string& display() const { return name; }
    // Sets the keyboard layout ("us", "fr") with setxkbmap; true when it succeeded.
    bool setLayout(const std::string& layout) const;

private:
    pid_t server = -1;
    std::string name;
    std::string previous;
    bool hadPrevious = false;
};
