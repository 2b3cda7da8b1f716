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
-- after all have run. Listeners sit in parallel arrays (function, self or false,
-- alive) so a run touches no per-listener table.
function event(name)
  return setmetatable({ name = name, fns = {}, objs = {}, alive = {}, count = 0, depth = 0, dirty = false }, Beat)
end

function Beat:Add(fn, obj)
  if obj == nil then obj = false end
  local n = self.count + 1
  self.count = n
  self.fns[n], self.objs[n], self.alive[n] = fn, obj, true
end

function Beat:Remove(fn, obj)
  if obj == nil then obj = false end
  local fns, objs, alive = self.fns, self.objs, self.alive
  for i = 1, self.count do
    if alive[i] and fns[i] == fn and objs[i] == obj then
      alive[i] = false
      self.dirty = true
      if self.depth == 0 then self:Compact() end
      return true
    end
  end
  return false
end

function Beat:Compact()
  local fns, objs, alive, w = self.fns, self.objs, self.alive, 0
  for r = 1, self.count do
    if alive[r] then
      w = w + 1
      fns[w], objs[w], alive[w] = fns[r], objs[r], true
    end
  end
  for r = w + 1, self.count do fns[r], objs[r], alive[r] = nil, nil, nil end
  self.count = w
  self.dirty = false
end

function Beat:Count()
  local n = 0
  for i = 1, self.count do
    if self.alive[i] then n = n + 1 end
  end
  return n
end

-- Where an unprotected run stopped; saved and restored around nested runs.
local cursor = 0

-- Runs listeners i..n unprotected.
local function run(self, i, n, ...)
  local fns, objs, alive = self.fns, self.objs, self.alive
  for k = i, n do
    cursor = k
    if alive[k] then
      local obj = objs[k]
      if obj then fns[k](obj, ...) else fns[k](...) end
    end
  end
end

-- One protected run for the whole list; after a failure the run resumes at the next
-- listener.
function Beat:Call(...)
  local saved = cursor
  local i, n = 1, self.count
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
  if self.dirty and self.depth == 0 then self:Compact() end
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
