// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/WorldSaver.hpp"

#include <utility>

namespace trevalon {

// Moves a world's file work onto one worker thread, with callers and worker sharing the pending
// save, the read queue and the flags under a single mutex. Callers change that state and signal
// wake; the worker takes one step at a time and signals done after each, which flush and backUp
// wait for. It lets go of the mutex during its file calls, with busy set meanwhile. A refused save
// returns to pending without freshSave, so it rests until a new save, flush, backUp or the
// destructor sets that flag again.
WorldSaver::WorldSaver(std::unique_ptr<WorldFile> kept) : file(std::move(kept)), worker([this] { run(); }) {}

WorldSaver::~WorldSaver() {
    {
        const std::lock_guard<std::mutex> hold(mutex);
        stopping = true;
        freshSave = hasPending; // one more try for what a full disk refused
    }
    wake.notify_all();
    // The loop still answers queued reads and tries the write once; a refusal leaves freshSave
    // false, so the join cannot hang on a full disk.
    worker.join();
}

void WorldSaver::save(WorldSave later) {
    {
        const std::lock_guard<std::mutex> hold(mutex);
        merge(pending, std::move(later));
        hasPending = true;
        freshSave = true;
    }
    wake.notify_all();
}

void WorldSaver::request(GridPoint at) {
    {
        const std::lock_guard<std::mutex> hold(mutex);
        readQueue.push_back(at);
    }
    wake.notify_all();
}

std::vector<std::pair<GridPoint, std::vector<std::uint8_t>>> WorldSaver::takeReads() {
    const std::lock_guard<std::mutex> hold(mutex);
    return std::exchange(readsDone, {});
}

bool WorldSaver::flush() {
    std::unique_lock<std::mutex> hold(mutex);
    if (hasPending) {
        freshSave = true;
        wake.notify_all();
    }
    // idle ignores hasPending on purpose: a refused save keeps it true, and waiting for it would
    // never end.
    done.wait(hold, [this] { return idle(); });
    return !lastWriteFailed.load();
}

std::optional<std::string> WorldSaver::backUp() {
    std::unique_lock<std::mutex> hold(mutex);
    if (hasPending) {
        freshSave = true;
        wake.notify_all();
    }
    done.wait(hold, [this] { return idle(); });
    if (lastWriteFailed.load()) {
        // Reads error directly, since lastError would lock the mutex already held here.
        return file->path() + ": the last changes could not be saved first (" + error + ")";
    }
    // Idle, and the mutex held: the thread touches the file only after taking it.
    return file->backUp();
}

std::string WorldSaver::lastError() const {
    const std::lock_guard<std::mutex> hold(mutex);
    return error;
}

std::vector<WorldFileNotice> WorldSaver::takeNotices() {
    const std::lock_guard<std::mutex> hold(mutex);
    return std::exchange(notices, {});
}

bool WorldSaver::idle() const {
    return !busy && readQueue.empty() && !freshSave;
}

// Clearing comes before adding, so the later save's own chunks survive its rebuild. Pending {A:1,
// B:2} merged with a rebuild holding {B:3} leaves {B:3} and forgetChunks set.
void WorldSaver::merge(WorldSave& pending, WorldSave later) {
    if (later.forgetChunks) {
        pending.chunks.clear();
        pending.forgetChunks = true;
    }
    for (auto& [at, data] : later.chunks) {
        pending.chunks[at] = std::move(data);
    }
    if (!later.player.empty()) {
        pending.player = std::move(later.player);
    }
}

void WorldSaver::run() {
    std::unique_lock<std::mutex> hold(mutex);
    for (;;) {
        wake.wait(hold, [this] { return stopping || freshSave || !readQueue.empty(); });
        if (!readQueue.empty()) {
            readOne(hold);
        } else if (freshSave) {
            writePending(hold);
        } else {
            return; // stopping, and nothing left to try
        }
        done.notify_all();
    }
}

void WorldSaver::readOne(std::unique_lock<std::mutex>& hold) {
    const GridPoint at = readQueue.front();
    readQueue.pop_front();
    // What waits to be written is newer than the file.
    const auto waiting = pending.chunks.find(at);
    if (waiting != pending.chunks.end()) {
        readsDone.emplace_back(at, waiting->second);
        return;
    }
    // The file still holds chunks that the waiting rebuild will drop, so its record would be out
    // of date.
    if (pending.forgetChunks) {
        readsDone.emplace_back(at, std::vector<std::uint8_t>{});
        return;
    }
    busy = true;
    hold.unlock();
    std::optional<std::vector<std::uint8_t>> data = file->chunk(at);
    hold.lock();
    busy = false;
    // A read that failed comes back empty, as a record that cannot be used.
    readsDone.emplace_back(at, data ? std::move(*data) : std::vector<std::uint8_t>{});
}

void WorldSaver::writePending(std::unique_lock<std::mutex>& hold) {
    WorldSave batch = std::exchange(pending, {});
    // Cleared before unlocking, so a save arriving during the write sets both flags anew and is
    // not lost.
    hasPending = false;
    freshSave = false;
    busy = true;
    hold.unlock();
    const bool written = file->write(batch);
    const std::string why = written ? std::string() : file->lastError();
    std::optional<WorldFileNotice> notice = file->takeNotice();
    hold.lock();
    if (notice) {
        notices.push_back(std::move(*notice));
    }
    busy = false;
    lastWriteFailed = !written;
    if (!written) {
        // Kept for the next try, under what was handed over meanwhile.
        error = why;
        // The refused batch is the older side: {A:1, B:1} with {B:2} handed over meanwhile becomes
        // {A:1, B:2}.
        merge(batch, std::exchange(pending, {}));
        pending = std::move(batch);
        hasPending = true;
    }
}

} // namespace trevalon
