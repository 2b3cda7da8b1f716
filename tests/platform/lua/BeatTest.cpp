// The beat lists the start-up script makes with event(name): the order listeners run
// in, Remove and Add while a beat runs (a listener removing itself included), nested
// runs, failing listeners and duplicates. Each script asserts in Lua; a failed
// assertion comes out as the test's error with the log it compared.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "platform/lua/Lua.h"

namespace {

// Each test gets its own world and its own Lua state. The helpers out, mark, log and expect are
// Lua globals, because each script runs as a separate chunk and could not see another chunk's
// locals.
class BeatTest : public ::testing::Test {
 protected:
  // The order matters: the reader is filled and put in the slot before Start, since the start-up
  // script that defines event() is loaded through that slot.
  void SetUp() override {
    Engine::World::Reset();
    reader.AddBridgeScripts();
    Lua::ScriptReader::SetInstance(&reader);
    state = std::make_unique<Lua::LuaState>();
    state->OpenLibs();
    // The helpers below need the started state. mark builds a new function on each call, so two
    // marks with one tag are still different listeners. log turns a raised error into a last entry
    // 'error', so a list without that entry also proves that the run did not fail.
    state->Start();
    // log(b) runs b once and returns what the listeners wrote, comma-separated.
    state->DoString(R"(
      out = {}
      function mark(tag) return function() out[#out + 1] = tag end end
      function log(b, ...)
        out = {}
        local ok, err = pcall(b.Call, b, ...)
        if not ok then out[#out + 1] = 'error' end
        return table.concat(out, ',')
      end
      function expect(got, want) assert(got == want, 'got ' .. got .. ', want ' .. want) end
    )");
  }
  // The state is closed while the reader is still in the slot. The slot is then emptied because it
  // holds a plain pointer to a member of this fixture, which is destroyed soon after.
  void TearDown() override {
    state.reset();
    Lua::ScriptReader::SetInstance(nullptr);
  }
  // Turns the exception of a failed Lua assert into a recorded test failure carrying the Lua
  // message. It does not throw on, so a test may call it more than once.
  void Run(const char* script) {
    try {
      state->DoString(script);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
  // Declared before the state, so it is destroyed after it: members go in reverse order.
  Lua::MemoryReader reader;
  std::unique_ptr<Lua::LuaState> state;
};

// If the gap were closed during the run, 'c' would slide into the place of 'once' and be skipped.
// The second Remove inside the listener must already answer false, though the run is not over.
// Added back, 'once' goes to the end, runs there one time and leaves again.
TEST_F(BeatTest, AListenerRemovingItselfRunsOnceAndTheOthersKeepTheirOrder) {
  Run(R"(
    local b = event('B')
    local once
    once = function() out[#out + 1] = 'once'; assert(b:Remove(once)); assert(not b:Remove(once)) end
    b:Add(mark('a')); b:Add(once); b:Add(mark('c'))
    expect(log(b), 'a,once,c')
    assert(b:Count() == 2)
    expect(log(b), 'a,c')
    b:Add(once)
    expect(log(b), 'a,c,once')
    expect(log(b), 'a,c')
  )");
}

// A run covers only the listeners present when it began. Without that limit, 'again' would append
// itself ahead of the run each time and never finish. The count stays 3 because each run takes one
// entry out and puts one in.
TEST_F(BeatTest, AListenerThatRemovesAndAddsItselfBackMovesToTheEndFromTheNextRun) {
  Run(R"(
    local b = event('B')
    local again
    again = function() out[#out + 1] = 'again'; b:Remove(again); b:Add(again) end
    b:Add(again); b:Add(mark('b')); b:Add(mark('c'))
    expect(log(b), 'again,b,c')
    expect(log(b), 'b,c,again')
    assert(b:Count() == 3)
  )");
}

// Takes out the first, the last and a middle entry of 1 to 8, which leaves 2,3,5,6,7, and the
// re-added 4 goes last. The table fs keeps the functions because Remove finds a listener by
// identity. Running the emptied list must give an empty text and no error, and later adds start a
// fresh order.
TEST_F(BeatTest, RemovalsAndAddsKeepTheOrderOfTheRest) {
  Run(R"(
    local b = event('B')
    local fs = {}
    for i = 1, 8 do fs[i] = mark(tostring(i)); b:Add(fs[i]) end
    assert(b:Remove(fs[1])); assert(b:Remove(fs[8])); assert(b:Remove(fs[4]))
    b:Add(fs[4])
    expect(log(b), '2,3,5,6,7,4')
    -- Every listener out and back in, in a new order.
    for i = 2, 7 do assert(b:Remove(fs[i])) end
    assert(b:Count() == 0)
    expect(log(b), '')
    for _, i in ipairs({ 5, 1, 3 }) do b:Add(fs[i]) end
    expect(log(b), '5,1,3')
  )");
}

// clearAll stands second and removes c and d, which the run has not reached yet. On the second run
// Remove(c) answers false, so the branch is skipped and 'added' is not added twice. That leaves a,
// clearAll and added: a count of 3.
TEST_F(BeatTest, RemovingLaterListenersOrAllOfThemDuringARun) {
  Run(R"(
    local b = event('B')
    local c, d = mark('c'), mark('d')
    local added = mark('added')
    local function clearAll()
      out[#out + 1] = 'clear'
      if b:Remove(c) then assert(b:Remove(d)); b:Add(added) end
    end
    b:Add(mark('a')); b:Add(clearAll); b:Add(c); b:Add(d)
    expect(log(b), 'a,clear')            -- removed ones are not called, the added one waits
    expect(log(b), 'a,clear,added')
    assert(b:Count() == 3)
  )");
}

// A listener is matched by function and self together. From x,y,x the first Remove(m, x) takes the
// older x and leaves y,x; taking the newer one would leave x,y.
TEST_F(BeatTest, DuplicatesAndSelvesAreRemovedOneAtATimeOldestFirst) {
  Run(R"(
    local b = event('B')
    local function m(self) out[#out + 1] = self.tag end
    local x, y = { tag = 'x' }, { tag = 'y' }
    b:Add(m, x); b:Add(m, y); b:Add(m, x); b:Add(mark('plain'))
    expect(log(b), 'x,y,x,plain')
    assert(not b:Remove(m))              -- without a self it matches none of them
    assert(b:Remove(m, x))
    expect(log(b), 'y,x,plain')
    assert(b:Remove(m, x)); assert(not b:Remove(m, x))
    assert(b:Remove(m, y))
    expect(log(b), 'plain')
    b:Add(m, false)                      -- false is the same as no self
    assert(b:Remove(m))
    assert(b:Count() == 1)
  )");
}

// Removals close their gaps in batches; after each batch the oldest-first order of
// duplicates, and of the rest, still holds.
TEST_F(BeatTest, DuplicatesKeepTheirOrderAcrossCompactions) {
  // The 30 entries repeat x,y,p. With the nine oldest x and p gone, nine y stand before the last
  // x,y,p, which shows that removal starts at the old end. Adding x later gives x,y,p,x, and the
  // final 'p,x' tells the two x apart: had the newer one gone, the log would read 'x,p'.
  Run(R"(
    local b = event('B')
    local function m(self) out[#out + 1] = self.tag end
    local x, y, p = { tag = 'x' }, { tag = 'y' }, mark('p')
    for i = 1, 10 do b:Add(m, x); b:Add(m, y); b:Add(p) end
    for i = 1, 9 do assert(b:Remove(m, x)) end
    for i = 1, 9 do assert(b:Remove(p)) end
    expect(log(b), 'y,y,y,y,y,y,y,y,y,x,y,p')
    for i = 1, 9 do assert(b:Remove(m, y)) end
    expect(log(b), 'x,y,p')
    b:Add(m, x)
    assert(b:Remove(m, x))                -- the older x goes
    assert(b:Remove(m, y)); assert(not b:Remove(m, y))
    expect(log(b), 'p,x')
    assert(b:Count() == 2)
  )");
}

// depth limits the nesting to one inner run. The inner run removes boom while the outer one is
// halfway through the same list, so that removal must not shift what the outer run has still to
// call. The outer run then meets no failure of its own, hence no 'error' at the end of the log.
TEST_F(BeatTest, NestedRunsAndFailingListeners) {
  Run(R"(
    local b = event('B')
    local depth = 0
    local boom, nested
    boom = function() out[#out + 1] = 'boom'; b:Remove(boom); error('boom') end
    nested = function()
      out[#out + 1] = 'nested'
      if depth == 0 then
        depth = 1
        if not pcall(b.Call, b) then out[#out + 1] = 'inner failed' end
        depth = 0
      end
    end
    b:Add(mark('a')); b:Add(nested); b:Add(boom); b:Add(mark('d'))
    -- The inner run calls boom (which leaves), so the outer run does not; both go on
    -- past the failure.
    expect(log(b), 'a,nested,a,nested,boom,d,inner failed,d')
    expect(log(b), 'a,nested,a,nested,d,d')
  )");
}

// The run keeps the first error, calls the rest and raises at the end; the second error is
// dropped. A self goes in front of the arguments, so the last listener gets its table and 7 and
// writes 's7'. The message is searched, not compared whole, because error() puts the script
// position before it.
TEST_F(BeatTest, AFailureIsRaisedAfterEveryListenerRanAndArgumentsReachAll) {
  Run(R"(
    local b = event('B')
    local seen = {}
    b:Add(function(v) seen[#seen + 1] = v end)
    b:Add(function() error('first') end)
    b:Add(function() error('second') end)
    b:Add(function(self, v) seen[#seen + 1] = self.k .. v end, { k = 's' })
    local ok, err = pcall(b.Call, b, 7)
    assert(not ok and err:find('first') and not err:find('second'), err)
    assert(table.concat(seen, ',') == '7,s7', table.concat(seen, ','))
  )");
}

// Thousands of random adds, removals, runs (whose listeners add, remove, fail and run
// the list again) against a plain array list that walks the list on removal and
// compacts it after a run.
TEST_F(BeatTest, RandomChurnMatchesThePlainArrayList) {
  // Ref is the model: a removal marks the entry dead, and the list is compacted only when no run
  // is active. The product s * 16807 stays below 2^53, so doubles hold it exactly. Of a listener's
  // 12 draws, 1 and 2 remove, 3 adds, 4 starts an inner run unless one is active, 5 raises, and
  // the others only log. The first self is false, which 'or nil' turns into a call without a self.
  Run(R"(
    local Ref = {}
    Ref.__index = Ref
    local function refEvent() return setmetatable({ e = {}, depth = 0 }, Ref) end
    function Ref:Add(fn, obj) self.e[#self.e + 1] = { fn = fn, obj = obj or false, alive = true } end
    function Ref:Compact()
      local kept = {}
      for _, x in ipairs(self.e) do if x.alive then kept[#kept + 1] = x end end
      self.e = kept
    end
    function Ref:Remove(fn, obj)
      obj = obj or false
      for _, x in ipairs(self.e) do
        if x.alive and x.fn == fn and x.obj == obj then
          x.alive = false
          if self.depth == 0 then self:Compact() end
          return true
        end
      end
      return false
    end
    function Ref:Count()
      local n = 0
      for _, x in ipairs(self.e) do if x.alive then n = n + 1 end end
      return n
    end
    function Ref:Call(...)
      local first
      self.depth = self.depth + 1
      local n = #self.e
      for i = 1, n do
        local x = self.e[i]
        if x.alive then
          local ok, err
          if x.obj then ok, err = pcall(x.fn, x.obj, ...) else ok, err = pcall(x.fn, ...) end
          if not ok and first == nil then first = err end
        end
      end
      self.depth = self.depth - 1
      if self.depth == 0 then self:Compact() end
      if first ~= nil then error(first, 0) end
    end

    -- Park-Miller: exact in doubles, the same stream on every machine.
    local function stream(seed)
      local s = seed
      return function(n) s = s * 16807 % 2147483647; return s % n + 1 end
    end
    local selves = { false, { tag = 'x' }, { tag = 'y' } }
    local fns = {}
    local list, rnd, nesting
    for i = 1, 6 do
      fns[i] = function(a)
        out[#out + 1] = i .. (type(a) == 'table' and a.tag or '')
        local r = rnd(12)
        if r <= 2 then
          out[#out + 1] = tostring(list:Remove(fns[rnd(6)], selves[rnd(3)] or nil))
        elseif r == 3 then
          list:Add(fns[rnd(6)], selves[rnd(3)] or nil)
        elseif r == 4 and not nesting then
          nesting = true
          out[#out + 1] = pcall(list.Call, list) and 'inner' or 'inner failed'
          nesting = false
        elseif r == 5 then
          error('listener ' .. i)
        end
      end
    end
    local beat, ref = event('B'), refEvent()
    local op = stream(7)
    local function both(f)
      list, out = beat, {}
      local a = f(beat) .. ';' .. table.concat(out, ',')
      list, out = ref, {}
      local b = f(ref) .. ';' .. table.concat(out, ',')
      return a, b
    end
    for step = 1, 4000 do
      local what, fn, obj = op(5), fns[op(6)], selves[op(3)] or nil
      local seed = op(1000000)
      local a, b = both(function(l)
        if what == 1 then
          l:Add(fn, obj)
        elseif what <= 3 then
          return tostring(l:Remove(fn, obj))
        else
          rnd = stream(seed)
          local ok = pcall(l.Call, l)
          return ok and 'ran' or 'failed'
        end
        return ''
      end)
      assert(a == b, 'step ' .. step .. ': ' .. a .. ' vs ' .. b)
      assert(beat:Count() == ref:Count(), 'step ' .. step .. ': count')
    end
    assert(ref:Count() > 0)
  )");
}

}  // namespace
