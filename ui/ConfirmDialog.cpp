// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ConfirmDialog.hpp"

#include <algorithm>
#include <cmath>

#include "data/GameData.hpp"
#include "data/Signature.hpp"
#include "view/Resources.hpp"

namespace trevalon {

namespace {

// Asks a question with a confirming and a refusing button, wraps its text to the window and tells
// which button the pointer is on. ask() stores the paragraphs and drops the old wrapping; place()
// then wraps, measures and positions the texts and returns the boxes in window pixels. Both
// buttonAt() and draw() go through place(), so a press and the lit button use the same boxes, and
// hit testing needs no earlier frame. Only the line breaks are kept between calls, until the
// window's size or the question changes.
constexpr float TITLE_SIZE = 22.0f; // overlay units
constexpr unsigned TITLE_MINIMUM = 15;
constexpr float LINE_SIZE = 15.0f;
constexpr unsigned LINE_MINIMUM = 11; // pixels
constexpr float PADDING = 14.0f;      // overlay units inside the panel's edge
constexpr float LINE_GAP = 3.0f;
constexpr float TITLE_GAP = 10.0f;     // below the title
constexpr float BUTTONS_GAP = 14.0f;   // above the buttons
constexpr float BUTTON_PADDING = 8.0f; // around a button's label
constexpr float BETWEEN_BUTTONS = 16.0f;
constexpr float MARGIN = 8.0f; // overlay units between the panel and the window's edge
// Rows as long as this many letters of the monospaced font at most, at every window size: a line
// longer than that is hard to follow.
constexpr std::size_t LONGEST_ROW = 46;
// More opaque than the help: nothing of the map competes with a question that must be read.
const sf::Color BACKDROP(16, 14, 12, 240);
const sf::Color EDGE(150, 130, 100);
// The button that wipes something is red, the one that keeps everything grey; lit under the pointer.
const sf::Color CONFIRM(120, 40, 30);
const sf::Color CONFIRM_LIT(170, 60, 45);
const sf::Color REFUSE(60, 60, 58);
const sf::Color REFUSE_LIT(95, 95, 90);

constexpr float HUD_SIDE = static_cast<float>(WINDOW_SIDE);

// The zero after each text marks its end: "ab", "c" feeds a b 0 c 0 while "a", "bc" feeds a 0 b c
// 0, so moving a letter between texts changes what is fed.
std::uint64_t fingerprint(const std::vector<sf::String>& texts) {
    Signature signature;
    for (const sf::String& text : texts) {
        for (const sf::Uint32 c : text) {
            signature.add(c);
        }
        signature.add(0);
    }
    return signature.value();
}

} // namespace

// The line font is kept by address because ask() and wrap() build rows from it later, so the font
// must outlive the dialog.
ConfirmDialog::ConfirmDialog(Resources& resources)
    : title(resources.font("title"), TITLE_SIZE, TITLE_MINIMUM, Spacing::Natural),
      confirmLabel(resources.font("default"), LINE_SIZE, LINE_MINIMUM),
      refuseLabel(resources.font("default"), LINE_SIZE, LINE_MINIMUM), lineFont(&resources.font("default")) {
    backdrop.setFillColor(BACKDROP);
    backdrop.setOutlineColor(EDGE);
    button.setOutlineColor(EDGE);
}

void ConfirmDialog::ask(const sf::String& heading, const std::vector<sf::String>& text,
                        const sf::String& confirm, const sf::String& refuse) {
    title.setString(heading);
    paragraphs = text;
    rows.clear();
    for (const sf::String& paragraph : paragraphs) {
        rows.emplace_back(*lineFont, LINE_SIZE, LINE_MINIMUM);
        rows.back().setString(paragraph);
    }
    // A zero size differs from that of a real window, so the next place() wraps the new paragraphs
    // even if the window has not changed.
    wrappedFor = {};
    confirmLabel.setString(confirm);
    refuseLabel.setString(refuse);
    // Taken while rows still holds one entry per paragraph and not renewed by wrap(), so resizing
    // the window does not change the question's fingerprint.
    asked = fingerprint(texts());
    open = true;
}

std::vector<sf::String> ConfirmDialog::texts() const {
    std::vector<sf::String> all{title.getString()};
    for (const HudText& row : rows) {
        all.push_back(row.getString());
    }
    all.push_back(confirmLabel.getString());
    all.push_back(refuseLabel.getString());
    return all;
}

void ConfirmDialog::addTo(Signature& signature) const {
    signature.add(open).add(open ? asked : 0);
}

void ConfirmDialog::wrap(float k, float width) {
    rows.clear();
    HudText measure(*lineFont, LINE_SIZE, LINE_MINIMUM);
    const auto fits = [&](const sf::String& text) {
        measure.setString(text);
        measure.fit(k);
        return measure.getLocalBounds().width <= width;
    };
    const auto addRow = [&](const sf::String& text) {
        rows.emplace_back(*lineFont, LINE_SIZE, LINE_MINIMUM);
        rows.back().setString(text);
    };
    for (const sf::String& paragraph : paragraphs) {
        sf::String row;
        std::size_t start = 0;
        while (start <= paragraph.getSize()) {
            std::size_t end = paragraph.find(" ", start);
            end = end == sf::String::InvalidPos ? paragraph.getSize() : end;
            const sf::String word = paragraph.substring(start, end - start);
            const sf::String longer = row.isEmpty() ? word : row + " " + word;
            // The first word of a row is taken unmeasured, so a word wider than the row still gets
            // one, with no empty row put before it.
            if (!row.isEmpty() && !fits(longer)) {
                addRow(row);
                row = word;
            } else {
                row = longer;
            }
            start = end + 1;
        }
        // Flushes the unfinished row; an empty paragraph gets its one empty row here, which shows
        // as a blank line.
        addRow(row);
    }
}

ConfirmDialog::Placement ConfirmDialog::place(sf::Vector2f window) {
    const float k = std::max(std::min(window.x, window.y) / HUD_SIDE, 0.0f);
    // Rounded one by one so that edges fall on whole pixels: at k = 1.5 a gap of 3 units is 4.5
    // and becomes 5 pixels.
    const auto units = [k](float u) { return std::round(u * k); };
    const float room = window.x - 2.0f * (units(MARGIN) + units(PADDING)); // for the text, in pixels
    if (window != wrappedFor) {
        HudText measure(*lineFont, LINE_SIZE, LINE_MINIMUM);
        measure.setString(sf::String(std::string(LONGEST_ROW, 'm')));
        measure.fit(k);
        wrap(k, std::min(measure.getLocalBounds().width, room));
        wrappedFor = window;
    }
    const auto fitted = [k](HudText& text) {
        text.fit(k);
        return text.getLocalBounds();
    };
    // The lines stand on one pitch, whatever their accents.
    float lineTop = 0.0f;
    float lineBottom = 0.0f;
    float width = fitted(title).width;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const sf::FloatRect box = fitted(rows[i]);
        // The first row seeds the minimum, as a start of 0 would win over positive tops. Boxes
        // with top 4, height 10 and top 2, height 14 give lineTop 2, lineBottom 16 and a pitch of
        // 14.
        lineTop = i == 0 ? box.top : std::min(lineTop, box.top);
        lineBottom = std::max(lineBottom, box.top + box.height);
        width = std::max(width, box.width);
    }
    const sf::FloatRect confirmBox = fitted(confirmLabel);
    const sf::FloatRect refuseBox = fitted(refuseLabel);
    // One top and one height for both labels keep them on the same line and the buttons equally
    // high, whatever letters they hold.
    const float labelTop = std::min(confirmBox.top, refuseBox.top);
    const float labelHeight =
        std::max(confirmBox.top + confirmBox.height, refuseBox.top + refuseBox.height) - labelTop;
    const float buttonPadding = units(BUTTON_PADDING);
    const sf::Vector2f confirmSize(confirmBox.width + 2.0f * buttonPadding,
                                   labelHeight + 2.0f * buttonPadding);
    const sf::Vector2f refuseSize(refuseBox.width + 2.0f * buttonPadding, confirmSize.y);
    const float besideWidth = confirmSize.x + units(BETWEEN_BUTTONS) + refuseSize.x;
    // Side by side where they fit beside the text or in the window, else one above the other.
    const bool stacked = besideWidth > std::max(width, room);
    const float buttonGap = 2.0f * units(LINE_GAP);
    const float buttonsWidth = stacked ? std::max(confirmSize.x, refuseSize.x) : besideWidth;
    const float buttonsHeight = stacked ? 2.0f * confirmSize.y + buttonGap : confirmSize.y;
    width = std::max(width, buttonsWidth);

