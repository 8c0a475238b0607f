// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
