// SceneManager.h is included by the scene's wrappers, the UI manager and the client: it
// brings neither the JSON reader nor the field codecs (the dictionary codec and the scene
// table's are made in .cpp files). This unit includes nothing else, so it does not build
// while the header is heavy.
#include "shell/scene/SceneManager.h"
#include "tests/support/IsComplete.h"

static_assert(!TestSupport::kIsComplete<nlohmann::json>,
              "shell/scene/SceneManager.h includes the JSON reader again (nlohmann/json.hpp)");