    const float padding = units(PADDING);
    const float rowPitch = lineBottom - lineTop;
    const float titleHeight = title.getLocalBounds().height;
    // Three rows take three pitches and two gaps. The test for empty rows keeps the unsigned
    // size() - 1 from wrapping round to a huge number.
    const float textHeight = titleHeight + units(TITLE_GAP) + static_cast<float>(rows.size()) * rowPitch +
                             static_cast<float>(rows.empty() ? 0 : rows.size() - 1) * units(LINE_GAP);
    const sf::Vector2f panel(width + 2.0f * padding,
                             textHeight + units(BUTTONS_GAP) + buttonsHeight + 2.0f * padding);
    // The panel's top is held at 0: 700 pixels in a window 600 high would give -50, so the
    // overflow goes to the bottom and the title stays in view.
    const sf::Vector2f corner(std::round((window.x - panel.x) / 2.0f),
                              std::round(std::max(0.0f, (window.y - panel.y) / 2.0f)));
    // Each text from the panel's inner corner, on whole pixels.
    float y = corner.y + padding;
    const sf::FloatRect titleBox = title.getLocalBounds();
    title.setPosition(
        {std::round(corner.x + (panel.x - titleBox.width) / 2.0f) - titleBox.left, y - titleBox.top});
    y += titleHeight + units(TITLE_GAP);
    for (HudText& row : rows) {
        // Takes off the shared lineTop, not the row's own top: with tops 4 and 2 both origins go 2
        // above their row's y, so the baselines stay evenly spaced.
        row.setPosition({corner.x + padding - row.getLocalBounds().left, y - lineTop});
        y += rowPitch + units(LINE_GAP);
    }
    // The loop left a gap below the last row that textHeight does not count; it is taken back here
    // so that the buttons end at the padding.
    y += units(BUTTONS_GAP) - (rows.empty() ? 0.0f : units(LINE_GAP));
    const float left = std::round(corner.x + (panel.x - buttonsWidth) / 2.0f);
    Placement placed;
    placed.panel = {corner, panel};
    if (stacked) {
        placed.confirm = {{left, y}, {buttonsWidth, confirmSize.y}};
        placed.refuse = {{left, y + confirmSize.y + buttonGap}, {buttonsWidth, refuseSize.y}};
    } else {
        placed.confirm = {{left, y}, confirmSize};
        placed.refuse = {{left + confirmSize.x + units(BETWEEN_BUTTONS), y}, refuseSize};
    }
    const auto centre = [&](HudText& label, const sf::FloatRect& box, const sf::FloatRect& in) {
        label.setPosition({std::round(in.left + (in.width - box.width) / 2.0f) - box.left,
                           in.top + buttonPadding - labelTop});
    };
    centre(confirmLabel, confirmBox, placed.confirm);
    centre(refuseLabel, refuseBox, placed.refuse);
    return placed;
}

