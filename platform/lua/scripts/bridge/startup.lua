-- The bridge's start-up script: runs once when the host starts the state, before the
-- entry script. It fixes what the per-frame looper relies on:
--   * the looper fetches the global tables UpdateBeat, LateUpdateBeat and
--     FixedUpdateBeat once, after the entry script has run, and each frame calls
--     beat:Call() (UpdateBeat after every update, LateUpdateBeat after all updates,
--     FixedUpdateBeat each physics step);
--   * before the update beat the host stores the frame's times in the table Time.
-- The entry script makes the three tables with event("Update") and friends, or any
-- table with a Call field.

Time = Time or {}
Time.deltaTime = Time.deltaTime or 0
Time.unscaledDeltaTime = Time.unscaledDeltaTime or 0
Time.fixedDeltaTime = Time.fixedDeltaTime or 0.02
Time.frameCount = Time.frameCount or 0

local traceback = debug.traceback
local xpcall, error, setmetatable = xpcall, error, setmetatable

local Beat = {}
Beat.__index = Beat

-- A list of listeners called in the order they were added. A listener removed while
-- the list runs is not called again; one added while it runs is called from the next
-- run. One failing listener does not stop the others: the first error is raised
-- after all have run.
--
-- Add and Remove take constant time however long the list is (effects and components
-- come and go every frame). Each listener has a slot in parallel arrays (function,
-- self or false, serial, next and previous slot), so a run touches no per-listener
-- table; the slots are chained in the order they were added. A removed listener's
-- serial is 0. `first`
-- (no self) and `firstWith[fn]` (with a self) give the oldest slot of a (function,
-- self) pair, `same` the next slot of the same pair, `lastSame` (kept at the oldest)
-- the newest.
--
-- A run walks the chain up to the serial the list had reached when it began. A slot
-- removed while a run may stand on it keeps its next link and is reused only once
-- no run of the list is left; until then it waits in `retired`.
local NO_FUNCTION = {}  -- the index's key for a nil function

function event(name)
  return setmetatable({
    name = name, count = 0, depth = 0, serial = 0, head = 0, tail = 0, slots = 0,
    fns = {}, objs = {}, serials = {}, nexts = {}, prevs = {}, same = {}, lastSame = {},
    first = {}, firstWith = {}, free = {}, freeCount = 0, retired = {}, retiredCount = 0,
  }, Beat)
end

function Beat:Add(fn, obj)
  if obj == nil then obj = false end
  local id
  local freeCount = self.freeCount
  if freeCount > 0 then
    id = self.free[freeCount]
    self.free[freeCount] = false
    self.freeCount = freeCount - 1
  else
    id = self.slots + 1
    self.slots = id
  end
  local serial = self.serial + 1
  self.serial = serial
  local tail = self.tail
  self.fns[id], self.objs[id], self.serials[id] = fn, obj, serial
  self.nexts[id], self.prevs[id], self.same[id] = 0, tail, 0
  if tail ~= 0 then self.nexts[tail] = id else self.head = id end
  self.tail = id
  self.count = self.count + 1
  -- A NaN never equals itself, so Remove could never match it: it is not indexed.
  if fn ~= fn or obj ~= obj then return end
  local key = fn
  if key == nil then key = NO_FUNCTION end
  local map = self.first
  if obj then
    map = self.firstWith[key]
    if map == nil then
      map = {}
      self.firstWith[key] = map
    end
    key = obj
  end
  local oldest = map[key]
  if oldest == nil then
    map[key] = id
    self.lastSame[id] = id
  else
    self.same[self.lastSame[oldest]] = id
    self.lastSame[oldest] = id
  end
end

function Beat:Remove(fn, obj)
  if obj == nil then obj = false end
  local key = fn
  if key == nil then key = NO_FUNCTION end
  local map, withKey = self.first, key
  if obj then
    map = self.firstWith[key]
    if map == nil then return false end
    key = obj
  end
  local id = map[key]
  if id == nil then return false end
  local same = self.same[id]
  if same == 0 then
    map[key] = nil
    if obj and next(map) == nil then self.firstWith[withKey] = nil end
  else
    map[key] = same
    self.lastSame[same] = self.lastSame[id]
  end
  local nexts, prevs = self.nexts, self.prevs
  local prev, nxt = prevs[id], nexts[id]
  if prev ~= 0 then nexts[prev] = nxt else self.head = nxt end
  if nxt ~= 0 then prevs[nxt] = prev else self.tail = prev end
  self.fns[id], self.objs[id], self.serials[id] = false, false, 0
  self.count = self.count - 1
  if self.depth == 0 then
    local n = self.freeCount + 1
    self.free[n], self.freeCount = id, n
  else
    local n = self.retiredCount + 1
    self.retired[n], self.retiredCount = id, n
  end
  return true
end

-- Hands the slots of listeners removed during runs back for reuse; only while no run
-- of the list is going on.
function Beat:Compact()
  if self.depth ~= 0 then return end
  local retired, free, n = self.retired, self.free, self.freeCount
  for i = 1, self.retiredCount do
    n = n + 1
    free[n], retired[i] = retired[i], false
  end
  self.freeCount, self.retiredCount = n, 0
end

function Beat:Count()
  return self.count
end

-- Where an unprotected run stopped; saved and restored around nested runs.
local cursor = 0

-- Runs the chain from slot k unprotected, up to the listener added as serial `last`.
-- Removed slots on the way (serial 0) are stepped over; past `last` every live
-- listener is newer, so the run stops at the first one.
local function run(self, k, last, ...)
  local fns, objs, serials, nexts = self.fns, self.objs, self.serials, self.nexts
  while k ~= 0 do
    local serial = serials[k]
    if serial > last then return end
    cursor = k
    if serial ~= 0 then
      local obj = objs[k]
      if obj then fns[k](obj, ...) else fns[k](...) end
    end
    k = nexts[k]
  end
end

-- One protected run for the whole list; after a failure the run resumes at the next
-- listener.
function Beat:Call(...)
  local saved = cursor
  local k, last = self.head, self.serial
  local first
  self.depth = self.depth + 1
  while k ~= 0 do
    local ok, err = xpcall(run, traceback, self, k, last, ...)
    if ok then break end
    if first == nil then first = err end
    k = self.nexts[cursor]
  end
  cursor = saved
  self.depth = self.depth - 1
  if self.retiredCount > 0 and self.depth == 0 then self:Compact() end
  if first ~= nil then error(first, 0) end
end

-- Lua routines that wait on the host's step-wise tasks (the host registers the
-- runner; before that, waiting raises an error).
local create, resume, yield, running, status = coroutine.create, coroutine.resume, coroutine.yield,
  coroutine.running, coroutine.status

function coroutine.start(f, ...)
  local co = create(f)
  local ok, err = resume(co, ...)
  if not ok then error(traceback(co, err), 0) end
  return co
end

function coroutine.wait(seconds)
  local co = running()
  __bridge_wait(co, seconds or 0)
  return yield()
end

function coroutine.step(frames)
  local co = running()
  __bridge_step(co, frames or 1)
  return yield()
end

-- Waits until handle:IsDone() is true (checked once per frame).
function coroutine.waitfor(handle)
  local co = running()
  __bridge_waitfor(co, handle)
  return yield()
end

function coroutine.stop(co)
  if co ~= nil and status(co) ~= "dead" then __bridge_stop(co) end
end
