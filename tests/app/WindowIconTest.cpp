// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <SFML/System/Sleep.hpp>

#include "app/GameWindow.hpp"
#include "data/GameData.hpp"

// Last: Xlib defines macros (None, True) that clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace trevalon {

namespace {

struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// The window's _NET_WM_ICON as the test's own connection reads it: width, height, then ARGB pixels.
// The window's own connection may not have reached the server yet, so it is read again for a while.
std::vector<unsigned long> iconProperty(Display* x, Window window, bool expectIcon) {
    const Atom icon = XInternAtom(x, "_NET_WM_ICON", False);
    std::vector<unsigned long> values;
    for (int tries = 0; tries < 100; ++tries) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        values.clear();
        if (XGetWindowProperty(x, window, icon, 0, 1 << 20, False, AnyPropertyType, &type, &format, &count,
                               &after, &data) == Success &&
            data != nullptr) {
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            values.assign(longs, longs + count);
            XFree(data);
        }
        if (!values.empty() || !expectIcon) {
            break;
        }
        sf::sleep(sf::milliseconds(10));
    }
    return values;
}

// The value of a key of the desktop entry.
std::string desktopEntry(const std::string& key) {
    std::ifstream entry(std::string(TREVALON_SOURCE_DIR) + "/packaging/io.github.trevalon.Trevalon.desktop");
    std::string line;
    while (std::getline(entry, line)) {
        if (line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return "";
}

class WindowIcon : public testing::Test {
protected:
    void SetUp() override {
        x.reset(XOpenDisplay(nullptr));
        ASSERT_NE(x, nullptr);
    }

    std::unique_ptr<Display, CloseDisplay> x;
    GameWindow window;
};

} // namespace

// The window shows the 64-pixel icon make_art draws, pixel for pixel.
TEST_F(WindowIcon, ShowsTheGamesIcon) {
    const std::string file = std::string(TREVALON_SOURCE_DIR) + "/resources/" + windowIconPath;
    std::ostringstream report;
    ASSERT_TRUE(window.showIcon(file, report));
    EXPECT_EQ(report.str(), "");
    const std::vector<unsigned long> property =
        iconProperty(x.get(), window.renderWindow().getSystemHandle(), true);
    ASSERT_EQ(property.size(), 2u + 64 * 64);
    EXPECT_EQ(property[0], 64u);
    EXPECT_EQ(property[1], 64u);
    sf::Image icon;
    ASSERT_TRUE(icon.loadFromFile(file));
    for (unsigned y = 0; y < 64; ++y) {
        for (unsigned x = 0; x < 64; ++x) {
            const sf::Color c = icon.getPixel(x, y);
            const unsigned long argb =
                (static_cast<unsigned long>(c.a) << 24) | (c.r << 16) | (c.g << 8) | c.b;
            // Format 32 arrives in longs; only their low 32 bits count (SFML fills them sign-extended).
            ASSERT_EQ(property[2 + y * 64 + x] & 0xFFFFFFFFul, argb) << x << "," << y;
        }
    }
}

// An icon that cannot be read is said in one line naming it, and the window goes without one.
TEST_F(WindowIcon, AMissingIconIsReportedAndTheWindowGoesWithout) {
    std::ostringstream report;
    EXPECT_FALSE(window.showIcon("/nonexistent/trevalon_64.png", report));
    EXPECT_EQ(
        report.str(),
        "trevalon: /nonexistent/trevalon_64.png: the window's icon cannot be read: the window has none\n");
    EXPECT_TRUE(iconProperty(x.get(), window.renderWindow().getSystemHandle(), false).empty());
    EXPECT_TRUE(window.renderWindow().isOpen());
}

// Docks tie the window to the menu's entry by its class: the entry's StartupWMClass is the window's.
TEST_F(WindowIcon, TheDesktopEntryNamesTheWindowsClass) {
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(x.get(), window.renderWindow().getSystemHandle(), &hint), 0);
    const std::string instance = hint.res_name != nullptr ? hint.res_name : "";
    const std::string windowClass = hint.res_class != nullptr ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_FALSE(windowClass.empty());
    EXPECT_EQ(desktopEntry("StartupWMClass"), windowClass) << "instance " << instance;
}

} // namespace trevalon
