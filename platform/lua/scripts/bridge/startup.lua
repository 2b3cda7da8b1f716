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
-- Listeners sit in two plain arrays (function; self, or false for none) in the order
-- they were added, so a run is a numbered loop over them. A removed listener's self
-- becomes nil and its place stays until the list is compacted, which happens only
-- while no run of the list is going on, once at least half the places are dead: so
-- Add and Remove take constant time (amortised) however long the list is (effects
-- and components come and go every frame), and a run never sees a place move.
--
-- Remove finds its listener through an index over listener ids, which stay fixed
-- while places move: `first[fn]` (no self) and `firstWith[fn][self]` give the id of
-- the oldest live listener of a (function, self) pair, `same[id]` the next id of the
-- same pair, `lastSame` (kept at the oldest, 0 elsewhere) the newest, and `at[id]`
-- the listener's place; `ids[place]` is the listener at a place (0: not indexed).
-- Compaction only moves places and rewrites `at`. A removed listener's id is unused
-- from then on and goes back for reuse.
local NO_FUNCTION = {}  -- the index's key for a nil function

function event(name)
  return setmetatable({
    name = name, n = 0, count = 0, dead = 0, depth = 0,
    fns = {}, objs = {}, ids = {},
    at = {}, same = {}, lastSame = {}, idCount = 0, free = {}, freeCount = 0,
    first = {}, firstWith = {},
  }, Beat)
end

function Beat:Add(fn, obj)
  if obj == nil then obj = false end
  local place = self.n + 1
  self.n = place
  self.count = self.count + 1
  self.fns[place], self.objs[place] = fn, obj
  -- A NaN never equals itself, so Remove could never match it: it is not indexed.
  if fn ~= fn or obj ~= obj then
    self.ids[place] = 0
    return
  end
  local id
  local freeCount = self.freeCount
  if freeCount > 0 then
    id = self.free[freeCount]
    self.freeCount = freeCount - 1
  else
    id = self.idCount + 1
    self.idCount = id
  end
  local lastSame = self.lastSame
  self.ids[place], self.at[id], self.same[id], lastSame[id] = id, place, 0, 0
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
    lastSame[id] = id
  else
    self.same[lastSame[oldest]] = id
    lastSame[oldest] = id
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
    local lastSame = self.lastSame
    lastSame[same] = lastSame[id]
  end
  local place = self.at[id]
  self.fns[place], self.objs[place] = false, nil
  local freeCount = self.freeCount + 1
  self.free[freeCount], self.freeCount = id, freeCount
  self.count = self.count - 1
  local dead = self.dead + 1
  self.dead = dead
  if self.depth == 0 and dead * 2 >= self.n then self:Compact() end
  return true
end

-- Closes the gaps removed listeners left, keeping the order of the rest; only while
-- no run of the list is going on.
function Beat:Compact()
  if self.depth ~= 0 or self.dead == 0 then return end
  local fns, objs, ids, at = self.fns, self.objs, self.ids, self.at
  local n, w = self.n, 0
  for r = 1, n do
    local obj = objs[r]
    if obj ~= nil then
      w = w + 1
      local id = ids[r]
      fns[w], objs[w], ids[w] = fns[r], obj, id
      if id ~= 0 then at[id] = w end
    end
  end
  for r = w + 1, n do
    fns[r], objs[r], ids[r] = nil, nil, nil
  end
  self.n, self.dead = w, 0
end

function Beat:Count()
  return self.count
end

-- Where an unprotected run stopped; saved and restored around nested runs.
local cursor = 0

-- Runs places i..n unprotected, stepping over removed listeners (self nil).
local function run(self, i, n, ...)
  local fns, objs = self.fns, self.objs
  for k = i, n do
    cursor = k
    local obj = objs[k]
    if obj then
      fns[k](obj, ...)
    elseif obj == false then
      fns[k](...)
    end
  end
end

-- One protected run for the whole list, over the listeners it had when it began;
-- after a failure the run resumes at the next listener.
function Beat:Call(...)
  local saved = cursor
  local i, n = 1, self.n
  local first
  self.depth = self.depth + 1
  while i <= n do
    local ok, err = xpcall(run, traceback, self, i, n, ...)
    if ok then break end
    if first == nil then first = err end
    i = cursor + 1
  end
  cursor = saved
  self.depth = self.depth - 1
  if self.depth == 0 and self.dead > 0 and self.dead * 2 >= self.n then self:Compact() end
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
