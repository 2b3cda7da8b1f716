#pragma once
// The callback types of the engine's own events (an animator state's named events, a
// finished asynchronous operation, the cut-scene director's playback events; the
// application's notices are named types of Engine::Application), and how what they
// pass travels: an animator state info as a value copy; an asynchronous operation
// with a share of itself, so a script may keep one past the end of its load.

#include <functional>
#include <memory>
#include <string>

#include "binding/glue/SharedRecordStack.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "platform/lua/Lua.h"

template <>
inline constexpr bool Lua::kIsValueRecord<Engine::AnimatorStateInfo> = true;

namespace Lua {

template <>
struct Stack<std::shared_ptr<Engine::AsyncOperation>> : SharedRecordStack<Engine::AsyncOperation> {};

// By pointer, as the completion event passes it: a share where the operation is shared.
template <>
struct Stack<Engine::AsyncOperation*> {
  using Op = Engine::AsyncOperation;
  static bool Is(lua_State* L, int i) {
    bool ok = false;
    ToObject(L, i, ClassOf<Op>(), &ok);
    return ok;
  }
  static Op* To(lua_State* L, int i) {
    bool ok = false;
    return static_cast<Op*>(ToObject(L, i, ClassOf<Op>(), &ok));
  }
  static Op* Check(lua_State* L, int i) {
    bool ok = false;
    void* p = ToObject(L, i, ClassOf<Op>(), &ok);
    if (!ok) ThrowTypeError(L, i, ClassOf<Op>()->Name());
    return static_cast<Op*>(p);
  }
  static void Push(lua_State* L, Op* v) {
    if (!v) {
      lua_pushnil(L);
    } else if (std::shared_ptr<Op> shared = v->weak_from_this().lock()) {
      SharedRecordStack<Op>::Push(L, shared);
    } else {
      PushObject(L, v, ClassOf<Op>(), nullptr);
    }
  }
};

}  // namespace Lua

namespace Callbacks {
using System_Action_string_Engine_AnimatorStateInfo =
    std::function<void(std::string, Engine::AnimatorStateInfo)>;
using System_Action_Engine_AsyncOperation = std::function<void(Engine::AsyncOperation*)>;
using System_Action_Engine_PlayableDirector = std::function<void(Engine::PlayableDirector*)>;
}  // namespace Callbacks
