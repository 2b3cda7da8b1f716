#pragma once
// The bridge layer's Lua state: one LuaJIT state with the bridge's base library, the
// registrar the binding surface is built with, interned references with delayed
// release, the per-type hook slots for callback values, and script loading through
// the ScriptReader slot (text only). Main thread only.
//
// Every state gets a generation number that is never reused, and every reference
// remembers the state it was made for: once a state closes, its references read as
// none, so a handle made for a closed state never runs on a new one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/lua/ClassInfo.h"
#include "platform/lua/LuaApi.h"

namespace Lua {

class LuaState;
class LuaFunction;
class LuaTable;

namespace detail {
// One record per referenced Lua value while any holder lives (see LuaRef).
struct RefData {
  LuaState* state = nullptr;  // null once the state has closed
  std::uint64_t generation = 0;
  int ref = 0;  // registry reference number, >= 1 while live
  std::uint32_t holders = 0;
  bool queued = false;  // waiting in the delayed-release queue
};
}  // namespace detail

class LuaState {
 public:
  LuaState();
  ~LuaState();
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  // Held by C++ code for as long as it runs Lua code of the state and works on its
  // stack (the state's own calls and the reference calls hold one). While any is
  // held the state is in use: a Close meanwhile (a script destroying its own host)
  // takes effect when the last one goes.
  class Busy {
   public:
    explicit Busy(LuaState* state) : s_(state) {
      if (s_) ++s_->inUse_;
    }
    ~Busy() {
      if (s_ && --s_->inUse_ == 0 && s_->closing_) delete s_;
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    LuaState* s_;
  };
  bool InUse() const { return inUse_ > 0; }
  // Closes the state: at once, or, while it is in use, when the outermost call into
  // it returns. Until then it keeps working for that call and its references stay
  // valid; afterwards they read as none.
  static void Close(std::unique_ptr<LuaState> state);

  lua_State* L() const { return state_; }
  std::uint64_t Generation() const { return generation_; }
  // The bridge state that owns a raw state (or one of its threads); null if none.
  static LuaState* From(lua_State* L);

  // Opens LPeg ("lpeg") and the JSON modules ("cjson", "cjson.safe") into the table
  // of loaded modules, so requiring them reads no file.
  void OpenLibs();
  void OpenCJson();
  // Runs the bridge's start-up script (read through the reader, else the built-in copy).
  void Start();
  bool Started() const { return started_; }
  // Runs a script read through the reader ("Main" or "Main.lua" reads "Main").
  void DoFile(std::string_view fileName);
  // Runs a chunk of source text; `chunkName` names it in errors.
  void DoString(std::string_view source, std::string_view chunkName = "chunk");
  // require(name) from C++.
  void Require(std::string_view moduleName);

  // The global function or table by dotted name ("debug.traceback"); none when it is
  // missing (then "Lua function {0} not exists" / "Lua table {0} not exists" is logged
  // when `logMissing`).
  LuaFunction GetFunction(std::string_view dottedName, bool logMissing = true);
  LuaTable GetTable(std::string_view dottedName, bool logMissing = true);
  // Pushes the value at a dotted global path (nil when any step is missing). The
  // steps run the tables' metamethods; a Lua error among them throws LuaException
  // (nothing pushed), as do GetFunction and GetTable.
  void PushGlobal(std::string_view dottedName);

  // Releases every reference whose last holder went since the last call.
  void Collect();
  // A full collection of the Lua heap, after Collect.
  void FullGC();
  std::size_t PendingReleases() const { return pending_.size(); }
  std::size_t LiveReferences() const { return refs_.size(); }

  // The state's update step: the looper hands it the frame's delta times before the
  // update beat; the start-up script keeps them in "Time". A Lua error (a script's
  // metamethod on "Time") throws LuaException.
  void SetFrameTime(float deltaTime, float unscaledDeltaTime, float fixedDeltaTime);

