#pragma once
// A text label with two markup tags of its own: links (clickable, optionally underlined)
// and sprites (an icon in the flow of the text, optionally animated, optionally with a
// caption). Each change of the text, the rectangle's size or the enabling parses the
// stored text once into the parse output, in which a link's markup is replaced by its
// text and a sprite's by a run of placeholder characters (U+00B7) as wide as the sprite;
// the base layout lays that output out, and the tags keep their ranges in it (code
// points). A placeholder run that would break over a line end gets "\r\n" before it.
//
// The mesh build draws one quad per resolved sprite from one of three texture slots
// (told apart by a mask in the vertex tangent), then the glyphs, then the links' hit
// boxes and underlines; a click raises onClick with the link's attributes or with none.
// The component writes its textures into the shared UI material key and needs a
// UIMaterialModifier on its object, which it adds. Main thread only.
//
// Tags: ranges of its parse output (code points, end inclusive) that a
// link or a sprite covers. One parse rewrites the text in passes; a tag recorded by an
// earlier pass is kept on its characters by pending offsets, gathered while a pass
// replaces markup (measured in the text as it was before that pass) and applied together
// when the pass ends. A tag counts once both its ends were set since its last reset, so a
// one-character tag at index 0 counts too. Tag objects are pooled by their component and
// reused by position across parses. Main thread only.

#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/render/Geometry.h"
#include "engine/ui/Text.h"
#include "ui/render/UIMaterialKey.h"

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
    // the atlas holds it; false otherwise. A due step advances the clock even when the
    // frame is missing; without a live atlas nothing changes, the clock included.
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

class RichText : public Engine::Text, public Engine::IPointerClickHandler, public IMMTProcesser {
 public:
  // A texture slot: the texture a sprite or atlas name resolved to, and its slot 0 to 2.
  struct RichTextTA {
    Engine::Ref<Engine::Texture2D> Texure;
    Engine::Ref<Engine::SpriteAtlas> Atlas;
    int AtlasIndex = 0;
  };
  // A run of one link on one line: its line and its first and last character there.
  struct BoxStruct {
    int line = 0;
    int start = 0;
    int end = 0;
    bool operator==(const BoxStruct&) const = default;
  };
  // A sprite drawn by the last mesh build: the mesh indices of earlier sprite quads of the
  // build (6 per quad) and the frame shown (zero until the first frame change).
  struct ModifySpInfo {
    RichTextSpriteTag* SpTag = nullptr;
    int StartI = 0;
    Engine::Rect UvRect{0, 0, 0, 0};
  };
  // Raised once per click on the component: the clicked link's attributes, or null when
  // the click hit no link. Copies of the component start with no listeners.
  class RichTextClickEvent : public Engine::Action<const RichTextParams*> {};

  // At most this many texture slots; later new textures do not resolve.
  static constexpr int kMaxTextureSlots = 3;
  // A sprite's placeholder run has at most this many characters, however wide it claims to be.
  static constexpr int kMaxPlaceholders = 512;
  static constexpr char32_t kPlaceholder = U'\u00B7';

  RichText();
  RichText(const RichText& other);
  ~RichText() override;

  // Registers "Game.RichText" with the label's fields.
  static void RegisterComponentType();

  // --- Text ---
  void SetText(std::string value) override;
  const std::string& parseOutputText() const { return _parseOutputText; }
  // The parse output as code points (what tag ranges index).
  const std::u32string& parseOutput() const { return parseOutput_; }

  float preferredWidth() override;
  float preferredHeight() override;
  // Sets the size delta to (width, 0) when width > 0, then the text, parses and measures.
  static float CalcPreferredHeight(RichText* richText, const std::string& str, float width = 0);

  // --- Parse ---
  void ParseText();
  void ParseLinkTags(std::u32string& text);
  void ParseSpriteTags(std::u32string& text);
  void parsedTagIndexOffset(int index, int offset);
  template <class Tag>
  void applyParsedTags(const std::vector<Tag*>* list) {
    for (RichTextTagBase* t : parsedTags) t->ApplyPreOffset();
    if (!list) return;
    for (Tag* t : *list)
      if (t->IsValid()) parsedTags.push_back(t);
  }
  void applyParsedTags() { applyParsedTags<RichTextTagBase>(nullptr); }
  RichTextLinkTag* GetLinkTag(int index);
  void ResetLinkTags(int startIndex);
  RichTextSpriteTag* GetSpriteTag(int index);
  void ResetSpriteTags(int startIndex);

