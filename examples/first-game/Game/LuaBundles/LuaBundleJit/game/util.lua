-- A module of the game: `require "game.util"` reads "game/util" through the script map.
local M = {}

function M.say(fmt, ...)
  print(string.format("[first-game] " .. fmt, ...))
end

return M
