
/*
 * Fills link and sprite tags from their matched markup, leaving them ready for drawing: underline
 * colour, sprite size, texture slot and UV rectangle. A sprite tag reads its attributes first and
 * then looks its picture up in the component's `rtsDic`, going to the loader only when the name
 * has no record there. A new record takes the next slot index, and a full table makes the tag fail
 * to resolve. Animated tags later step through the atlas stored during that lookup, so SetValue
 * has to run before GetSpriteUvRect can yield a frame.
 */
#include <limits>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/ui/TextGenerator.h"
#include "ui/text/RichText.h"
#include "ui/text/RichTextManager.h"
#include "ui/text/RichTextMarkup.h"

namespace Game {

namespace {

// A whole number of decimal digits; anything else, or more than an int holds, reads 0.
int ReadWhole(const std::string& value) {
  if (value.empty()) return 0;
  long long n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
    // Checked after every digit, so n is at most the int maximum before the next multiplication
    // and cannot overflow a long long.
    if (n > std::numeric_limits<int>::max()) return 0;
  }
  return static_cast<int>(n);
}

// Only an upper bound is needed, since ReadWhole never returns a negative. "5000" becomes 4096,
// while "2147483648" has already been read as 0.
int Capped(int v) {
  return v > RichTextSpriteTag::kMaxAttributeValue ? RichTextSpriteTag::kMaxAttributeValue : v;
}

// The sprite's rectangle in the texture's normalised coordinates.
Engine::Rect NormalisedRect(const Engine::Sprite& sprite, const Engine::Texture2D* texture) {
  // Pixels divided by texture size: a sprite at x 128 and 64 wide in a 512-wide texture gives x
  // 0.25 and width 0.125.
  if (texture && texture->width > 0 && texture->height > 0) {
    const auto w = static_cast<float>(texture->width);
    const auto h = static_cast<float>(texture->height);
    return {sprite.x / w, sprite.y / h, sprite.width / w, sprite.height / h};
  }
  // Without a usable texture size the sprite's own UVs serve; they hold two corners, so the
  // subtraction turns the second into a width and height.
  const glm::vec4 uv = sprite.OuterUV();
  return {uv.x, uv.y, uv.z - uv.x, uv.w - uv.y};
}

RichTextParams ReadAttributes(const RichTextMarkupMatch& match) {
  RichTextParams out;
  // Stops at the shorter list, so a name or value without a partner is dropped.
  for (std::size_t i = 0; i < match.names.size() && i < match.values.size(); ++i)
    out[EncodeUtf8(match.names[i])] = EncodeUtf8(match.values[i]);
  return out;
}

}  // namespace

void RichTextTagBase::Reset() {
  _preStartOffset = _preEndOffset = _endIndex = _startIndex = 0;
  // Zeroed indices alone would still read as a valid one-character range; clearing the flags is
  // what makes IsValid false.
  startSet_ = endSet_ = false;
}

// --- Links ---

RichTextLinkTag::RichTextLinkTag(RichText* richText) : _richText(richText) {
  if (!richText) throw std::invalid_argument("richText is null.");
}

std::vector<RichTextMarkupMatch> RichTextLinkTag::GetMatches(std::u32string_view text) {
  return MatchLinkMarkup(text);
}

bool RichTextLinkTag::SetValue(const RichTextMarkupMatch& match) {
  if (match.names.size() != match.values.size()) return false;
  paramDic = ReadAttributes(match);
  return true;
}

bool RichTextLinkTag::GetUnderLineColor(Engine::Color& colour) const {
  const auto it = paramDic.find("_ul");
  if (it == paramDic.end()) return false;
  if (Engine::TryParseHtmlColor("#" + it->second, colour)) return true;
  // White is set first so that it stands when either the font or its material is missing.
  colour = Engine::Color::White();
  if (Engine::Font* font = _richText->font())
    if (Engine::Material* m = font->GetMaterial()) colour = m->color();
  return true;
}

// --- Sprites ---

std::vector<RichTextMarkupMatch> RichTextSpriteTag::GetMatches(std::u32string_view text) {
  return MatchSpriteMarkup(text);
}

// Restarts the animation only; attributes, size and atlas stay until the next SetValue.
void RichTextSpriteTag::Reset() {
  RichTextTagBase::Reset();
  dyInfo.Reset();
}

float RichTextSpriteTag::Width() const {
  // Zero means no width was given, so "w=0" or an unreadable number also falls back to the
  // sprite's own width. An icon leaves `_sprite` empty and so has width 0 without "w".
  if (_size.x > 0) return _size.x;
  if (const Engine::Sprite* s = _sprite.Get()) return s->width;
  return 0;
}

float RichTextSpriteTag::Height() const {
  if (_size.y > 0) return _size.y;
  if (const Engine::Sprite* s = _sprite.Get()) return s->height;
  return 0;
}

