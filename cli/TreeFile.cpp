/*
 * Carries tree documents between disk and the commands. ReadTreeFile loads the bytes, hands them
 * to ReadTreeBytes for parsing and checking, and returns both together, so a caller has the
 * original bytes beside the parsed document. Failures come back as an empty optional or false with
 * a message, and ReadTreeFile also picks the exit code. WriteOutput is the way back to disk, and
 * the remaining functions reduce a document to counts, growth time and readable text.
 */
#include "cli/TreeFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <pugixml.hpp>

#include "persistence/SaveLoadTree.h"
#include "persistence/TreeDocumentReader.h"
#include "simulation/TimeManager.h"

namespace VerdaneCli {

namespace fs = std::filesystem;

std::optional<std::vector<uint8_t>> ReadBytes(const std::string& a_sPath) {
    std::error_code ec;
    // The error_code overload reports trouble as false instead of throwing, so a missing path or a
    // folder ends here as nullopt.
    if (!fs::is_regular_file(a_sPath, ec)) return std::nullopt;
    std::ifstream in(a_sPath, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses stop this from being parsed as a function declaration. An empty file
    // yields an empty vector, not nullopt, and is left for the parser to judge.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<Verdane::TreeDocument> ReadTreeBytes(const std::vector<uint8_t>& a_bytes, std::string& a_sError) {
    pugi::xml_document xml;
    if (!Verdane::TreeDocumentReader::ParseXml(a_bytes, xml, &a_sError)) return std::nullopt;
    Verdane::TreeReadOptions options;
    // A view of a_bytes, not a copy, so the vector must stay alive and unchanged while Read uses
    // it.
    options.source = std::string_view(reinterpret_cast<const char*>(a_bytes.data()), a_bytes.size());
    std::optional<Verdane::TreeDocument> doc = Verdane::TreeDocumentReader::Read(xml, options, &a_sError);
    // A document the reader accepts is still refused when it has no roots, so callers that get a
    // document can count on at least one.
    if (doc && doc->roots.empty()) {
        a_sError = "the tree holds no branch";
        return std::nullopt;
    }
    return doc;
}

std::optional<TreeFile> ReadTreeFile(const std::string& a_sPath, std::string& a_sError, int& a_iExit) {
    std::error_code ec;
    if (!fs::exists(a_sPath, ec)) {
        a_sError = a_sPath + ": no such file";
        a_iExit = kUnreadable;
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes = ReadBytes(a_sPath);
    if (!bytes) {
        a_sError = a_sPath + ": cannot be read (not a regular file, or no permission)";
        a_iExit = kUnreadable;
        return std::nullopt;
    }
    std::string why;
    std::optional<Verdane::TreeDocument> doc = ReadTreeBytes(*bytes, why);
    if (!doc) {
        a_sError = a_sPath + ": not a tree document the game can open (" + why + ")";
        a_iExit = kDamaged;
        return std::nullopt;
    }
    return TreeFile{std::move(*bytes), std::move(*doc)};
}

bool WriteOutput(const std::string& a_sPath, const std::vector<uint8_t>& a_bytes, const std::string& a_sInput,
                 std::string& a_sError) {
    std::error_code ec;
    // equivalent compares the files themselves, so "tree.xml" and "./tree.xml" match. It needs an
    // existing target, hence exists first; an empty a_sInput skips the check.
    if (!a_sInput.empty() && fs::exists(a_sPath, ec) && fs::equivalent(a_sPath, a_sInput, ec)) {
        a_sError = a_sPath + " is the input file; the tool never writes over its input";
        return false;
    }
    if (fs::is_directory(a_sPath, ec)) {
        a_sError = a_sPath + " is a folder";
        return false;
    }
    const fs::path target(a_sPath);
    // Builds a hidden sibling: "out/tree.xml" goes through "out/." and "out/.tree.xml" to
    // "out/.tree.xml.partial". Staying in the target's folder keeps the rename within one file
    // system.
    fs::path temporary = target.parent_path() / ".";
    temporary += target.filename();
    temporary += ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(a_bytes.data()), static_cast<std::streamsize>(a_bytes.size()));
        // Closed before the test because buffered bytes may first reach the disk here, and a full
        // disk would otherwise go unnoticed.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            a_sError = a_sPath + ": cannot be written";
            return false;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        a_sError = a_sPath + ": cannot be written (" + ec.message() + ")";
        return false;
    }
    return true;
}

namespace {

// Walks depth first, adding each branch before its children. A branch adds at most one leaf,
// whatever its node count.
void CountBranch(const Verdane::SavedBranch& a_branch, TreeCounts& a_counts) {
    ++a_counts.branches;
    a_counts.nodes += static_cast<int>(a_branch.nodes.size());
    if (a_branch.leaf) ++a_counts.leaves;
    for (const Verdane::SavedBranch& child : a_branch.children) CountBranch(child, a_counts);
}

} // namespace

TreeCounts CountTree(const Verdane::TreeDocument& a_doc) {
    TreeCounts counts;
    for (const Verdane::SavedBranch& root : a_doc.roots) CountBranch(root, counts);
    return counts;
}

// A document without a save time contributes no elapsed seconds. The young tree's allowance is
// added on top of the elapsed time, not used as a minimum: saved 600 seconds ago, a young tree
// gets 600 plus the allowance.
double GrowthOnLoad(const Verdane::TreeDocument& a_doc, const engine::DateTime& a_dtNow) {
    double seconds = 0.0;
    if (a_doc.dtSaved) seconds = std::max<int64_t>(0, engine::SecondsBetween(*a_doc.dtSaved, a_dtNow));
    if (a_doc.RootNodeCount() < Verdane::SaveLoadTree::kYoungTreeNodes) seconds += Verdane::SaveLoadTree::kYoungTreeAllowanceSeconds;
    return seconds;
}

// From an hour up, AgeText words the span and takes hours, so 7200 goes in as 2.0. Below that,
// minutes are rounded down: 119 seconds reads "1 minute". Under a minute the seconds are shown.
std::string SpanText(double a_fSeconds) {
    if (a_fSeconds >= 3600.0) return Verdane::TimeManager::AgeText(a_fSeconds / 3600.0);
    const long long minutes = std::llround(std::floor(a_fSeconds / 60.0));
    if (minutes >= 1) return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
    const long long seconds = std::llround(a_fSeconds);
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

} // namespace VerdaneCli
