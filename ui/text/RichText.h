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

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Action.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/ui/Text.h"
#include "ui/render/UIMaterialKey.h"
#include "ui/text/RichTextTags.h"

namespace Game {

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
  static constexpr int kMaxPlaceholders = 256;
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
  void _ParseText();
  void _ParseLinkTags(std::u32string& text);
  void _ParseSpriteTags(std::u32string& text);
  void parsedTagIndexOffset(int index, int offset);
  template <class Tag>
  void applyParsedTags(const std::vector<Tag*>* list) {
    for (RichTextTagBase* t : parsedTags) t->ApplyPreOffset();
    if (!list) return;
    for (Tag* t : *list)
      if (t->IsValid()) parsedTags.push_back(t);
  }
  void applyParsedTags() { applyParsedTags<RichTextTagBase>(nullptr); }
  RichTextLinkTag* _GetLinkTag(int index);
  void _ResetLinkTags(int startIndex);
  RichTextSpriteTag* _GetSpriteTag(int index);
  void _ResetSpriteTags(int startIndex);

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
  const std::map<RichTextTagBase*, ModifySpInfo>& ModifySpDic() const { return _ModifySpDic; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnRectTransformDimensionsChange() override;

 protected:
  void OnPopulateMesh(Engine::VertexHelper& vh) override;

  void _HandleSpriteTag(Engine::VertexHelper& vh, const Engine::TextGenerationSettings& settings,
                        const glm::vec2& snapOffset, const std::vector<Engine::UIVertex>& verts);
  void _HandleLinkTag(Engine::VertexHelper& vh, const Engine::TextGenerationSettings& settings,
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
  std::map<RichTextTagBase*, ModifySpInfo> _ModifySpDic;
  std::vector<std::unique_ptr<RichTextSpriteTag>> _spriteTags;
  int spriteTagCount_ = 0;
  int parseCount_ = 0;
};

}  // namespace Game
