// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "view/Resources.hpp"

namespace trevalon {

// The game's own store, loaded once from "resources/" for the whole test run (its load report is
// swallowed), with the GL driver kept loaded until the process ends. Missing pictures fall back to the
// generated texture, so tests must not depend on the art.
const Resources& gameResources();

} // namespace trevalon
