#pragma once
// The headless driver's interface commands and the "buttons" section of its state:
//   press PATH        click the button at that object path as a pointer click would (even when
//                     another element covers it; that is logged as a warning)
//   toggle PATH       click the toggle at that path
//   drag PATH DX DY   drag from the object's centre by DX, DY reference canvas units (y up)
//   click X Y         a pointer click at a reference canvas point (y up)
//   pointer down|move|up X Y [ID]
//                     window input at a reference canvas point (y up) from pointer ID (0, the
//                     default, is the mouse; touches have others), taken in the next frame
//   pointer cancel    every pointer let go, as when the window loses focus
//   key escape        the back key, taken in the next frame
//   buttons           (state) path, caption and interactable state of every active button
namespace engine {
class Scene;
}

void RegisterUiCommands(engine::Scene& scene);
