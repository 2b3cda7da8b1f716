/*
 * Turns the stored text into laid-out text plus the tag ranges that index it, and measures the
 * result. Text changes, enabling and rectangle changes lead to ParseText, which runs the link pass
 * and then the sprite pass over one code-point string. During a parse, parsedTags lists the tags
 * found so far, so that each later rewrite can move their ranges. The preferred sizes read the
 * finished _parseOutputText, so a parse has to come before measuring.
 */
#include "ui/text/RichText.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextFields.h"
#include "framework/core/ComponentExtensions.h"
#include "ui/render/UIMaterialModifier.h"
#include "ui/text/RichTextMarkup.h"

namespace Game {

namespace {

int Length(const std::u32string& s) { return static_cast<int>(s.size()); }

// ceiling(width / step), as a count of placeholders that text cannot blow up.
int PlaceholderCount(float width, float step) {
  // Written as negated comparisons so that NaN, for which every comparison is false, also gives 0.
  if (!(width > 0) || !(step > 0)) return 0;
  const float r = std::ceil(width / step);
  // The cap comes before the cast because converting an infinite or too large float to int is
  // undefined. Width 30 with step 8 gives 3.75, so 4 placeholders.
  if (!(r < static_cast<float>(RichText::kMaxPlaceholders))) return RichText::kMaxPlaceholders;
  return static_cast<int>(r);
}

}  // namespace

RichText::RichText() = default;

// Tags, pools and the slot table belong to the original's parse; the copy parses its own.
RichText::RichText(const RichText& other) : Engine::Text(other) {}

RichText::~RichText() = default;

void RichText::RegisterComponentType() {
  auto builder = Engine::ComponentRegistry::Register<RichText>("Game.RichText");
  Engine::AddTextFields<Engine::Text>(builder);
}

void RichText::Awake() { Orlith::GameObjectExtensions::GetOrAddComponent<UIMaterialModifier>(gameObject()); }

void RichText::SetText(std::string value) {
  if (value.empty()) {
    if (text().empty()) return;
    Engine::Text::SetText(std::string());
    ParseText();
    SetVerticesDirty();
    return;
  }
  // Equal text costs no parse. For new text the base setter must run first, because ParseText
  // reads text() back.
  if (value == text()) return;
  Engine::Text::SetText(std::move(value));
  ParseText();
  SetVerticesDirty();
  SetLayoutDirty();
}

// A copied component has the stored text but no tags of its own, so enabling has to parse even
// though the text did not change.
void RichText::OnEnable() {
  SetSupportRichText(true);
  ParseText();
  SetVerticesDirty();
  Engine::Text::OnEnable();
}

// The breaks put before sprites depend on the rectangle's width, so a new size needs a new parse,
// not just a new layout.
void RichText::OnRectTransformDimensionsChange() {
  Engine::Text::OnRectTransformDimensionsChange();
  ParseText();
}

Engine::TextGenerationSettings RichText::GetTextGenerationSettings() const {
  const Engine::RectTransform* rt = rectTransform();
  const glm::vec2 extents = rt ? glm::vec2(rt->GetRect().size()) : glm::vec2(0, 0);
  return GetGenerationSettings(extents);
}

float RichText::preferredWidth() {
  const Engine::TextGenerationSettings s = GetGenerationSettings({0, 0});
  return cachedTextGeneratorForLayout().GetPreferredWidth(_parseOutputText, s) / pixelsPerUnit();
}

// Height depends on where lines wrap, so the pixel-adjusted width goes into the settings. Dividing
// by pixelsPerUnit turns generator pixels into local units.
float RichText::preferredHeight() {
  const Engine::RectTransform* rt = rectTransform();
  float width = 0;
  if (rt) {
    const Engine::Rect r = rt->GetRect();
    const glm::vec2 min = PixelAdjustPoint({r.xMin(), r.yMin()});
    const glm::vec2 max = PixelAdjustPoint({r.xMax(), r.yMax()});
    width = max.x - min.x;
  }
  const Engine::TextGenerationSettings s = GetGenerationSettings({width, 0});
  return cachedTextGeneratorForLayout().GetPreferredHeight(_parseOutputText, s) / pixelsPerUnit();
}

// SetText returns early when the text is unchanged, yet the width may just have been altered. The
// explicit parse makes sure the sprite line breaks match the current width before measuring.
float RichText::CalcPreferredHeight(RichText* richText, const std::string& str, float width) {
  if (!richText || !richText->IsAlive()) return 0;
  if (width > 0)
    if (Engine::RectTransform* rt = richText->rectTransform()) rt->SetSizeDelta({width, 0});
  richText->SetText(str);
  richText->ParseText();
  return richText->preferredHeight();
}

bool RichText::GeneratorPopulate(const std::string& str) {
  const Engine::TextGenerationSettings settings = GetTextGenerationSettings();
  if (populated_ && str == populatedStr && settings == populatedSetting) return true;
  populatedStr = str;
  populatedSetting = settings;
  populated_ = true;
  if (cachedTextGenerator().Populate(str, settings)) return true;
  Engine::Debug::LogError("GeneratorPopulate Populate FAILED,STR=" + str);
  return false;
}

float RichText::GetPreferredWidth(std::u32string_view str) {
  return mSizeGenerator.GetPreferredWidth(EncodeUtf8(str), GetTextGenerationSettings());
}

// Fills the caller's own vector, which a later layout cannot change, unlike the reference that
// GeneratorGetLines returns.
void RichText::GetLines(std::vector<Engine::UILineInfo>& lines) const {
  const std::vector<Engine::UILineInfo>& held = const_cast<RichText*>(this)->cachedTextGenerator().lines();
  lines.assign(held.begin(), held.end());
}

const std::vector<Engine::UILineInfo>& RichText::GeneratorGetLines() { return cachedTextGenerator().lines(); }

const std::vector<Engine::UIVertex>& RichText::GeneratorGetVerts() { return cachedTextGenerator().verts(); }

std::vector<RichTextSpriteTag*> RichText::GetSpriteTags() const {
  std::vector<RichTextSpriteTag*> out;
  out.reserve(_spriteTags.size());
  for (const auto& t : _spriteTags) out.push_back(t.get());
  return out;
}

// --- Parse ---

void RichText::ParseText() {
  ++parseCount_;
  // The list holds raw pointers to pooled tags and has meaning only within one parse, so it is
  // emptied at the start and at each way out.
  parsedTags.clear();
  parseOutput_ = Engine::DecodeUtf8(text());
  try {
    // Links go first, while sprite markup is still plain characters inside their text. The sprite
    // pass then moves the link ranges as it replaces that markup; in the other order links would
    // not be registered when sprites shift the text.
    ParseLinkTags(parseOutput_);
    ParseSpriteTags(parseOutput_);
  } catch (...) {
    // A sprite loader raised: no half-parsed tag may survive into the mesh build.
    parsedTags.clear();
    ResetLinkTags(0);
    mUnderlineTagInfos.clear();
    ResetSpriteTags(0);
    spriteTagCount_ = 0;
    // After a failure the output is the stored text with its markup visible and no tags, so text
    // and ranges still agree when the error reaches the caller.
    parseOutput_ = Engine::DecodeUtf8(text());
    _parseOutputText = text();
    throw;
  }
  parsedTags.clear();
  // Markup that overlaps another tag's markup can move a range off its characters; such a
  // tag is dropped rather than drawn or clicked outside the text.
  const int length = Length(parseOutput_);
  // Ends are inclusive: with 5 characters of output the last permitted end is 4.
  auto inside = [length](const RichTextTagBase& t) {
    return t.GetStartIndex() >= 0 && t.GetEndIndex() < length && t.GetStartIndex() <= t.GetEndIndex();
  };
  std::erase_if(mUnderlineTagInfos, [&](RichTextLinkTag* t) {
    if (t->IsValid() && inside(*t)) return false;
    t->Reset();
    return true;
  });
  // Sprite tags stay in their pool slots instead of being erased. The qualified call bypasses the
  // sprite's own Reset override and runs just the base part, which is enough to make the range
  // invalid.
  for (int i = 0; i < spriteTagCount_; ++i) {
    RichTextSpriteTag& t = *_spriteTags[static_cast<std::size_t>(i)];
    if (t.IsValid() && !inside(t)) t.RichTextTagBase::Reset();
  }
  _parseOutputText = EncodeUtf8(parseOutput_);
}

void RichText::ParseLinkTags(std::u32string& text) {
  if (text.empty()) {
    ResetLinkTags(0);
    mUnderlineTagInfos.clear();
    return;
  }
  mUnderlineTagInfos.clear();
  // A builder of this parse's own: a loader run by a sprite of this text may parse
  // another rich text before this one is done.
  std::u32string builder;
  builder.reserve(text.size());
  int n = 0;
  std::size_t p = 0;
  // `p` is the input position up to which text has been copied. Each round copies the plain text
  // before a match, then the match's replacement, and moves `p` past the markup.
  const std::vector<RichTextMarkupMatch> matches = RichTextLinkTag::GetMatches(text);
  for (const RichTextMarkupMatch& m : matches) {
    const auto index = static_cast<std::size_t>(m.index);
    builder.append(text, p, index - p);
    p = index + static_cast<std::size_t>(m.length);
    RichTextLinkTag* tag = GetLinkTag(n);
    if (tag->SetValue(m)) {
      ++n;
      // With "ab" already in the builder and a link text of two characters, the range is 2 to 3.
      // An empty link text gives an end one below the start, which IsValid refuses.
      tag->SetStartIndex(Length(builder));
      tag->SetEndIndex(Length(builder) + m.textLength - 1);
      builder.append(m.Text(text));
      mUnderlineTagInfos.push_back(tag);
    } else {
      // A refused match is kept as literal text. `n` does not advance, so the next match reuses
      // this pool slot.
      builder.append(text, index, static_cast<std::size_t>(m.length));
    }
  }
  builder.append(text, p, std::u32string::npos);
  text = std::move(builder);
  // Clears pool entries left over from an earlier parse that had more links.
  ResetLinkTags(n);
  applyParsedTags(&mUnderlineTagInfos);
}

void RichText::ParseSpriteTags(std::u32string& text) {
  // Without sprite markup there is nothing to measure or to break before: a text of links
  // and plain words costs no layout here.
  const std::vector<RichTextMarkupMatch> matches =
      text.empty() ? std::vector<RichTextMarkupMatch>{} : RichTextSpriteTag::GetMatches(text);
  const float unitScale = 1.0f / pixelsPerUnit();
  const std::u32string placeholder(1, kPlaceholder);
  const float defaultWidth = matches.empty() ? 0.0f : unitScale * GetPreferredWidth(placeholder);
  // Also taken when the placeholder measures zero, as no run length could be worked out from it;
  // sprite markup then stays in the text.
  if (!(defaultWidth > 0)) {
    ResetSpriteTags(0);
    spriteTagCount_ = 0;
    return;
  }
  std::u32string builder;
  builder.reserve(text.size());
  int n = 0;
  std::size_t p = 0;
  std::vector<RichTextSpriteTag*> list;
  for (const RichTextMarkupMatch& m : matches) {
    const auto index = static_cast<std::size_t>(m.index);
    builder.append(text, p, index - p);
    p = index + static_cast<std::size_t>(m.length);
    RichTextSpriteTag* tag = GetSpriteTag(n);
    // The result is not checked: the markup of a sprite that did not resolve is replaced as well,
    // by a run sized from Width().
    tag->SetValue(m, text);
    ++n;
    spriteTagCount_ = n;
    const std::u32string& caption = tag->Content();
    tag->SetStartIndex(Length(builder));
    const float width = tag->Width();
    float step = defaultWidth;
    if (tag->Size() >= 1) {
      Engine::TextGenerationSettings s = GetTextGenerationSettings();
      s.fontSize = tag->Size();
      const float sized = unitScale * mSizeGenerator.GetPreferredWidth(EncodeUtf8(placeholder), s);
      if (sized > 0) step = sized;
    }
    int r = 0;
    int pad = 0;
    if (caption.empty()) {
      r = PlaceholderCount(width, step);
      builder.append(static_cast<std::size_t>(r), kPlaceholder);
    } else {
      const float captionWidth = unitScale * GetPreferredWidth(caption);
      // The caption is centred by equal padding on both sides. Width 60, caption 20 and step 8
      // give 40 * 0.5 / 8 = 2.5, so 3 placeholders before and 3 after; the tag's range covers
      // padding and caption together.
      r = width > captionWidth ? PlaceholderCount((width - captionWidth) * 0.5f, step) : 0;
      builder.append(static_cast<std::size_t>(r), kPlaceholder);
      builder.append(caption);
      builder.append(static_cast<std::size_t>(r), kPlaceholder);
      pad = r;
    }
    tag->SetEndIndex(Length(builder) - 1);
    // A tag that starts where the sprite's markup starts (a link beginning with the
    // sprite) starts where its run starts: only starts after the markup's first character move.
    ShiftParsedTags(m.index, Length(caption) + RichTextSpriteTag::PostfixLength + r - m.length, true);
    // The change in length is split over the two calls, so a range ending inside the caption gets
    // only the first part. For markup of 20, caption 3 and padding 2, the first adds 3 + 4 + 2 -
    // 20 = -11 and this one 2 - 4 = -2. The sum of -13 matches 20 characters becoming 7.
    ShiftParsedTags(m.index + m.length - RichTextSpriteTag::PostfixLength,
                    pad - RichTextSpriteTag::PostfixLength, true);
    list.push_back(tag);
  }
  builder.append(text, p, std::u32string::npos);
  text = std::move(builder);
  ResetSpriteTags(n);
  spriteTagCount_ = n;
  // Applies the pending offsets to the links, then adds the valid sprites to parsedTags, so that
  // the line breaks below move both kinds.
  applyParsedTags(&list);

  // Line breaks before sprites whose placeholder run would break over a line end.
  GeneratorPopulate(EncodeUtf8(text));
  std::vector<Engine::UILineInfo> lines = cachedTextGenerator().lines();
  for (RichTextSpriteTag* tag : list) {
    if (!tag->IsValid()) continue;
    const int start = tag->GetStartIndex();
    // The line the run starts on: the last one starting at or before it.
    int line = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
      if (lines[static_cast<std::size_t>(i)].startCharIdx <= start) line = i;
    // A run that already starts its line gains nothing from a break before it.
    if (line < 0 || lines[static_cast<std::size_t>(line)].startCharIdx == start) continue;
    const int next = line + 1 < static_cast<int>(lines.size())
                         ? lines[static_cast<std::size_t>(line) + 1].startCharIdx
                         : Length(text);
    // With line starts at 0 and 10, a run from 8 to 11 reaches the next line and gets a break at
    // 8; one from 6 to 9 fits and is left alone.
    if (tag->GetEndIndex() < next) continue;
    text.insert(static_cast<std::size_t>(start), U"\r\n");
    GeneratorPopulate(EncodeUtf8(text));
    lines = cachedTextGenerator().lines();
    // Offsets are applied at once, since the next sprite is compared with the fresh layout and its
    // range must refer to the same text.
    parsedTagIndexOffset(start, 2);
    applyParsedTags();
  }
}

void RichText::parsedTagIndexOffset(int index, int offset) { ShiftParsedTags(index, offset, false); }

// Only gathers offsets; the indices compared stay unchanged until ApplyPreOffset, so every call of
// one pass must use positions from before that pass. Inserting 2 at 8 turns a range 8 to 11 into
// 10 to 13 and leaves one ending at 7 alone. With startAtIndexStays the start remains at 8 while
// the end still moves.
void RichText::ShiftParsedTags(int index, int offset, bool startAtIndexStays) {
  for (RichTextTagBase* t : parsedTags) {
    const bool moveStart =
        offset < 0 || startAtIndexStays ? t->GetStartIndex() > index : t->GetStartIndex() >= index;
    const bool moveEnd = offset < 0 ? t->GetEndIndex() > index : t->GetEndIndex() >= index;
    if (moveStart) t->IndexStartPreOffset(offset);
    if (moveEnd) t->IndexEndPreOffset(offset);
  }
}

// Slots own their tags through pointers, so tag addresses survive growth of the vector. parsedTags
// and mUnderlineTagInfos rely on that, as they keep raw pointers.
RichTextLinkTag* RichText::GetLinkTag(int index) {
  while (static_cast<int>(_linkTags.size()) <= index) _linkTags.emplace_back();
  auto& slot = _linkTags[static_cast<std::size_t>(index)];
  if (!slot) slot = std::make_unique<RichTextLinkTag>(this);
  return slot.get();
}

void RichText::ResetLinkTags(int startIndex) {
  for (std::size_t i = static_cast<std::size_t>(std::max(startIndex, 0)); i < _linkTags.size(); ++i)
    if (_linkTags[i]) _linkTags[i]->Reset();
}

RichTextSpriteTag* RichText::GetSpriteTag(int index) {
  while (static_cast<int>(_spriteTags.size()) <= index) _spriteTags.emplace_back();
  auto& slot = _spriteTags[static_cast<std::size_t>(index)];
  if (!slot) slot = std::make_unique<RichTextSpriteTag>(this);
  return slot.get();
}

// Resets tags without destroying them, so raw pointers to them remain usable. Unlike the range
// check in ParseText, this runs the sprite's full override.
void RichText::ResetSpriteTags(int startIndex) {
  for (std::size_t i = static_cast<std::size_t>(std::max(startIndex, 0)); i < _spriteTags.size(); ++i)
    if (_spriteTags[i]) _spriteTags[i]->Reset();
}

}  // namespace Game
