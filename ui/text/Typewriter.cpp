/*
 * Types a content step by step into a text graphic. The show operations work out the opening and
 * final texts and hand them to Begin, which resets the shared typing state and starts a repeating
 * routine. Each turn of that routine runs Typing or TypingC, and both first ask BeginStep whether
 * this frame may still type and whether the end is reached. What has been typed so far lives in
 * the graphic itself, as steps append to its text. Skip stops the routines and puts the stored
 * final text there.
 */
#include "ui/text/Typewriter.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/TextGenerator.h"
#include "shell/lua/LuaUIEventFields.h"
#include "ui/text/RichTextMarkup.h"

namespace Game {
namespace {

bool IsWordChar(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
}
bool IsLineEnd(char32_t c) { return c == U'\n' || c == U'\r' || c == U'\u2028' || c == U'\u2029'; }

// Length of a colour span starting at `p`, or 0: "<color=#" word characters ">", then
// the shortest run without a line end up to "</color>".
std::size_t SpanAt(std::u32string_view s, std::size_t p) {
  static constexpr std::u32string_view kOpen = U"<color=#";
  static constexpr std::u32string_view kClose = U"</color>";
  // Near the end of the text substr returns fewer characters, which simply compare unequal. The
  // start p must not exceed the size, or substr throws.
  if (s.substr(p, kOpen.size()) != kOpen) return 0;
  std::size_t q = p + kOpen.size();
  const std::size_t digits = q;
  while (q < s.size() && IsWordChar(s[q])) ++q;
  if (q == digits || q >= s.size() || s[q] != U'>') return 0;
  for (++q; q < s.size(); ++q) {
    if (s.substr(q, kClose.size()) == kClose) return q + kClose.size() - p;
    // A line end before the closing tag means there is no span, so Typing shows the tags character
    // by character.
    if (IsLineEnd(s[q])) return 0;
  }
  return 0;
}

}  // namespace

void Typewriter::RegisterComponentType() {
  Engine::ComponentRegistry::Register<Typewriter>("Game.Typewriter")
      .Field<LuaUIEvent::Data>("onEventData", &Typewriter::onEventData);
}

void Typewriter::Awake() { TextGraphic(); }

// Typing goes on without a graphic: Append does nothing, but the position advances and the end
// event is still raised.
Engine::Text* Typewriter::TextGraphic() {
  if (!mText) mText = gameObject()->GetComponent<Engine::Text>();
  if (!mText && !missingLogged_) {
    missingLogged_ = true;  // once, not at every step
    Engine::Debug::LogError("Typewriter: no text graphic on " + gameObject()->Name(), this);
  }
  return mText.Get();
}

void Typewriter::FindColorContent(std::string_view content, std::map<int, ColorContent>& out) {
  out.clear();
  const std::u32string s = Engine::DecodeUtf8(content);
  for (std::size_t p = 0; p < s.size();) {
    if (const std::size_t n = SpanAt(s, p)) {
      // Keys and ends count code points, not bytes, to match mCurPos. For the letter a, a span
      // with value f00 around b, then c, the span is 8 + 3 + 1 + 1 + 8 = 21 long, starts at 1 and
      // ends at 22, where c stands.
      out[static_cast<int>(p)] = {static_cast<int>(p), static_cast<int>(p + n), EncodeUtf8(s.substr(p, n))};
      p += n;
    } else {
      ++p;
    }
  }
}

void Typewriter::ShowContent(std::string content, float speed) {
  std::string final = content;
  Begin(std::move(content), speed, std::string(), std::move(final), kTyping);
}

void Typewriter::ShowContentAdd(std::string content, float speed, std::string pretext) {
  std::string final = pretext + content;
  Begin(std::move(content), speed, std::move(pretext), std::move(final), kTyping);
}

void Typewriter::ShowContentAddColor(std::string content, float speed, std::string pretext,
                                     std::string colorStr) {
  // Built before the parts are moved away. It has one tag pair around the whole content, while
  // TypingC gives each character its own pair.
  std::string final = pretext + "<color=#" + colorStr + ">" + content + "</color>";
  mColorStr = std::move(colorStr);
  Begin(std::move(content), speed, std::move(pretext), std::move(final), kTypingC);
}

void Typewriter::Begin(std::string content, float speed, std::string pretext, std::string final, Step step) {
  Engine::Text* text = TextGraphic();
  mContent = std::move(content);
  chars_ = Engine::DecodeUtf8(mContent);
  mContentF = std::move(final);
  FindColorContent(mContent, ccDic);
  mSpeed = speed;
  mCurPos = 0;
  if (text) text->SetText(std::move(pretext));
  // Marks the current frame as used, so a step run within it types nothing.
  mFrameCount = Engine::Time::FrameCount();
  if (mContent.empty()) return;
  // An earlier typing's step keeps running beside this one; the frame rule keeps the
  // pace at one character a frame.
  std::erase_if(steps_[step], [](const Engine::Coroutine& c) { return !c.IsRunning(); });
  if (Engine::Coroutine c = Engine::StartCoroutine(this, Repeat(step))) steps_[step].push_back(c);
}

// Has no exit of its own and runs until StopSteps ends it. mSpeed is read anew for each wait.
Engine::Routine Typewriter::Repeat(Step step) {
  for (;;) {
    if (step == kTyping)
      Typing();
    else
      TypingC();
    co_await Engine::WaitForSeconds{mSpeed};
  }
}

bool Typewriter::Running(Step step) const {
  for (const auto& c : steps_[step])
    if (c.IsRunning()) return true;
  return false;
}

void Typewriter::StopSteps(Step step) {
  for (const auto& c : steps_[step]) Engine::StopCoroutine(c);
  steps_[step].clear();
}

bool Typewriter::BeginStep(Step step) {
  const int frame = Engine::Time::FrameCount();
  if (mFrameCount == frame) return false;
  mFrameCount = frame;
  const int n = static_cast<int>(chars_.size());
  // With 5 characters, the step at position 4 stops the routines and raises the event, then
  // returns true so that the last character is still typed. A content ending in a span gets here
  // at position 5 and has nothing left to type. As n is signed, n - 1 is -1 for an empty text
  // instead of wrapping.
  if (mCurPos >= n - 1) {
    StopSteps(step);
    performEvent();
    if (mCurPos >= n) return false;
  }
  return true;
}

void Typewriter::Append(std::string_view text) {
  if (Engine::Text* graphic = TextGraphic()) graphic->SetText(graphic->text() + std::string(text));
}

void Typewriter::Typing() {
  if (!BeginStep(kTyping)) return;
  if (auto span = ccDic.find(mCurPos); span != ccDic.end()) {
    Append(span->second.content);
    mCurPos = span->second.end;
    // Rebuilt at once, so the span shows in this frame's colours.
    if (Engine::Text* graphic = TextGraphic()) {
      graphic->SetEnabled(false);
      graphic->SetEnabled(true);
    }
    return;
  }
  Append(EncodeUtf8(chars_.substr(static_cast<std::size_t>(mCurPos), 1)));
  ++mCurPos;
}

void Typewriter::TypingC() {
  if (!BeginStep(kTypingC)) return;
  Append("<color=#" + mColorStr + ">" + EncodeUtf8(chars_.substr(static_cast<std::size_t>(mCurPos), 1)) +
         "</color>");
  ++mCurPos;
}

bool Typewriter::Skip() {
  for (Step step : {kTyping, kTypingC}) {
    if (!Running(step)) continue;
    StopSteps(step);
    if (Engine::Text* text = TextGraphic()) text->SetText(mContentF);
    return true;
  }
  return false;
}

}  // namespace Game
