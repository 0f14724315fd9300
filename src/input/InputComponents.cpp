/*
 * Binds each input and camera component type to the name under which the registry knows it.
 */
#include "input/InputComponents.h"

#include "engine/ComponentRegistry.h"
#include "input/CameraController.h"
#include "input/CameraController_v2.h"
#include "input/InputManager.h"
#include "input/LinePointMarker.h"
#include "input/LineSmoother.h"
#include "input/SimpleTutorial.h"
#include "input/TargetArrow.h"
#include "input/TargetPath.h"

// The strings are lookup keys apart from the C++ names: renaming a class must leave its string
// alone, or templates using the old name no longer match.
void RegisterInputComponents(engine::ComponentRegistry& registry) {
  registry.Register<InputManager>("InputManager");
  registry.Register<TargetArrow>("TargetArrow");
  registry.Register<TargetPath>("TargetPath");
  registry.Register<LineSmoother>("LineSmoother");
  registry.Register<LinePointMarker>("LinePointMarker");
  registry.Register<CameraController_v2>("CameraController_v2");
  registry.Register<CameraController>("CameraController");
  registry.Register<SimpleTutorial>("SimpleTutorial");
}
