// A wrapper of one area sees only that area's classes: the plain callback types and the
// delegate factory bring none of the skill, buff, cut-scene or camera classes, so a
// wrapper that uses them is not rebuilt when those headers change. This unit includes
// nothing else, so it does not build while they are heavy.
#include "binding/callbacks/CommonCallbacks.h"
#include "binding/callbacks/DelegateFactory.h"
#include "tests/support/IsComplete.h"

namespace Game {
class SkillManager;
class SkillAsset;
class BuffManager;
class TimelineHandle;
class ModelCameraBrain;
}  // namespace Game

static_assert(!TestSupport::kIsComplete<Game::SkillManager>,
              "the skill manager leaks into the common callbacks");
static_assert(!TestSupport::kIsComplete<Game::SkillAsset>, "the skill asset leaks into the common callbacks");
static_assert(!TestSupport::kIsComplete<Game::BuffManager>,
              "the buff manager leaks into the common callbacks");
static_assert(!TestSupport::kIsComplete<Game::TimelineHandle>,
              "the cut-scene handle leaks into the common callbacks");
static_assert(!TestSupport::kIsComplete<Game::ModelCameraBrain>,
              "the model camera leaks into the common callbacks");
