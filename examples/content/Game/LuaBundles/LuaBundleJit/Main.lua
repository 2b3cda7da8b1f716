-- The example game's entry script. It walks through the system's main paths, then
-- stops the game: per-frame beats, a timer, JSON and LPeg, an asset loaded by id, a
-- newer bundle from the content server, a message round trip with the game server, the
-- channel SDK, scene switching, a cut-scene, a skill played on an actor, a quality tier,
-- and the world and effect components of a level of their own.
local cjson = require "cjson"
local lpeg = require "lpeg"

local function log(fmt, ...)
  print(string.format("[example] " .. fmt, ...))
end

UpdateBeat = event("Update")
LateUpdateBeat = event("LateUpdate")
FixedUpdateBeat = event("FixedUpdate")

local frames, lateFrames, fixedSteps = 0, 0, 0
UpdateBeat:Add(function() frames = frames + 1 end)
LateUpdateBeat:Add(function() lateFrames = lateFrames + 1 end)
FixedUpdateBeat:Add(function() fixedSteps = fixedSteps + 1 end)

log("entry script ran")

local failures = 0
local function check(name, ok, detail)
  if detail == "" then detail = nil end
  if ok then
    log("%s: ok%s", name, detail and (" (" .. detail .. ")") or "")
  else
    failures = failures + 1
    log("%s: FAILED%s", name, detail and (" (" .. detail .. ")") or "")
  end
end

-- Waits, one frame at a time, until done() or the time runs out.
local function waitUntil(done, seconds)
  local waited = 0
  while not done() and waited < seconds do
    coroutine.step(1)
    waited = waited + Time.unscaledDeltaTime
  end
  return done()
end

local function parsePrices(text)
  -- "name=price" pairs separated by commas, as LPeg sees them
  local name = lpeg.C((1 - lpeg.S("=,")) ^ 1)
  local number = lpeg.C(lpeg.R("09") ^ 1) / tonumber
  local pair = lpeg.Cg(name * "=" * number)
  local list = lpeg.Cf(lpeg.Ct("") * pair * ("," * pair) ^ 0, rawset)
  return lpeg.match(list, text)
end

-- Runs one part of the walk; an error there is reported and the walk goes on.
local function part(name, fn)
  local ok, err = pcall(fn)
  if not ok then check(name, false, tostring(err)) end
end

