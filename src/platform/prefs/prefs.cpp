/*
 * Keeps float settings in a map and decides when they reach disk, leaving the file work to
 * prefs_file. Construction reads the file, falling back to its backup when the file is unreadable
 * or corrupt. setFloat() and deleteAll() change the map and raise dirty_; tick() and flush() act
 * on that flag through save(), which lowers it once the new contents are in place.
 */
#include "platform/prefs/prefs.h"

#include <cmath>
#include <utility>

#include "platform/prefs/prefs_file.h"

namespace hf {

namespace fs = std::filesystem;

Prefs Prefs::inMemory() { return Prefs(); }

Prefs::Prefs(fs::path file, Warn warn) : file_(std::move(file)), warn_(std::move(warn)) {
    try {
        load();
    } catch (...) {
        // A throw can come after the backup was restored and dirty_ raised; left dirty, the
        // emptied map would be written over the file.
        values_.clear();
        dirty_ = false;
        report("PREFS: could not load " + file_.string() + "; starting with defaults");
    }
}

// The source is left with no path and not dirty, so its destructor writes nothing. Its map is
// cleared by hand because a moved-from map is only promised to be valid, not empty.
Prefs::Prefs(Prefs&& other) noexcept
    : file_(std::exchange(other.file_, {})), warn_(std::exchange(other.warn_, nullptr)),
      values_(std::move(other.values_)), dirty_(std::exchange(other.dirty_, false)),
      fileIsGood_(std::exchange(other.fileIsGood_, false)),
      writeWarned_(std::exchange(other.writeWarned_, false)),
      nonFiniteWarned_(std::exchange(other.nonFiniteWarned_, false)),
      lastSaveAttempt_(std::exchange(other.lastSaveAttempt_, std::nullopt)) {
    other.values_.clear();
}

Prefs& Prefs::operator=(Prefs&& other) noexcept {
    if (this == &other) return *this;
    flush(); // what this store held must not be lost by being replaced
    file_ = std::exchange(other.file_, {});
    warn_ = std::exchange(other.warn_, nullptr);
    values_ = std::move(other.values_);
    other.values_.clear();
    dirty_ = std::exchange(other.dirty_, false);
    fileIsGood_ = std::exchange(other.fileIsGood_, false);
    writeWarned_ = std::exchange(other.writeWarned_, false);
    nonFiniteWarned_ = std::exchange(other.nonFiniteWarned_, false);
    lastSaveAttempt_ = std::exchange(other.lastSaveAttempt_, std::nullopt);
    return *this;
}

Prefs::~Prefs() { flush(); }

bool Prefs::hasKey(const std::string& key) const { return values_.find(key) != values_.end(); }

float Prefs::getFloat(const std::string& key, float fallback) const {
    const auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

void Prefs::setFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        if (!nonFiniteWarned_) {
            nonFiniteWarned_ = true;
            report("PREFS: ignoring a non-finite value for \"" + key + "\"");
        }
        return;
    }
    try {
        const auto [entry, inserted] = values_.try_emplace(key, value);
        if (!inserted) {
            // Storing an equal value leaves dirty_ alone, so setting 0.5 over 0.5 every frame
            // causes no writes.
            if (entry->second == value) return;
            entry->second = value;
        }
        dirty_ = true;
    } catch (...) {
        // Out of memory: the setting is simply not kept.
    }
}

void Prefs::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

void Prefs::tick(double nowSeconds) {
    if (!dirty_ || file_.empty() || !std::isfinite(nowSeconds)) return;
    if (lastSaveAttempt_) {
        const double elapsed = nowSeconds - *lastSaveAttempt_;
        // With the last attempt at 10.0, a tick at 10.4 waits and one at 11.0 saves; one at 3.0
        // gives -7 and saves too.
        if (elapsed >= 0.0 && elapsed < 1.0) return;
    }
    // Recorded before the outcome is known, so a failing disk is retried about once a second, not
    // every frame.
    lastSaveAttempt_ = nowSeconds;
    save();
}

void Prefs::flush() {
    if (dirty_ && !file_.empty()) save();
}

void Prefs::load() {
    if (file_.empty()) {
        report("PREFS: no preferences file; settings will not be saved");
        return;
    }
    auto current = prefs_file::read(file_);
    switch (current.status) {
    case prefs_file::ReadStatus::ok:
        values_ = std::move(current.values);
        fileIsGood_ = true;
        return;
    case prefs_file::ReadStatus::missing:
        return;
    // The file stays where it is, and fileIsGood_ stays false so the next save won't copy it over
    // the backup.
    case prefs_file::ReadStatus::unreadable:
        restoreFromBackup("PREFS: cannot read " + file_.string() + " (" + current.error + ")");
        return;
    case prefs_file::ReadStatus::invalid: {
        std::string problem;
        const fs::path aside = prefs_file::moveAside(file_, problem);
        restoreFromBackup("PREFS: " + file_.string() + " is corrupt" +
                          (aside.empty() ? " and could not be moved aside (" + problem + ")"
                                         : ", kept as " + aside.string()));
        return;
    }
    }
}

// Leaves fileIsGood_ false even on success: the values came from the backup, which the next save
// must not replace with the bad file.
void Prefs::restoreFromBackup(std::string message) {
    const fs::path backup = prefs_file::sibling(file_, ".bak");
    auto saved = prefs_file::read(backup);
    if (saved.status == prefs_file::ReadStatus::ok) {
        values_ = std::move(saved.values);
        // Put the restored values back under the real name, or the next start would find nothing.
        dirty_ = true;
        message += "; restored from " + backup.string();
    } else {
        message += "; starting with defaults";
    }
    report(message);
}

void Prefs::save() {
    try {
        const auto result = prefs_file::writeAtomically(file_, values_, fileIsGood_);
        // A save can succeed and still carry a problem, when only the backup step failed, so the
        // two are checked separately.
        if (result.saved) {
            dirty_ = false;
            fileIsGood_ = true;
        }
        if (result.problem.empty()) {
            // A trouble-free save re-arms the warning: three failures in a row warn once, and a
            // failure after a good save warns again.
            writeWarned_ = false;
            return;
        }
        if (writeWarned_) return;
        writeWarned_ = true;
        report(
            "PREFS: " + result.problem +
            (result.saved ? "" : "; settings are kept in memory and will be saved when possible"));
    } catch (...) {
        // Out of memory while saving: try again on a later tick.
    }
}

void Prefs::report(const std::string& message) const noexcept {
    if (!warn_) return;
    try {
        warn_(message);
    } catch (...) {
        // A failing logger must not take the game down with it.
    }
}

} // namespace hf
