/*
 * Turns JSON definitions into sound groups whose clips are synthesised on the spot or, for music,
 * optionally handed to a background worker. GenerateFromFolder parses the files in order and
 * passes each to AddGroup, which reads the settings first, because clip names are built from the
 * group name, and then picks the effect or music path. Problems are gathered as error texts, and a
 * group is added only once it has been built without one.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/BackgroundMusic.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/synth/MusicRenderer.h"
#include "engine/audio/synth/SoundRenderer.h"

namespace engine {

namespace {

// A missing or null key leaves the default already in the field; a value of the wrong type throws,
// which AddGroup turns into an error text.
template <typename T> void Read(const nlohmann::json& j, const char* key, T& into) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) into = it->get<T>();
}

std::string ClipName(const std::string& group, std::size_t index) { return group + "_" + std::to_string(index); }

void ReadGroupSettings(const nlohmann::json& j, SoundGroup& g) {
    Read(j, "name", g.name);
    Read(j, "type", g.audioType);
    Read(j, "selection", g.selection);
    Read(j, "volume", g.volume);
    Read(j, "instances_limit", g.instancesLimit);
    Read(j, "loop", g.loop);
    Read(j, "spatial", g.spatial);
    Read(j, "min_distance", g.rolloff.minDistance);
    Read(j, "max_distance", g.rolloff.maxDistance);
    Read(j, "pan_width", g.panWidth);
}

void GenerateEffects(const nlohmann::json& j, SoundGroup& g) {
    synth::SoundDef sound = synth::ParseSoundDef(j);
    // Replaces whatever ReadGroupSettings took from the "loop" key, so for effects the parsed
    // sound decides.
    g.loop = sound.loop;
    for (const synth::VariationDef& v : sound.variations) {
        synth::StereoBuffer buffer = synth::RenderSound(sound, v, AudioClip::kSampleRate);
        g.clips.push_back(AudioClip::FromPlanar(ClipName(g.name, g.clips.size()), buffer.left, buffer.right));
    }
}

// Fills the titles in the order of the pieces; both callers add clips in that same order, which
// keeps the two lists parallel.
std::vector<synth::MusicDef> ReadPieces(const nlohmann::json& j, SoundGroup& g) {
    std::vector<synth::MusicDef> pieces;
    for (const auto& piece : j.at("pieces")) pieces.push_back(synth::ParseMusicDef(piece));
    for (const synth::MusicDef& piece : pieces) g.titles.push_back(piece.title);
    return pieces;
}

void GenerateMusic(const nlohmann::json& j, SoundGroup& g) {
    std::vector<synth::MusicDef> pieces = ReadPieces(j, g);
    // A piece takes about a fifth of a second to compose and render; each is made from its own
    // definition and seed alone, so they are made side by side.
    std::vector<std::future<AudioClipPtr>> rendered;
    // Each task holds a reference into pieces, so that vector must not change while they run. The
    // futures are declared after it and so go first, and a future from std::async waits for its
    // task, which keeps the references valid even when an exception leaves this function early.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        rendered.push_back(std::async(std::launch::async, [&music = pieces[i], name = ClipName(g.name, i)] {
            const synth::StereoBuffer buffer = synth::GenerateMusic(music, AudioClip::kSampleRate);
            return AudioClip::FromPlanar(name, buffer.left, buffer.right);
        }));
    // Collected by index rather than by which finishes first; get also rethrows what a task threw.
    for (std::size_t i = 0; i < pieces.size(); ++i) g.clips.push_back(rendered[i].get());
}

std::shared_ptr<BackgroundMusic> MusicInBackground(const nlohmann::json& j, SoundGroup& g, const SoundBankOptions& options) {
    std::vector<BackgroundMusic::Piece> pieces;
    for (synth::MusicDef& music : ReadPieces(j, g)) {
        pieces.push_back({std::move(music), AudioClip::Pending(ClipName(g.name, pieces.size()))});
        // The group and the worker share one clip object, so music delivered later shows up in the
        // group without any further step.
        g.clips.push_back(pieces.back().clip);
    }
    std::string cache;
    // The key covers the whole group's JSON, not just the pieces, so a changed volume also leads
    // to new files, while different spacing in the source file does not.
    if (!options.cacheFolder.empty())
        cache = options.cacheFolder + "/" + BackgroundMusic::CacheFileName(j.dump(), AudioClip::kSampleRate);
    return std::make_shared<BackgroundMusic>(std::move(pieces), std::move(cache));
}

} // namespace

SoundBank SoundBank::GenerateFromFolder(const std::string& folder, const SoundBankOptions& options) {
    SoundBank bank;
    auto began = std::chrono::steady_clock::now();
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) bank.m_errors.push_back("cannot list " + folder + ": " + ec.message());
    // Directory order is unspecified; sorting fixes the order of the groups and which of two
    // groups with the same name is kept.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path);
        nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded()) {
            bank.m_errors.push_back(path.string() + ": not valid JSON");
            continue;
        }
        bank.AddGroup(json, path.string(), options);
    }
    // With music in the background this counts only the time to start that work, not to finish it.
    bank.m_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return bank;
}

bool SoundBank::AddGroup(const nlohmann::json& json, const std::string& origin, const SoundBankOptions& options) {
    SoundGroup group;
    try {
        ReadGroupSettings(json, group);
        if (group.name.empty()) {
            m_errors.push_back(origin + ": a sound group needs a name");
            return false;
        }
        // Checked before anything is rendered, so a duplicate costs no synthesis and the first
        // definition stays.
        if (Find(group.name)) {
            m_errors.push_back(origin + ": the group " + group.name + " is defined twice");
            return false;
        }
        if (json.contains("pieces") && options.musicInBackground)
            m_background.push_back(MusicInBackground(json, group, options));
        else if (json.contains("pieces"))
            GenerateMusic(json, group);
        else
            GenerateEffects(json, group);
    } catch (const nlohmann::json::exception& e) {
        m_errors.push_back(origin + ": " + e.what());
        return false;
    }
    m_groups.push_back(std::move(group));
    return true;
}

// The pointer leads into the group vector, so a later AddGroup can invalidate it.
const SoundGroup* SoundBank::Find(const std::string& name) const {
    for (const SoundGroup& g : m_groups)
        if (g.name == name) return &g;
    return nullptr;
}

int SoundBank::DumpWav(const std::string& folder) const {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    int written = 0;
    for (const SoundGroup& g : m_groups)
        for (const AudioClipPtr& clip : g.clips)
            if (WriteWav(folder + "/" + clip->Name() + ".wav", *clip)) ++written;
    return written;
}

} // namespace engine
