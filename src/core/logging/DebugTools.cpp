/*
 * Builds rich-text log lines and times named stretches of work. The tagged and coloured overloads
 * only wrap their text and end in the single-argument Log, which feeds both the in-memory copy and
 * the platform log. The log text, the running timers and the tag colour are static, so all callers
 * share them.
 */
#include "core/logging/DebugTools.h"

#include "core/logging/TimeSpanText.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace TarnwickCore {

void DebugTools::Log(const std::string& a_sMessage) {
    // The copy grows before the platform log is told, so a subscriber that reads sInternalLog
    // already finds this line there.
    internalLog_ += a_sMessage;
    internalLog_ += '\n';
    engine::PlatformLog::Get().Info(a_sMessage);
}

void DebugTools::Log(const std::string& a_sMessage, const std::string& a_sTag) {
    Log(LogColourToString("<b>[" + a_sTag + "]</b> ", oDefaultTagColour) + a_sMessage);
}

void DebugTools::Log(const std::string& a_sMessage, LogMessageColour a_oColour) {
    Log(LogColourToString(a_sMessage, a_oColour));
}

void DebugTools::Log(const std::string& a_sMessage, const std::string& a_sTag, LogMessageColour a_oColour) {
    // The message is coloured before the tag is added, so the two colour spans sit side by side
    // instead of nesting.
    Log(LogColourToString(a_sMessage, a_oColour), a_sTag);
}

std::string DebugTools::LogColourToString(const std::string& a_sMessage, LogMessageColour a_oColour) {
    return std::string("<color=") + ColourName(a_oColour) + ">" + a_sMessage + "</color>";
}

const char* DebugTools::ColourName(LogMessageColour a_oColour) {
    switch (a_oColour) {
    case LogMessageColour::Purple:
        return "Purple";
    case LogMessageColour::White:
        return "White";
    case LogMessageColour::Black:
        return "Black";
    case LogMessageColour::Green:
        return "Green";
    case LogMessageColour::Orange:
        return "Orange";
    case LogMessageColour::Blue:
        return "Blue";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "White";
}

void DebugTools::StartTimer(const std::string& a_sName) {
    // A repeated start leaves the running timer alone, so its elapsed time still counts from the
    // first call.
    if (l_oActiveStopwatches.contains(a_sName)) return;
    l_oActiveStopwatches[a_sName].Start();
}

double DebugTools::StopTimer(const std::string& a_sName, bool logResult) {
    auto it = l_oActiveStopwatches.find(a_sName);
    if (it == l_oActiveStopwatches.end()) return 0.0;
    // Copied out because the erase below destroys the map's own stopwatch.
    Stopwatch timer = it->second;
    // Removed before logging so a log subscriber that restarts the timer gets a fresh one.
    l_oActiveStopwatches.erase(it);
    // Stopping before the log call keeps the cost of logging out of the result, and makes the
    // logged and returned times agree.
    timer.Stop();
    if (logResult)
        Log("Result for " + a_sName + ": " + TimeSpanText(timer.Elapsed()), "Debug Timer",
            LogMessageColour::White);
    return timer.ElapsedSeconds();
}

engine::SceneObject* DebugTools::SpawnDebugMarker(engine::Scene& a_scene, engine::Vector3 a_vPosition,
                                                 engine::Color a_cColour, float a_fScale) {
    const std::shared_ptr<engine::Mesh> sphere = engine::MeshBuilder::Sphere(0.5f, 8, 12);
    engine::SceneObject* marker = a_scene.CreateObject("DebugMarker");
    marker->transform()->SetPosition(a_vPosition);
    marker->transform()->SetLocalScale({a_fScale, a_fScale, a_fScale});
    marker->AddComponent<engine::MeshFilter>(sphere);
    // Each marker gets its own material, so tinting one leaves the others unchanged.
    auto material = std::make_shared<engine::Material>();
    material->SetColor("_Color", a_cColour);
    marker->AddComponent<engine::MeshRenderer>()->SetMaterial(material);
    return marker;
}

} // namespace TarnwickCore
