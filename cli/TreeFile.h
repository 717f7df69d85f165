// A tree document on disk as the tool reads it: the bytes, checked by the game's own reader, and
// what the document holds in numbers a player can read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "persistence/TreeDocument.h"

namespace VerdaneCli {

/// The process exit codes every command shares.
enum Exit : int {
    kOk = 0,
    kDamaged = 1,    // the input is not a sound tree document (or, for check, the folder needs mending)
    kUsage = 2,
    kUnreadable = 3, // the input cannot be read at all
    kNotWritten = 4, // the output could not be made or written
};

struct TreeFile {
    std::vector<uint8_t> bytes;
    Verdane::TreeDocument document;
};

struct TreeCounts {
    int branches = 0;
    int nodes = 0;
    int leaves = 0;
};

/// Reads and checks a tree document; on failure a_sError says why and a_iExit which exit it is.
std::optional<TreeFile> ReadTreeFile(const std::string& a_sPath, std::string& a_sError, int& a_iExit);
/// Checks bytes as the game checks a tree file before opening it.
std::optional<Verdane::TreeDocument> ReadTreeBytes(const std::vector<uint8_t>& a_bytes, std::string& a_sError);
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& a_sPath);
/// Writes beside the target and renames over it, so a failed write leaves nothing half-written.
/// Refuses a target that is the input file itself (same file, whatever the spelling of its path).
bool WriteOutput(const std::string& a_sPath, const std::vector<uint8_t>& a_bytes, const std::string& a_sInput,
                 std::string& a_sError);

TreeCounts CountTree(const Verdane::TreeDocument& a_doc);
/// Seconds of growth a start at a_dtNow would offer for the document: the time since its save (none
/// for a save dated later), and a young tree's allowance.
double GrowthOnLoad(const Verdane::TreeDocument& a_doc, const engine::DateTime& a_dtNow);
/// "3 days, 4 hours" for a span of seconds.
std::string SpanText(double a_fSeconds);

} // namespace VerdaneCli