  // Populates the cached generator unless string and settings equal the last ones;
  // logs "GeneratorPopulate Populate FAILED,STR=<str>" at error level on failure.
  bool GeneratorPopulate(const std::string& str);
  // Width of `str` in generator pixels, measured without touching the cached generators.
  float GetPreferredWidth(std::u32string_view str);
  Engine::TextGenerationSettings GetTextGenerationSettings() const;

  // --- Tags and layout, for the mesh build and for tests ---
  const std::vector<RichTextLinkTag*>& LinkTags() const { return mUnderlineTagInfos; }
  // The sprite pool: the objects of the current parse first, reset ones after.
  std::vector<RichTextSpriteTag*> GetSpriteTags() const;
  std::map<std::string, RichTextTA>& RTSDic() { return rtsDic; }
  void SetRTSDic(std::map<std::string, RichTextTA> d) { rtsDic = std::move(d); }
  RichTextClickEvent& onClick() { return m_OnClick; }
  void GetLines(std::vector<Engine::UILineInfo>& lines) const;
  const std::vector<Engine::UILineInfo>& GeneratorGetLines();
  const std::vector<Engine::UIVertex>& GeneratorGetVerts();
  // Parses run so far (for tests of what triggers one).
  int parseCount() const { return parseCount_; }

  // --- Mesh, clicks, animation, material key ---
  bool GetKey(MMTProcesserKey& key) override;
  void OnPointerClick(Engine::PointerEventData& e) override;
  std::vector<BoxStruct> ConstructBox(int startIndex, int endIndex);
  int GetCharLine(int charIndex);
  const std::map<RichTextTagBase*, ModifySpInfo>& ModifySpDic() const { return modifySpDic_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnRectTransformDimensionsChange() override;

 protected:
  void OnPopulateMesh(Engine::VertexHelper& vh) override;

  void HandleSpriteTag(Engine::VertexHelper& vh, const Engine::TextGenerationSettings& settings,
                       const glm::vec2& snapOffset, const std::vector<Engine::UIVertex>& verts);
  void HandleLinkTag(Engine::VertexHelper& vh, const Engine::TextGenerationSettings& settings,
                     const std::vector<Engine::UIVertex>& verts, const glm::vec2& snapOffset);
  void GetBounds(Engine::VertexHelper& vh, const std::vector<RichTextLinkTag*>& links,
                 const std::vector<Engine::UIVertex>& verts, const glm::vec2& snapOffset);
  void DrawUnderLine(Engine::VertexHelper& vh, const Engine::UIVertex& templateVertex, const glm::vec2& start,
                     float width, const Engine::Color& colour);

 private:
  friend class RichTextSpriteTag;

  // parsedTagIndexOffset, optionally keeping a start at `index` where it is.
  void ShiftParsedTags(int index, int offset, bool startAtIndexStays);

  // Tags whose indices move with the text while one parse rewrites it.
  std::list<RichTextTagBase*> parsedTags;
  Engine::UIVertex _tempVerts[4];
  Engine::TextGenerator mSizeGenerator;
  std::string _parseOutputText;
  std::u32string parseOutput_;
  Engine::TextGenerationSettings populatedSetting;
  std::string populatedStr;
  bool populated_ = false;
  std::map<std::string, RichTextTA> rtsDic;
  std::vector<RichTextLinkTag*> mUnderlineTagInfos;
  std::vector<std::unique_ptr<RichTextLinkTag>> _linkTags;
  RichTextClickEvent m_OnClick;
  std::map<RichTextTagBase*, ModifySpInfo> modifySpDic_;
  std::vector<std::unique_ptr<RichTextSpriteTag>> _spriteTags;
  int spriteTagCount_ = 0;
  int parseCount_ = 0;
};

}  // namespace Game
