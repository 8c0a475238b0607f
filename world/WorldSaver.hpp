// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/GridPoint.hpp"
#include "world/WorldFile.hpp"

namespace trevalon {

// Writes and reads a kept world on a thread of its own, which alone uses the file's connection, so
// that no frame waits for the disk. Saves handed over while one is being written are merged into the
// next; a save the disk refuses is kept, merged with the later ones and tried again with them, so the
// file always holds the last save that went through whole.
class WorldSaver {
public:
    explicit WorldSaver(std::unique_ptr<WorldFile> file);
    WorldSaver(const WorldSaver&) = delete;
    WorldSaver& operator=(const WorldSaver&) = delete;
    ~WorldSaver(); // writes what is pending (one more try), then stops the thread

    // Hands a save over; returns at once.
    void save(WorldSave save);
    // Asks for the blob of chunk at; it comes back through takeReads.
    void request(GridPoint at);
    // The chunks read since the last call (an empty blob: never changed, or not readable).
    std::vector<std::pair<GridPoint, std::vector<std::uint8_t>>> takeReads();
    // Waits until every save handed over has been tried and every read asked for is done; returns
    // whether the last write went through.
    bool flush();
    // Writes every save handed over, then copies the file whole to its backup (WorldFile::backUp):
    // why either could not be done, or nothing. Waits for both.
    std::optional<std::string> backUp();
    // Whether the last write failed (its changes are still pending).
    bool failing() const { return lastWriteFailed.load(); }
    // The reason of the last failed write.
    std::string lastError() const;
    // What the writes found had happened to the file, since the last call.
    std::vector<WorldFileNotice> takeNotices();

private:
    void run();
    // One step of the thread, entered and left with the mutex held.
    void readOne(std::unique_lock<std::mutex>& hold);
    void writePending(std::unique_lock<std::mutex>& hold);
    // Merges later into pending: later chunks replace earlier ones, a rebuild drops what came before.
    static void merge(WorldSave& pending, WorldSave later);
    bool idle() const;

    std::unique_ptr<WorldFile> file;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    WorldSave pending; // what the next write carries
    bool hasPending = false;
    bool freshSave = false; // pending holds something not tried yet
    bool busy = false;      // the thread is writing or reading now
    std::deque<GridPoint> readQueue;
    std::vector<std::pair<GridPoint, std::vector<std::uint8_t>>> readsDone;
    bool stopping = false;
    std::atomic<bool> lastWriteFailed{false};
    std::string error;
    std::vector<WorldFileNotice> notices;
    std::thread worker; // last: starts once everything above exists
};

} // namespace trevalon
