// Amplitude envelope: raised-cosine attack (no click however short), hold, exponential decay towards
// a sustain level, and a raised-cosine release that always ends at exactly zero.
#pragma once

namespace engine::synth {

struct EnvelopeParams {
    float attack = 0.005f;  // seconds
    float hold = 0.0f;      // seconds at full level after the attack
    float decay = 0.0f;     // time constant of the fall to sustain; 0 = no fall
    float sustain = 0.0f;   // level the decay falls towards
    float length = -1.0f;   // time at which the release starts; < 0 = at the end of the layer
    float release = 0.01f;  // seconds
};

class Envelope {
  public:
    // totalSeconds: how long the layer renders; the release is fitted inside it.
    Envelope(const EnvelopeParams& params, float totalSeconds, int sampleRate);

    // Level at sample index n; 0 at and after the end.
    float At(int n) const;
    int LengthSamples() const { return m_end; }

  private:
    float DecayLevel(float t) const;

    EnvelopeParams m_params;
    int m_sampleRate;
    float m_releaseStart;
    int m_end;
};

} // namespace engine::synth
