// Generates every authored sound, reports its length and levels and how long generation took,
// and writes the clips as WAV files for listening or for sox.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/SoundBank.h"

namespace {

// Levels are relative to full scale, 32768: a peak of 16384 prints as -6.0 dBFS.
void PrintLevels(const engine::AudioClip& clip) {
    double sum = 0.0;
    int peak = 0;
    for (short s : clip.Samples()) {
        sum += static_cast<double>(s) * s;
        // Widened to int first, because the magnitude of -32768 does not fit in a short.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    // Counts an empty clip as one sample, which avoids dividing by zero.
    double n = static_cast<double>(std::max<std::size_t>(clip.Samples().size(), 1));
    double rms = std::sqrt(sum / n) / 32768.0;
    // The lower limits keep log10 away from zero: silence prints as -90.3 dBFS peak and -180.0
    // dBFS rms.
    std::printf("  %-18s %7.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n", clip.Name().c_str(), clip.Length(),
                20.0 * std::log10(std::max(peak, 1) / 32768.0), 20.0 * std::log10(std::max(rms, 1e-9)));
}

} // namespace

int main(int argc, char** argv) {
    std::string content = std::string(VERDANE_CONTENT_DIR "/audio");
    std::string out;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) content = argv[++i];
        else if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else {
            std::fprintf(stderr, "usage: soundgen [--content DIR] [--out DIR]\n");
            return 2;
        }
    }
    engine::SoundBank bank = engine::SoundBank::GenerateFromFolder(content);
    // Errors do not stop the run. The groups in the bank are still listed and written, and the
    // exit code becomes 1 at the end.
    for (const std::string& e : bank.Errors()) std::fprintf(stderr, "error: %s\n", e.c_str());
    for (const engine::SoundGroup& g : bank.Groups()) {
        std::printf("%s (%s, %s, %zu variations)\n", g.name.c_str(), g.audioType.c_str(), g.selection.c_str(), g.clips.size());
        for (const auto& clip : g.clips) PrintLevels(*clip);
    }
    std::printf("generated in %.3f s\n", bank.GenerationSeconds());
    // Without --out the sounds are only measured and no files are written.
    if (!out.empty()) std::printf("wrote %d files to %s\n", bank.DumpWav(out), out.c_str());
    return bank.Errors().empty() ? 0 : 1;
}