coroutine.start(function()
  coroutine.wait(0.2)
  check("timer", true, string.format("fired after 0.2 s, %d frames in", frames))

  part("asset loaded by id", function()
  -- An asset by id: the item table, read with cjson; a few prices through LPeg.
  local id = Velmora.AssetID.New("data/items", "items")
  local handle = Velmora.AssetManager.LoadObject(id, "TextAsset")
  waitUntil(function() return not handle.keepWaiting end, 5)
  local asset = handle:GetObject()
  if asset ~= nil then asset = Engine.TextAsset.Cast(asset) end
  check("asset loaded by id", asset ~= nil, tostring(id))
  if asset ~= nil then
    local items = cjson.decode(asset.text)
    check("json", #items.items == 3 and items.realm == "example-realm", items.items[1].name)
    local parts = {}
    for _, it in ipairs(items.items) do parts[#parts + 1] = it.name .. "=" .. it.price end
    local prices = parsePrices(table.concat(parts, ","))
    check("lpeg", prices ~= nil and prices["Healing Herb"] == 3, "Healing Herb=" .. tostring(prices and prices["Healing Herb"]))
  end

  end)

  -- The newer news bundle from the content server, when one is given.
  part("bundle update", function()
  if Game.ClientOptions.Get("contentUrl") ~= "" then
    local fileInfoError
    local infoDone = false
    Velmora.AssetManager.LoadBundleFileInfo(function(err) fileInfoError = err infoDone = true end)
    waitUntil(function() return infoDone end, 10)
    check("file information from the content server", infoDone and (fileInfoError == nil or fileInfoError == ""), fileInfoError)
    local update = Velmora.AssetManager.UpdateBundle("news/today")
    local shown = -1
    waitUntil(function()
      local percent = math.floor(update.Progress * 100)
      if percent ~= shown then
        shown = percent
        log("downloading news/today: %d%%", percent)
      end
      return not update.keepWaiting
    end, 10)
    check("bundle update", not update.keepWaiting and update.Error == "",
          update.Error ~= "" and update.Error or (Velmora.AssetManager.GetBundleSize("news/today") .. " bytes"))
    local news = Velmora.AssetManager.LoadObjectSync("news/today", "today", "TextAsset")
    if news ~= nil then news = Engine.TextAsset.Cast(news) end
    check("news", news ~= nil, news and news.text:gsub("%s+$", ""))
  end

  end)

  -- A message round trip with the game server, when one is given.
  part("message answered", function()
  local server = Game.ClientOptions.Get("gameServer")
  if server ~= "" then
    local host, port = server:match("^(.-):(%d+)$")
    local net = Game.NetworkManager.Singleton()
    local msg = Game.MsgHandler.getInstance()
    local connected, reply, closed, netId
    net:setConnectHandler(function(ok, handle, netId) connected = ok end)
    -- A server that closes the connection will not answer: no need to wait for it.
    net:setDisconnectHandler(function(id) if id == netId then closed = true end end)
    net:setRecvHandler(function(msgId, netId)
      if msgId == 0x0102 then
        local ok = msg:ReadUChar()
        local playerId = msg:ReadUInt()
        local greeting = msg:ReadStrN(msg:ReadInt())
        local realm = msg:ReadStrN(16):gsub("%z+$", "")
        reply = { ok = ok, playerId = playerId, greeting = greeting, realm = realm }
      end
    end)
    netId = net:connectAsyn(host, tonumber(port))
    waitUntil(function() return connected ~= nil end, 5)
    check("connected to the game server", connected == true, server)
    if connected then
      msg:SetSendMsgType(0x0101)
      msg:WriteBegin()
      msg:WriteStr("traveller")
      msg:WriteUInt(3)
      msg:Send(netId)
      waitUntil(function() return reply ~= nil or closed end, 5)
      check("message answered", reply ~= nil and reply.ok == 1,
            reply and string.format("%s, player %d, realm %s", reply.greeting, reply.playerId, reply.realm))
      net:disconnect(netId)
    end
  end
  end)

  -- The channel SDK: log in, then buy, with the reports coming back on the main thread.
  part("channel login", function()
    local CA = Velmora.ChannelAgent
    local login, bought
    CA.SetUserInfoRefreshAction(function(u)
      u.RoleId = 7; u.RoleName = "Traveller"; u.ZoneId = 1; u.AccountId = login and login.AccountId or ""
    end)
    CA.SetLoginCallBack(function(d) login = d end)
    CA.SetMaiCallBack(function(d) bought = d end)
    CA.Login()
    waitUntil(function() return login ~= nil end, 5)
    -- The token is a secret: its text form shows only its last characters.
    check("channel login", login ~= nil, login and ("account " .. login.AccountId .. ", " .. tostring(login):match("token=[^,}%s]*")))
    local request = Velmora.MaiRequest.New()
    request.OrderId = "order-1"; request.ProductId = "gems.60"; request.Count = 1; request.CurrencyAmount = 60
    CA.Mai(request)
    waitUntil(function() return bought ~= nil end, 5)
    check("channel purchase", bought ~= nil, bought and ("order " .. tostring(request.OrderId)))
  end)

  -- Scene switching: the first level keeps the managers; the scenes of its scene table
  -- are levels loaded beside it. Home is the ground around the start, Harbor a main level
  -- with an unimportant one that streams in once the scene has completed.
  part("scene switch", function()
    local sm = Game.SceneManager.Singleton()
    local function switch(name)
      local answered, err = false, nil
      sm:LoadScene(name, function(e) answered = true err = e end)
      waitUntil(function() return answered end, 5)
      return answered and err == "", err
    end
    local function present(name) return Engine.GameObject.Find(name) ~= nil end
    local ok, err = switch("Home")
    check("scene Home", ok and present("HomeYard"), err)
    ok, err = switch("Harbor")
    local streamed = ok and waitUntil(function() return present("HarborMarketStall") end, 5)
    local homeGone = waitUntil(function() return not present("HomeYard") end, 5)
    check("scene Harbor", ok and present("HarborPier") and streamed and homeGone,
          ok and "main Harbor, unimportant HarborMarket" or err)
    ok, err = switch("Home")
    local harborGone = ok and waitUntil(function()
      return not present("HarborPier") and not present("HarborMarketStall")
    end, 5)
    check("back to scene Home", ok and present("HomeYard") and harborGone,
          ok and "Harbor and HarborMarket released" or err)
  end)

  -- A short cut-scene in the Home scene: the script supplies its actor, plays it and
  -- hears its events until it finishes.
  part("cut-scene", function()
    local story = Engine.GameObject.Find("HomeStory")
    local handle = story and Game.TimelineHandle.Cast(story:GetComponent("Game.TimelineHandle"))
    if handle == nil then
      check("cut-scene", false, "no cut-scene in Home")
      return
    end
    local events, finished = {}, false
    handle.OnCheckResoureceEndEvent = handle.OnCheckResoureceEndEvent + function()
      events[#events + 1] = "ready"
      handle:Play()
    end
    handle.OnCustomEvent = handle.OnCustomEvent + function(key) events[#events + 1] = key end
    handle.OnFinishEvent = handle.OnFinishEvent + function()
      events[#events + 1] = "finished"
      finished = true
    end
    handle:RefreshAllResources(function(key, wait, target)
      log("cut-scene asks for its actor '%s'", key)
      wait.Resources = Engine.GameObject.Find("HomeYard").transform
      wait.Prof = 2
    end)
    waitUntil(function() return finished end, 5)
    check("cut-scene", finished, table.concat(events, ", "))
  end)

  -- A skill: registered by name (its document is the bundle "actor/skill/slash.asset"),
  -- played on an actor with a caster and one struck target. The battle script fires its
  -- "Hit" point when the blow lands; the player reports completion.
  part("skill", function()
    local sm = Game.SkillManager.Singleton()
    sm:Register("Slash")
    local ready = waitUntil(function() return sm:CheckRegistered("Slash") end, 5)
    local skill = sm:GetAsset("Slash")
    if not ready or skill == nil then
      check("skill Slash", false, "not registered")
      return
    end
    local points = {}
    skill:ForeachTriggerPoint(function(p) points[#points + 1] = p.Key end)
    log("skill Slash trigger points: %s", table.concat(points, ", "))
    local completed = false
    Game.SkillManager.PlayCompleteDel = function(player) completed = true end
    local player = Game.SkillAssetPlayer.GetOrCreate(Engine.GameObject.New("Hero"))
    local played = player:Play(skill, Game.SkillPlayParam.New(1, {2}, {2}))
    coroutine.wait(0.3)
    player:OnTriggerPoint("Hit")
    waitUntil(function() return completed end, 5)
    check("skill Slash", played and completed, played and "played, hit, completed" or "refused")
    Game.SkillManager.PlayCompleteDel = nil
    sm:Unregister("Slash")
    sm:UnloadUnusedRef()
  end)

  -- The quality tier: the first level starts at the default tier; switching to "High"
  -- lights the scene with its own sun and top light, while the ambient colour, the
  -- character sun and the rim light still come from "Middle".
  part("quality tier", function()
    local Q = Orlith.Quality
    local before = Q.CurrentQuality
    Q.CurrentQuality = "High"
    local ambient = Engine.RenderSettings.ambientLight
    local function on(name) return Engine.GameObject.Find(name) ~= nil end
    local intensity = Engine.Shader.GetGlobalFloat("ORL_SceneTopLightIntensity")
    local power = Engine.Shader.GetGlobalFloat("ORL_SceneTopLightPower")
    local rim = Engine.Shader.GetGlobalColor("ORL_GAdditionLightColor1")
    check("quality tier", Q.CurrentQuality == "High" and on("SunHigh") and not on("SunLow") and on("CharacterSun"),
          string.format("%s -> %s: sun %s, ambient %.2f %.2f %.2f, top light %.2f x %.2f, rim light %.2f, names %s",
                        before, Q.CurrentQuality, on("SunHigh") and "SunHigh" or "none", ambient.r, ambient.g, ambient.b,
                        intensity, power, rim.r, table.concat(Q.QualityNames, "/")))
  end)

  -- The world and effect components, placed in the level "World": a follower of the
  -- main camera, the ground, an arrow trail, day and night on a lamp, a ghost trail,
  -- footprints and an effect's timeline. Each shows one result to the script.
  part("scene World", function()
    local sm = Game.SceneManager.Singleton()
    local answered, err = false, nil
    sm:LoadScene("World", function(e) answered = true err = e end)
    waitUntil(function() return answered end, 5)
    local loaded = answered and err == "" and Engine.GameObject.Find("WorldGround") ~= nil
    check("scene World", loaded, err)
    if not loaded then return end
    local function find(name) return Engine.GameObject.Find(name) end
    local function vec(x, y, z) return {x = x, y = y, z = z} end
    local function near(a, b) return math.abs(a - b) <= 1e-3 end
    local function text(v) return string.format("%.2f %.2f %.2f", v.x, v.y, v.z) end

    -- Following: the follower found the main camera when it was made and stands where
    -- the camera is, raised by its offset.
    part("following", function()
      local cam, at
      local follows = waitUntil(function()
        cam = find("Main Camera").transform.position
        at = find("Follower").transform.position
        return near(at.x, cam.x) and near(at.y, cam.y + 2) and near(at.z, cam.z)
      end, 1)
      check("following", follows, "camera " .. text(cam) .. ", follower " .. text(at))
    end)

    -- The ground's height: its collider's top (2) refined by the level's navigation
    -- surface, baked a little above it (2.05).
    part("terrain height", function()
      local ground = Game.TerrainCollider.Cast(find("WorldGround"):GetComponent("TerrainCollider"))
      local h = ground:GetHeight(3, 4)
      check("terrain height", near(h, 2.05), string.format("GetHeight(3, 4) = %.2f", h))
    end)

    -- An arrow trail from a walker to a goal 8 units away, one arrow a unit.
    part("arrow trail", function()
      local trail = find("ArrowTrail").transform
      local arrows = Game.TargetArrow.Cast(trail.gameObject:GetComponent("TargetArrow"))
      arrows:BeginShow(find("ArrowWalker").transform, vec(4, 2, 0.5))
      local laid = waitUntil(function() return trail.childCount > 0 end, 5)
      local first = trail:Find("0")
      check("arrow trail", laid and first ~= nil and trail.childCount == 8,
            first and string.format("%d arrows, the first at %s", trail.childCount, text(first.position)) or "no arrows")
      arrows:Stop()
    end)

    -- Day and night: the scene's curve takes the phase of the local time of day to
    -- 0.2 + 0.6 x phase; the lamp's easy lerp dims it from 1 by day to 0 by night and
    -- turns its red from 1 to 0.2; the signs shown only at full day or full night are
    -- both hidden in between.
    part("day and night", function()
      local lamp = Engine.Light.Cast(find("DuskLamp"):GetComponent("Light"))
      local signs = find("DuskSigns").transform
      coroutine.step(2)
      local now = os.date("*t")
      local ms = ((now.hour * 60 + now.min) * 60 + now.sec) * 1000
      local half = 1800000
      local n = math.floor(ms / half)
      local phase = n % 2 == 1 and (ms - half * n) / half or (half * (n + 1) - ms) / half
      local factor = 0.2 + 0.6 * phase
      local intensity, red = lamp.intensity, lamp.color.r
      local hidden = not signs:Find("DaySign").gameObject.activeSelf and not signs:Find("NightSign").gameObject.activeSelf
      -- The script's clock has whole seconds: a second is 1/1800 of a ramp.
      check("day and night", math.abs(intensity - (1 - factor)) < 0.01 and math.abs(red - (1 - 0.8 * factor)) < 0.01 and hidden,
            string.format("%02d:%02d:%02d, phase %.3f, factor %.3f, lamp %.3f, red %.3f, signs %s", now.hour,
                          now.min, now.sec, phase, factor, intensity, red, hidden and "hidden" or "shown"))
    end)

    -- A ghost of the runner appears under its trail's parent as soon as it plays.
    part("ghost", function()
      local ghost = Game.MeshGhost.Cast(find("Runner"):GetComponent("Game.MeshGhost"))
      local trail = find("GhostTrail").transform
      ghost:Play()
      local made = trail.childCount
      local first = made > 0 and trail:GetChild(0) or nil
      ghost:Stop()
      check("ghost", made == 1 and first ~= nil and first:Find("Body") ~= nil,
            first and string.format("%s, %d part(s)", first.gameObject.name, first.childCount) or "none")
    end)

    -- A footprint: its quad is in the footprints' mesh by the next frame.
    part("footprint", function()
      local filter = Engine.MeshFilter.Cast(find("WorldFootprints"):GetComponent("MeshFilter"))
      Velmora.Footprints.Instance:AddFootprint(0, false, vec(1, 2, 3), vec(0, 0, 1), vec(1, 0, 0),
                                               {x = 0.5, y = 1}, 5, 1)
      coroutine.step(1)
      local mesh = filter.sharedMesh
      local corner = mesh.vertexCount > 0 and mesh.vertices[1] or vec(0, 0, 0)
      check("footprint", mesh.vertexCount == 64 and near(corner.x, 0.75) and near(corner.y, 2.02) and near(corner.z, 3.5),
            string.format("%s, %d vertices, first corner %s", mesh.name, mesh.vertexCount, text(corner)))
    end)

    -- An effect's timeline: played for 0.3 s, faded out for 0.2 s, then finished.
    part("effect control", function()
      local effect = Velmora.EffectControl.Cast(find("WorldEffect"):GetComponent("Velmora.EffectControl"))
      local events = {}
      effect.FadeoutEvent = effect.FadeoutEvent + function() events[#events + 1] = "fade-out" end
      effect.FinishEvent = effect.FinishEvent + function() events[#events + 1] = "finished" end
      effect:Play()
      local finished = waitUntil(function() return effect.IsStopped end, 5)
      check("effect control", finished and events[#events] == "finished", table.concat(events, ", "))
    end)
  end)

  check("beats", frames > 0 and lateFrames > 0, string.format("%d updates, %d late updates, %d fixed steps", frames, lateFrames, fixedSteps))
  log("done with %d failure(s); stopping the game", failures)
  Game.GameManager.StopGame()
end)
