#pragma once
// Driver commands of the render layer: "screenshot FILE" renders the current frame with the
// software renderer (540 x 960, as the window starts) and writes it as a PNG.
namespace engine {
class Scene;
}

void RegisterRenderCommands(engine::Scene& scene);
