// The framework's single way to write log lines: rich-text tags and colours, an in-memory copy of
// everything logged for the on-screen console, and named stopwatches.
#pragma once

#include <map>
#include <string>

#include "core/logging/Stopwatch.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace TarnwickCore {

/// The enumerator's name is written into the markup as the colour.
enum class LogMessageColour { Purple = 0, White = 1, Black = 2, Green = 3, Orange = 4, Blue = 5 };

class DebugTools {
public:
    DebugTools() = delete;

    /// Appends the message and "\n" to sInternalLog, then writes it to the platform log as information.
    static void Log(const std::string& a_sMessage);
    /// Prefixes "<b>[tag]</b> " in oDefaultTagColour.
    static void Log(const std::string& a_sMessage, const std::string& a_sTag);
    static void Log(const std::string& a_sMessage, LogMessageColour a_oColour);
    static void Log(const std::string& a_sMessage, const std::string& a_sTag, LogMessageColour a_oColour);

    /// "<color=" + colour name + ">" + message + "</color>".
    static std::string LogColourToString(const std::string& a_sMessage, LogMessageColour a_oColour);
    static const char* ColourName(LogMessageColour a_oColour);

    /// Every line passed to Log(string), each followed by "\n"; kept for the whole run.
    static const std::string& sInternalLog() { return internalLog_; }
    static void SetInternalLog(std::string a_sLog) { internalLog_ = std::move(a_sLog); }

    /// Starts a named timer unless one of that name is already running.
    static void StartTimer(const std::string& a_sName);
    /// Elapsed seconds of the named timer, which is removed; 0 for a name that is not running.
    static double StopTimer(const std::string& a_sName, bool logResult);
    static bool IsTimerRunning(const std::string& a_sName) { return l_oActiveStopwatches.contains(a_sName); }

    /// A tinted sphere at the position, scaled uniformly, with no collider to get in the way.
    static engine::SceneObject* SpawnDebugMarker(engine::Scene& a_scene, engine::Vector3 a_vPosition,
                                                 engine::Color a_cColour, float a_fScale);

    static inline LogMessageColour oDefaultTagColour = LogMessageColour::Green;

private:
    static inline std::string internalLog_;
    static inline std::map<std::string, Stopwatch> l_oActiveStopwatches;
};

} // namespace TarnwickCore
