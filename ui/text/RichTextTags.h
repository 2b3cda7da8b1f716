#pragma once
// The rich text's tags: ranges of its parse output (code points, end inclusive) that a
// link or a sprite covers. One parse rewrites the text in passes; a tag recorded by an
// earlier pass is kept on its characters by pending offsets, gathered while a pass
// replaces markup (measured in the text as it was before that pass) and applied together
// when the pass ends. A tag counts once both its ends were set since its last reset, so a
// one-character tag at index 0 counts too. Tag objects are pooled by their component and
// reused by position across parses. Main thread only.

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Geometry.h"

namespace Game {

class RichText;
struct RichTextMarkupMatch;

// A tag's attributes, name to value, each name once (a later repeat wins).
using RichTextParams = std::map<std::string, std::string>;

class RichTextTagBase {
 public:
  RichTextTagBase() = default;
  virtual ~RichTextTagBase() = default;

  virtual void Reset();

  void SetStartIndex(int index) {
    _startIndex = index;
    startSet_ = true;
  }
  int GetStartIndex() const { return _startIndex; }
  void SetEndIndex(int index) {
    _endIndex = index;
    endSet_ = true;
  }
  int GetEndIndex() const { return _endIndex; }
  void IndexStartPreOffset(int offset) { _preStartOffset += offset; }
  void IndexEndPreOffset(int offset) { _preEndOffset += offset; }
  void ApplyPreOffset() {
    _startIndex += _preStartOffset;
    _endIndex += _preEndOffset;
    _preStartOffset = _preEndOffset = 0;
  }
  bool IsValid() const { return startSet_ && endSet_ && _endIndex >= _startIndex && _startIndex >= 0; }

 protected:
  int _preStartOffset = 0;
  int _preEndOffset = 0;
  int _endIndex = 0;
  int _startIndex = 0;

 private:
  bool startSet_ = false;
  bool endSet_ = false;
};

class RichTextLinkTag : public RichTextTagBase {
 public:
  // Throws std::invalid_argument "richText is null." without a component.
  explicit RichTextLinkTag(RichText* richText);

  static constexpr int PostfixLength = 4;  // "</a>"

  // Every link match of `text`, left to right.
  static std::vector<RichTextMarkupMatch> GetMatches(std::u32string_view text);
  // Takes the match's attributes; false (the map untouched) when names and values do not pair up.
  bool SetValue(const RichTextMarkupMatch& match);
  const RichTextParams& GetParams() const { return paramDic; }
  // The "_ul" attribute read as "#" + value; false without one. An unreadable value gives
  // the font material's colour (white without a font) and true.
  bool GetUnderLineColor(Engine::Color& colour) const;
  RichText* Owner() const { return _richText; }

  RichTextParams paramDic;
  // Hit rectangles in the component's local space, one per line the link runs on;
  // rebuilt by every mesh build.
  std::vector<Engine::Rect> Boxes;

 private:
  RichText* _richText;
};

class RichTextSpriteTag : public RichTextTagBase {
 public:
  // The animation state of a tag whose frames are the atlas sprites named SpName + 1..PicNum.
  struct DynamicInfo {
    bool IsDy = false;
    int PicNum = 0;
    float Speed = 0;  // seconds per frame
    int curIndex = 0;
    float nextSetTime = 0;
    Engine::Ref<Engine::SpriteAtlas> Atlas;
    std::string SpName;

    void Reset() {
      curIndex = 0;
      nextSetTime = 0;
    }
    // The next frame's rectangle in normalised texture coordinates, when it is due and
    // the atlas holds it; false otherwise (the clock still advances when due).
    bool GetSpriteUvRect(Engine::Rect& rect);
  };

  explicit RichTextSpriteTag(RichText* richText) : _richtext(richText) {}

  static constexpr int PostfixLength = 4;  // "</s>"
  // Largest size, width or height an attribute may give; larger values read as this.
  static constexpr int kMaxAttributeValue = 4096;

  static std::vector<RichTextMarkupMatch> GetMatches(std::u32string_view text);

  void Reset() override;
  // Reads the attributes and resolves the sprite; true when it resolved. `text` is the
  // text the match was made in (for the caption).
  bool SetValue(const RichTextMarkupMatch& match, std::u32string_view text);
  bool GetSpriteUvRect(Engine::Rect& rect) { return dyInfo.IsDy && dyInfo.GetSpriteUvRect(rect); }
  bool IsDy() const { return dyInfo.IsDy; }

  const std::u32string& Content() const { return content_; }
  void SetContent(std::u32string c) { content_ = std::move(c); }
  int AtlasIndex() const { return atlasIndex_; }
  void SetAtlasIndex(int i) { atlasIndex_ = i; }
  const Engine::Rect& SpriteUvRect() const { return spriteUvRect_; }
  void SetSpriteUvRect(const Engine::Rect& r) { spriteUvRect_ = r; }
  float Width() const;
  float Height() const;
  int Size() const { return static_cast<int>(_size.z); }
  Engine::Sprite* sprite() const { return _sprite.Get(); }
  const DynamicInfo& dynamicInfo() const { return dyInfo; }
  // The attributes of the last SetValue.
  const RichTextParams& Attributes() const { return kv_; }

 private:
  bool Resolve();
  bool SetValueSprite(const std::string& spriteName, const std::string& iconType);
  bool SetValueAtlas(const std::string& spriteName, const std::string& atlasName);

  RichText* _richtext;
  Engine::Ref<Engine::Sprite> _sprite;  // an atlas's sprite; none for icons
  glm::vec3 _size{0, 0, 0};
  DynamicInfo dyInfo;
  std::u32string content_;
  int atlasIndex_ = 0;
  Engine::Rect spriteUvRect_{0, 0, 0, 0};
  // Per tag rather than shared: a loader may parse another rich text in the middle of
  // this tag's resolution.
  RichTextParams kv_;
};

}  // namespace Game
