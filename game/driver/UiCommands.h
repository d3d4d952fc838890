#pragma once
// The headless driver's interface commands and the "buttons" section of its state. Commands
// that name a control reach it as a finger would: a tap at its centre, refused when another
// element lies on top there (a window's dim layer, the window over it) or the centre is off the
// screen.
//   press PATH        tap the button at that object path
//   toggle PATH       tap the toggle at that path
//   drag PATH DX DY   drag from the object's centre by DX, DY reference canvas units (y up)
//   click X Y         a pointer click at a reference canvas point (y up)
//   pointer down|move|up X Y [ID]
//                     window input at a reference canvas point (y up) from pointer ID (0, the
//                     default, is the mouse; touches have others), taken in the next frame
//   pointer cancel    every pointer let go, as when the window loses focus
//   key escape        the back key, taken in the next frame
//   buttons           (state) path, caption and interactable state of every active button
#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

void RegisterUiCommands(engine::Scene& scene);

// A tap at the centre of the control on `obj` (a button or a toggle), `what` naming it in the
// answer: "" when the control took the tap, else why it did not (missing, inactive, not
// interactable, covered, off the screen).
std::string TapControl(engine::Scene& scene, engine::GameObject* obj, const std::string& what);
