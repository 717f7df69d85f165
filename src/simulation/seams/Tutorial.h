// Seam: the tutorial of the interface module. Remembers the last step asked for.
#pragma once

#include <string>

namespace Verdane::Seams {

class Tutorial {
public:
    static void DisplayStep(const std::string& a_sStepName) {
        sLastStep = a_sStepName;
        ++iRequests;
    }
    static inline std::string sLastStep;
    static inline int iRequests = 0;
};

} // namespace Verdane::Seams