bool RichTextSpriteTag::SetValue(const RichTextMarkupMatch& match, std::u32string_view text) {
  kv_ = ReadAttributes(match);
  // Copied out of the view, so the caption does not depend on the source text staying alive.
  content_ = std::u32string(match.Text(text));
  _size = {0, 0, 0};
  _sprite.Reset();
  dyInfo.IsDy = false;
  dyInfo.PicNum = 0;
  dyInfo.Speed = 0;
  // A tag object reused from an earlier text must not step through that text's atlas.
  dyInfo.Atlas.Reset();
  dyInfo.SpName.clear();
  for (const auto& [name, value] : kv_) {
    if (name == "w") {
      _size.x = static_cast<float>(Capped(ReadWhole(value)));
    } else if (name == "h") {
      _size.y = static_cast<float>(Capped(ReadWhole(value)));
    } else if (name == "opn") {
      dyInfo.PicNum = ReadWhole(value);
      // A single frame has nothing to step through, so "opn=1" stays a still sprite.
      dyInfo.IsDy = dyInfo.PicNum > 1;
    } else if (name == "os") {
      // Hundredths of a second: "os=25" holds each frame for 0.25 s.
      dyInfo.Speed = static_cast<float>(ReadWhole(value)) / 100.0f;
    } else if (name == "s") {
      _size.z = static_cast<float>(Capped(ReadWhole(value)));
    }
  }
  dyInfo.Reset();
  // Must follow the loop, because the atlas lookup depends on whether "opn" made the tag animated.
  return Resolve();
}

bool RichTextSpriteTag::Resolve() {
  const auto sprite = kv_.find("sprite");
  if (sprite == kv_.end()) return false;
  // "iconType" wins when a tag carries both it and "atlas".
  if (const auto icon = kv_.find("iconType"); icon != kv_.end())
    return SetValueSprite(sprite->second, icon->second);
  if (const auto atlas = kv_.find("atlas"); atlas != kv_.end())
    return SetValueAtlas(sprite->second, atlas->second);
  return false;
}

bool RichTextSpriteTag::SetValueSprite(const std::string& spriteName, const std::string& iconType) {
  auto& slots = _richtext->rtsDic;
  if (const auto it = slots.find(spriteName); it != slots.end()) {
    atlasIndex_ = it->second.AtlasIndex;
    spriteUvRect_ = {0, 0, 1, 1};
    return true;
  }
  // Tested before loading, so a full table costs no load.
  if (static_cast<int>(slots.size()) >= RichText::kMaxTextureSlots) return false;
  Engine::Sprite* loaded = nullptr;
  if (!RichTextManager::LoadSprite(spriteName, iconType, loaded)) return false;
  // The loader may have run a parse of this very component that filled the table.
  if (static_cast<int>(slots.size()) >= RichText::kMaxTextureSlots) return false;
  RichText::RichTextTA record;
  record.Texure = loaded->texture;
  // The size before insertion is the new index: with two records present, this one gets slot 2.
  record.AtlasIndex = static_cast<int>(slots.size());
  atlasIndex_ = record.AtlasIndex;
  spriteUvRect_ = {0, 0, 1, 1};
  slots.emplace(spriteName, record);
  return true;
}

bool RichTextSpriteTag::SetValueAtlas(const std::string& spriteName, const std::string& atlasName) {
  dyInfo.SpName = spriteName + "_";
  // An animated "coin" starts from the sprite "coin_1"; the prefix "coin_" is kept for building
  // later frame names.
  const std::string lookup = dyInfo.IsDy ? spriteName + "_1" : spriteName;
  auto& slots = _richtext->rtsDic;
  if (const auto it = slots.find(atlasName); it != slots.end()) {
    // An icon record under the same name has no atlas: the tag does not resolve.
    Engine::SpriteAtlas* atlas = it->second.Atlas.Get();
    if (!atlas) return false;
    dyInfo.Atlas = atlas;
    Engine::Sprite* found = atlas->GetSprite(lookup);
    _sprite = found;
    if (!found) return false;
    atlasIndex_ = it->second.AtlasIndex;
    spriteUvRect_ = NormalisedRect(*found, it->second.Texure.Get());
    return true;
  }
  if (static_cast<int>(slots.size()) >= RichText::kMaxTextureSlots) return false;
  Engine::SpriteAtlas* atlas = nullptr;
  if (!RichTextManager::LoadSpriteAtlas(atlasName, atlas)) return false;
  Engine::Sprite* found = atlas->GetSprite(lookup);
  // Checked before a record is made, so a sprite the atlas lacks takes up no slot.
  if (!found || static_cast<int>(slots.size()) >= RichText::kMaxTextureSlots) return false;
  RichText::RichTextTA record;
  record.Texure = found->texture;
  record.Atlas = atlas;
  record.AtlasIndex = static_cast<int>(slots.size());
  slots.emplace(atlasName, record);
  dyInfo.Atlas = atlas;
  _sprite = found;
  atlasIndex_ = record.AtlasIndex;
  spriteUvRect_ = NormalisedRect(*found, record.Texure.Get());
  return true;
}

bool RichTextSpriteTag::DynamicInfo::GetSpriteUvRect(Engine::Rect& rect) {
  // A tag whose atlas is gone has nothing to show: its clock stays where it is.
  Engine::SpriteAtlas* atlas = Atlas.Get();
  if (!atlas || PicNum < 1) return false;
  const float now = Engine::Time::TimeSinceStartup();
  if (now <= nextSetTime) return false;
  // Counted from now rather than from the missed due time, so a long pause does not make frames
  // race to catch up.
  nextSetTime = now + Speed;
  // Frames are numbered from 1: with PicNum 3 the index runs 0, 1, 2, 3, 1, where 0 occurs only
  // after a reset.
  curIndex = curIndex % PicNum + 1;
  const Engine::Sprite* frame = atlas->GetSprite(SpName + std::to_string(curIndex));
  // The index has already moved on, so a gap in the atlas is passed over at the next due call.
  if (!frame) return false;
  rect = NormalisedRect(*frame, frame->texture.Get());
  return true;
}

}  // namespace Game
