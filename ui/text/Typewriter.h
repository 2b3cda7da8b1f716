#pragma once
// Types a text into the text graphic of its object, one character (code point) a step
// and at most one step a frame, and reports the end of the typing to Lua as a UI event.
// A colour span of the content ("<color=#...>...</color>") is typed in one step, so
// its tags never show half-typed; the coloured variant wraps every typed character in
// a colour tag of its own. Main thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/ui/Text.h"
#include "shell/lua/LuaUIEvent.h"

namespace Game {

class Typewriter : public LuaUIEvent {
 public:
  // Positions count code points of the content.
  struct ColorContent {
    int start = 0;
    int end = 0;
    std::string content;
  };

  Typewriter() = default;
  Typewriter(const Typewriter& other) : LuaUIEvent(other) {}

  static void RegisterComponentType();

  void Awake() override;

  void ShowContent(std::string content, float speed);
  void ShowContentAdd(std::string content, float speed, std::string pretext);
  void ShowContentAddColor(std::string content, float speed, std::string pretext, std::string colorStr);
  // Shows the final text at once; false (and nothing changed) when no typing runs.
  bool Skip();

  // The two steps, run by the repeating routines the show operations start.
  void Typing();
  void TypingC();

  static void FindColorContent(std::string_view content, std::map<int, ColorContent>& out);

  Engine::Ref<Engine::Text> mText;
  std::string mContent;
  std::string mContentF;
  int mCurPos = 0;
  float mSpeed = 0;
  int mFrameCount = 0;
  std::string mColorStr;
  std::map<int, ColorContent> ccDic;

 private:
  enum Step { kTyping, kTypingC };
  Engine::Text* TextGraphic();
  void Begin(std::string content, float speed, std::string pretext, std::string final, Step step);
  Engine::Routine Repeat(Step step);
  bool Running(Step step) const;
  void StopSteps(Step step);
  // Frame rule and completion shared by both steps; false when the step ends here.
  bool BeginStep(Step step);
  void Append(std::string_view text);

  std::u32string chars_;  // mContent by code point
  std::vector<Engine::Coroutine> steps_[2];
  bool missingLogged_ = false;
};

}  // namespace Game