ConfirmDialog::Answer ConfirmDialog::buttonAt(sf::Vector2f pointer, sf::Vector2u windowSize) {
    if (!open) {
        return Answer::None;
    }
    const sf::Vector2f window(static_cast<float>(windowSize.x), static_cast<float>(windowSize.y));
    const Placement placed = place(window);
    // Pointer units span the window on each axis separately, unlike k, which follows the shorter
    // side: in a window twice HUD_SIDE wide and once high, (100, 100) becomes (200, 100).
    const sf::Vector2f pixel(pointer.x * window.x / HUD_SIDE, pointer.y * window.y / HUD_SIDE);
    if (placed.confirm.contains(pixel)) {
        return Answer::Confirm;
    }
    return placed.refuse.contains(pixel) ? Answer::Refuse : Answer::None;
}

// One shape serves both buttons, so its place, size and fill are set anew before each drawing; the
// label must already have been positioned by place().
void ConfirmDialog::drawButton(HudCanvas& canvas, HudText& label, const sf::FloatRect& box, bool confirming,
                               bool lit) {
    button.setPosition(box.left, box.top);
    button.setSize({box.width, box.height});
    // Kept at one pixel or more: 0.4 pixels per unit rounds to 0 and is raised to 1.
    button.setOutlineThickness(std::max(1.0f, std::round(canvas.pixelsPerUnit())));
    button.setFillColor(confirming ? (lit ? CONFIRM_LIT : CONFIRM) : (lit ? REFUSE_LIT : REFUSE));
    canvas.drawInPixels(button);
    canvas.drawText(label);
}

void ConfirmDialog::draw(HudCanvas& canvas, sf::Vector2f pointer) {
    if (!open) {
        return;
    }
    // Comes first because it also wraps and positions the texts drawn below.
    const Placement placed = place(canvas.pixelSize());
    backdrop.setPosition(placed.panel.left, placed.panel.top);
    backdrop.setSize({placed.panel.width, placed.panel.height});
    backdrop.setOutlineThickness(std::max(1.0f, std::round(canvas.pixelsPerUnit())));
    canvas.drawInPixels(backdrop);
    canvas.drawText(title);
    for (const HudText& row : rows) {
        canvas.drawText(row);
    }
    const sf::Vector2f pixel = canvas.toPixels(pointer);
    drawButton(canvas, confirmLabel, placed.confirm, true, placed.confirm.contains(pixel));
    drawButton(canvas, refuseLabel, placed.refuse, false, placed.refuse.contains(pixel));
}

} // namespace trevalon
