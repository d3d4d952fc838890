/*
 * Adds the script command that saves a picture of the scene to a file.
 */
#include "game/driver/RenderCommands.h"

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "game/driver/DriverCommands.h"

void RegisterRenderCommands(engine::Scene& scene) {
    // The handler keeps this pointer, so the scene must outlive the command's registration.
    engine::Scene* s = &scene;
    DriverCommands::Add("screenshot", [s](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1 || args[0].empty()) return "usage: screenshot FILE";
        std::string error;
        if (!engine::SaveScreenshot(args[0], &error, s)) return "screenshot " + args[0] + ": " + error;
        return "";
    });
}
