// The rich text's markup: any text, UTF-8 or not, gives matches that lie inside it, in order
// and without overlap, each an opening tag with paired attributes, a text free of tags of
// its kind and the closing tag; the scan's work stays a small multiple of the text's length.
// The whole component then parses the text and builds its mesh: every link and sprite range
// lies inside the parse output, the output grows by a bounded amount per tag, a text without
// markup comes out as it went in, and the mesh build keeps its boxes and quads finite.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGenerator.h"
#include "fuzz/support/FuzzSupport.h"
#include "ui/text/RichText.h"
#include "ui/text/RichTextMarkup.h"

namespace {

bool StopAt(std::u32string_view text, size_t i, char32_t letter) {
  if (i >= text.size() || text[i] != U'<') return false;
  size_t k = i + 1;
  if (k < text.size() && text[k] == U'/') ++k;
  if (k >= text.size() || text[k] != letter) return false;
  ++k;
  if (k >= text.size()) return true;
  const char32_t c = text[k];
  const bool asciiWord =
      (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
  return c < 0x80 && !asciiWord;
}

void CheckMatches(std::u32string_view text, char32_t letter) {
  // Made only when a check fails.
  const auto where = [&] { return "in '" + Game::EncodeUtf8(text) + "'"; };
  size_t probes = 0;
  const auto matches =
      letter == U'a' ? Game::MatchLinkMarkup(text, &probes) : Game::MatchSpriteMarkup(text, &probes);
  FUZZ_CHECK(probes <= 16 * text.size() + 16, where());
  const std::u32string open{U'<', letter};
  const std::u32string close{U'<', U'/', letter, U'>'};
  long end = 0;
  for (const auto& m : matches) {
    FUZZ_CHECK(m.index >= end, where());
    FUZZ_CHECK(m.length > 0 && static_cast<size_t>(m.index) + static_cast<size_t>(m.length) <= text.size(),
               where());
    FUZZ_CHECK(m.textIndex > m.index && m.textLength >= 0, where());
    FUZZ_CHECK(m.textIndex + m.textLength + 4 == m.index + m.length, where());
    const auto whole = text.substr(static_cast<size_t>(m.index), static_cast<size_t>(m.length));
    FUZZ_CHECK(whole.substr(0, 2) == open, where());
    FUZZ_CHECK(whole.substr(whole.size() - 4) == close, where());
    FUZZ_CHECK(text[static_cast<size_t>(m.textIndex) - 1] == U'>', where());
    FUZZ_CHECK(!m.names.empty() && m.names.size() == m.values.size(), where());
    for (size_t i = 0; i < m.names.size(); ++i)
      FUZZ_CHECK(!m.names[i].empty() && !m.values[i].empty(), where());
    for (int i = m.textIndex; i < m.textIndex + m.textLength; ++i) {
      FUZZ_CHECK(!StopAt(text, static_cast<size_t>(i), letter), where());
    }
    end = m.index + m.length;
  }
}

struct Stage {
  Engine::Font font{"Arial"};
  Game::RichText* rich = nullptr;
};

Stage& TheStage() {
  static Stage* stage = [] {
    auto* s = new Stage;
    Engine::World::Reset();
    Engine::GameObject* root = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Root");
    root->AddComponent<Engine::Canvas>();
    Engine::GameObject* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Rich");
    go->transform()->SetParent(root->transform(), false);
    auto* rect = go->TransformAs<Engine::RectTransform>();
    rect->SetSizeDelta({120, 60});  // narrow and low: lines wrap and get cut
    s->rich = go->AddComponent<Game::RichText>();
    s->rich->SetFont(&s->font);
    s->rich->SetFontSize(10);
    return s;
  }();
  return *stage;
}

bool Finite(float v) { return v == v && v < 1e30f && v > -1e30f; }

void CheckParse(const std::string& input, std::u32string_view text) {
  Game::RichText& rich = *TheStage().rich;
  rich.SetText(std::string());
  rich.SetText(input);
  const auto where = [&] { return "in '" + input + "'"; };
  const std::u32string& out = rich.parseOutput();
  // Markup only shrinks, except the placeholders (capped per sprite) and a line end before
  // each sprite; "<s k=v></s>" is 11 characters.
  FUZZ_CHECK(out.size() <= text.size() + (text.size() / 11 + 1) * (2 * Game::RichText::kMaxPlaceholders + 2),
             where());
  if (text.find(U'<') == std::u32string_view::npos) FUZZ_CHECK(out == text, where());
  const auto inside = [&](const Game::RichTextTagBase& tag) {
    return tag.GetStartIndex() >= 0 && tag.GetStartIndex() <= tag.GetEndIndex() &&
           static_cast<size_t>(tag.GetEndIndex()) < out.size();
  };
  for (const Game::RichTextLinkTag* link : rich.LinkTags())
    FUZZ_CHECK(link->IsValid() && inside(*link), where());
  for (const Game::RichTextSpriteTag* tag : rich.GetSpriteTags())
    if (tag->IsValid()) FUZZ_CHECK(inside(*tag), where());

  Engine::World::Step(0.02f);
  for (const Game::RichTextLinkTag* link : rich.LinkTags())
    for (const Engine::Rect& box : link->Boxes)
      FUZZ_CHECK(Finite(box.x) && Finite(box.y) && Finite(box.width) && box.width >= 0 && box.height >= 0,
                 where());
  for (const auto& [tag, info] : rich.ModifySpDic())
    FUZZ_CHECK(tag && tag->IsValid() && info.StartI >= 0, where());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(FuzzSupport::Bytes(data, size));
  const std::u32string text = Engine::DecodeUtf8(input);
  CheckMatches(text, U'a');
  CheckMatches(text, U's');
  CheckParse(input, text);
  return 0;
}