  // --- Registrar: builds tables on the Lua stack, one open table at a time. ---
  // Opens module `name` inside the current one (creating it); null opens the globals.
  void BeginModule(const char* name);
  void EndModule();
  // Opens the class table of `cls` under the current module, named `name` (or the
  // last component of cls->name); links it to the base's metatable, reserving that
  // one when the base has not registered yet. Returns the metatable's registry ref.
  int BeginClass(const ClassInfo* cls, const ClassInfo* base, const char* name = nullptr);
  void EndClass();
  void BeginStaticLibs(const char* name);
  void EndStaticLibs();
  void BeginEnum(const ClassInfo* cls, const char* name = nullptr);
  void EndEnum();
  // `isStatic`: called or read without an object (a class's static member).
  void RegFunction(const char* name, lua_CFunction fn, bool isStatic = false);
  void RegVar(const char* name, lua_CFunction get, lua_CFunction set, bool isStatic = false);
  // A variable whose getter pushes an event object and whose setter takes "+" and "-".
  void RegEvent(const char* name, lua_CFunction get, lua_CFunction set, bool isStatic = false);
  void RegConstant(const char* name, double value);
  void RegConstant(const char* name, bool value);
  // Preloads: an opener that registers a class the first time its dotted path is
  // required (or read from its module).
  void BeginPreLoad();
  void AddPreLoad(const char* dottedPath, lua_CFunction opener, const ClassInfo* cls);
  void EndPreLoad();
  // Used inside an opener: re-enter a module for one registration, then leave the
  // class table (found by its metatable ref) as the opener's one result.
  void BeginPreModule(const char* name);
  void EndPreModule(int metaRef);
  int MetaRef(const ClassInfo* cls);
  // Registers a preloaded class before the first object of it is pushed, so the object
  // comes with its members even when no script has named the class yet.
  void OpenPreloadOf(const ClassInfo* cls) {
    if (!unopenedPreloads_.empty()) OpenPreloadSlow(cls);
  }

  // --- References ---
  detail::RefData* MakeRef(int index);  // one holder added
  static void DropRef(detail::RefData* d);

  // --- Callback event registry ---
  // Weak registry of callback event objects keyed by callback type and by the function
  // and self references, so one Lua function can serve two callback types.
  std::shared_ptr<void> FindEvent(const ClassInfo* type, std::uint64_t key);
  void AddEvent(const ClassInfo* type, std::uint64_t key, const std::shared_ptr<void>& event);

  // Loads `bytes` as text (precompiled chunks are refused) and leaves the chunk on
  // the stack; throws LuaException with the reason.
  void LoadText(std::string_view bytes, std::string_view name);
  // Calls the function below `nargs` arguments under the traceback handler; throws
  // LuaException (stack restored to before the function) on error.
  void ProtectedCall(int nargs, int nresults);
  int TracebackRef() const { return tracebackRef_; }

 private:
  void PushDispatchTable();
  void OpenBaseLibrary();
  void CheckRegistering(const char* what) const;
  void OpenPreloadSlow(const ClassInfo* cls);

  lua_State* state_ = nullptr;
  std::uint64_t generation_ = 0;
  bool started_ = false;
  int inUse_ = 0;         // Busy guards held
  bool closing_ = false;  // closed while in use: deleted with the last guard
  int tracebackRef_ = 0;
  int refIndexRef_ = 0;  // registry table: referenced value -> its RefData
  int depth_ = 0;        // tables open in the registrar
  int preloadDepth_ = 0;
  std::vector<std::string> modulePath_;
  std::unordered_map<const ClassInfo*, int> metaRefs_;
  std::unordered_map<const ClassInfo*, std::string> unopenedPreloads_;  // class -> dotted path
  std::unordered_set<detail::RefData*> refs_;
  std::vector<detail::RefData*> pending_;
  struct EventKey {
    const ClassInfo* type;
    std::uint64_t key;
    bool operator==(const EventKey& o) const { return type == o.type && key == o.key; }
  };
  struct EventKeyHash {
    std::size_t operator()(const EventKey& k) const {
      return std::hash<std::uint64_t>()(k.key) ^ (std::hash<const void*>()(k.type) << 1);
    }
  };
  std::unordered_map<EventKey, std::weak_ptr<void>, EventKeyHash> events_;
};

}  // namespace Lua
