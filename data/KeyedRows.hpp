// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace trevalon {

// Compile-time helpers over a content table: an array of rows, each with an `id` and a `key`. Row i
// must have id i, so that an id, which saved worlds hold as a raw number, always names the same row;
// the key is what names that row in a file that must outlive renumbering.

// A stable key: one lower-case letter, then lower-case letters, digits and underscores. It never
// holds the '/' or '.' that separate the texture manifest's entries.
constexpr bool keyWellFormed(std::string_view key) {
    if (key.empty() || key.front() < 'a' || key.front() > 'z') {
        return false;
    }
    for (const char c : key) {
        const bool letter = c >= 'a' && c <= 'z';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_') {
            return false;
        }
    }
    return true;
}

// The checks below return the index of the first row that breaks their rule, or N when none does:
// a failed static_assert comparing it with N shows the compiler's value, which is the row to fix.

// First row whose id is not its index (a row missing, misplaced or left out at the end).
template <typename Row, std::size_t N>
constexpr std::size_t firstRowOutOfIdOrder(const std::array<Row, N>& rows) {
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].id != static_cast<int>(i)) {
            return i;
        }
    }
    return N;
}

template <typename Row, std::size_t N>
constexpr std::size_t firstMalformedKey(const std::array<Row, N>& rows) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!keyWellFormed(rows[i].key)) {
            return i;
        }
    }
    return N;
}

// First row whose key an earlier row already has.
template <typename Row, std::size_t N>
constexpr std::size_t firstRepeatedKey(const std::array<Row, N>& rows) {
    for (std::size_t j = 0; j < N; ++j) {
        for (std::size_t i = 0; i < j; ++i) {
            if (rows[i].key == rows[j].key) {
                return j;
            }
        }
    }
    return N;
}

// The id of the row with this key, if there is one.
template <typename Row, std::size_t N>
constexpr std::optional<int> idOfKey(const std::array<Row, N>& rows, std::string_view key) {
    for (const Row& row : rows) {
        if (row.key == key) {
            return row.id;
        }
    }
    return std::nullopt;
}

// The key of row id; empty for an id outside the table.
template <typename Row, std::size_t N>
constexpr std::string_view keyOfId(const std::array<Row, N>& rows, int id) {
    return id >= 0 && static_cast<std::size_t>(id) < N ? rows[static_cast<std::size_t>(id)].key
                                                       : std::string_view();
}

} // namespace trevalon
