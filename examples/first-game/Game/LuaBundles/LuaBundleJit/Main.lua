-- The entry script of the smallest game (docs/lua-guide.md walks through it): the
-- beats, a module, an event, a routine that loads assets of its own bundles and a
-- skill, then a clean stop.
local util = require "game.util"

-- The three beat tables the client looks up once the entry script has run.
UpdateBeat = event("Update")
LateUpdateBeat = event("LateUpdate")
FixedUpdateBeat = event("FixedUpdate")

local frames = 0
UpdateBeat:Add(function() frames = frames + 1 end)

-- An event of the game's own: listeners in the order they were added.
local scored = event("Scored")
scored:Add(function(points) util.say("scored %d points", points) end)

-- Loads one asset of the bundle "data/things" and waits for it inside a routine.
local function load(asset, type)
  local handle = Velmora.AssetManager.LoadObject(Velmora.AssetID.New("data/things", asset), type)
  coroutine.waitfor(handle)
  if handle.Error ~= "" then error(asset .. ": " .. handle.Error) end
  return handle:GetObject()
end

coroutine.start(function()
  coroutine.wait(0.1)  -- seconds of game time
  coroutine.step(2)    -- frames
  util.say("%d frames in", frames)

  local greeting = Engine.TextAsset.Cast(load("greeting", "TextAsset"))
  util.say("text: %s", (greeting.text:gsub("%s+$", "")))
  util.say("material: %s", load("Red", "Material").name)
  util.say("texture: %s", load("Grass", "Texture2D").name)

  local skills = Game.SkillManager.Singleton()
  skills:Register("Jab")  -- bundle "actor/skill/jab.asset", asset "Jab"
  while not skills:CheckRegistered("Jab") do coroutine.step(1) end
  local points = {}
  skills:GetAsset("Jab"):ForeachTriggerPoint(function(p) points[#points + 1] = p.Key end)
  util.say("skill Jab: trigger points %s", table.concat(points, ", "))

  scored:Call(10)
  util.say("stopping")
  Game.GameManager.StopGame()
end)
