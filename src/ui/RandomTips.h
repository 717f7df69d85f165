// The tip line: one tip of a list, chosen by the day of the month, so the tip changes daily.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace Verdane {

class RandomTips : public engine::Component {
public:
    static constexpr size_t kMaxTipChars = 240;

    std::vector<std::string> l_sTips;
    int iCurrentIndex = -1;
    std::string sPrefix = "Tip:";

    /// (day of the month - 1) modulo the number of tips.
    int Seed() const;
    void SetText(int a_iIndex);
    /// The next tip; after the last one, the first again.
    void Next();
    /// Reads {"tips": [...]} from authored JSON; false when unreadable.
    bool LoadContent(const std::string& a_sPath);

protected:
    void Awake() override { Show(); }
    void Start() override { Show(); }

private:
    void Show();
};

} // namespace Verdane
