// The wall clock the game reads for offline growth, streaks and file names; tests set it.
#pragma once

#include "engine/serial/DateFormat.h"

namespace engine {

class IClock {
  public:
    virtual ~IClock() = default;
    // Local date and time, to the second.
    virtual DateTime Now() const = 0;
};

class SystemClock final : public IClock {
  public:
    DateTime Now() const override { return NowLocal(); }
};

// A clock that stands still until moved.
class ManualClock final : public IClock {
  public:
    explicit ManualClock(DateTime now = {2026, 1, 1, 12, 0, 0}) : now_(now) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    void AdvanceSeconds(int64_t s) { now_ = FromUnixSecondsUtc(ToUnixSecondsUtc(now_) + s); }

  private:
    DateTime now_;
};

} // namespace engine
