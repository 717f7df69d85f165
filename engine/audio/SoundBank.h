// The game's sounds, generated at start-up from the authored definitions in content/audio:
// one group per file, with its clips (the variations) and how the group is meant to be played.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"

namespace engine {

struct SoundGroup {
    std::string name;
    std::string audioType = "SFX";      // "SFX" or "MUSIC"
    std::string selection = "ONLYFIRST"; // ONLYFIRST, RANDOM, SHUFFLEBAG or SERIES
    float volume = 1.0f;                 // authored source volume of every variation
    int instancesLimit = 100;
    bool loop = false;
    bool spatial = false;
    DistanceRolloff rolloff;
    float panWidth = 0.7f;
    std::vector<AudioClipPtr> clips; // the variations, in authored order
    std::vector<std::string> titles; // music pieces' titles, parallel to clips (empty for effects)
};

class BackgroundMusic;

struct SoundBankOptions {
    // Music pieces made off the main thread (their clips play as nothing until ready) instead of
    // before the bank is handed over; the work is in BackgroundWork().
    bool musicInBackground = false;
    // Where made music is kept for the next run, keyed by its definitions (empty: not kept).
    std::string cacheFolder;
};

class SoundBank {
  public:
    // Every *.json file of the folder, in file-name order. Files that cannot be read are
    // reported in Errors() and skipped.
    static SoundBank GenerateFromFolder(const std::string& folder, const SoundBankOptions& options = {});

    // Adds one group described by JSON (effect layers or a list of music pieces).
    bool AddGroup(const nlohmann::json& json, const std::string& origin, const SoundBankOptions& options = {});
    // The music still being made; whoever keeps the clips should keep this as long (it waits for
    // the piece in hand when it goes).
    const std::vector<std::shared_ptr<BackgroundMusic>>& BackgroundWork() const { return m_background; }

    const std::vector<SoundGroup>& Groups() const { return m_groups; }
    const SoundGroup* Find(const std::string& name) const;
    const std::vector<std::string>& Errors() const { return m_errors; }
    // Wall-clock time spent generating, seconds.
    double GenerationSeconds() const { return m_seconds; }

    // Writes every clip as <folder>/<clip name>.wav; returns how many files were written.
    int DumpWav(const std::string& folder) const;

  private:
    std::vector<SoundGroup> m_groups;
    std::vector<std::shared_ptr<BackgroundMusic>> m_background;
    std::vector<std::string> m_errors;
    double m_seconds = 0.0;
};

} // namespace engine
