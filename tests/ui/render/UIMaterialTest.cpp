// The shared UI material key with its modifier and processors, and the framework's
// effect modifiers: what the canvas draws with, read from the canvas renderers and the
// render log, and how the shared materials are counted, pooled and dropped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/ComponentTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "ui/render/ComponentTypes.h"
#include "ui/render/UIEffectModifiers.h"
#include "ui/render/UIMaterialModifier.h"

namespace Game {
namespace {

using Engine::Color;
using Engine::Material;
using Engine::World;

// Writes the rich-text part of the key, as the rich text does.
struct RichTextProbe : Engine::MonoBehaviour, IMMTProcesser {
  // Not owned; the test that sets it keeps the texture alive.
  Engine::Object* texture = nullptr;
  // Writes the on flag in both states, so an inactive probe switches its part of the key off. The
  // return value says whether it takes part.
  bool GetKey(MMTProcesserKey& key) override {
    key.richTextOn = IsActiveAndEnabled();
    if (key.richTextOn) key.SetRichTextTexture(1, texture);
    return key.richTextOn;
  }
};

// Returns an empty list for null, so a missing material fails a comparison instead of crashing.
// The order is the material's own, and expected lists must follow it.
std::vector<std::string> KeywordsOf(const Material* m) {
  return m ? std::vector<std::string>(m->Keywords().begin(), m->Keywords().end())
           : std::vector<std::string>{};
}

class UIMaterialTest : public ::testing::Test {
 protected:
  // Several tests compare the cache count with absolute numbers, so each one has to start in a
  // world without earlier users.
  void SetUp() override {
    World::Reset();
    Engine::Screen::SetResolution(400, 200);
    root = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Root");
    root->AddComponent<Engine::Canvas>();
  }
  void TearDown() override { World::Reset(); }
  // Images become children of the root in the order of the calls, which lets a test find them
  // again by child index.
  Engine::Image* NewImage(const char* name) {
    Engine::GameObject* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>(name);
    go->transform()->SetParent(root->transform(), false);
    return go->AddComponent<Engine::Image>();
  }
  // Gives the material last handed to the canvas renderer, so a change shows here only after a
  // step has rebuilt the graphic.
  static Material* Drawn(Engine::Graphic* g) { return g->canvasRenderer()->GetMaterial(); }
  Engine::GameObject* root = nullptr;
};

// Adds one kind of processor per image and checks the keywords and blend value that result. The
// images stay alive through the loop, so the checks after it also show that later cases left the
// earlier materials alone.
TEST_F(UIMaterialTest, EachProcessorSwitchesItsVariantOnTheSharedMaterial) {
  Engine::Texture2D atlas("Atlas");
  struct Case {
    const char* name;
    // A plain function pointer cannot capture anything, which is why the texture is passed in as
    // an argument.
    void (*add)(Engine::GameObject*, Engine::Object*);
    std::vector<std::string> keywords;
    int srcBlend;
  };
  const Case cases[] = {
      {"grey",
       [](Engine::GameObject* go, Engine::Object*) {
         go->AddComponent<UIGray>()->maskColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
       },
       {"UI_GRAY"},
       5},
      {"soft clip",
       [](Engine::GameObject* go, Engine::Object*) { go->AddComponent<UISoftClip>()->SetLeft(3); },
       {"UI_SOFT_CLIP"},
       5},
      {"rich text",
       [](Engine::GameObject* go, Engine::Object* t) {
         // The probe is only a processor, so the modifier that collects the key is added by hand.
         // UIGray and UISoftClip bring theirs along.
         go->AddComponent<UIMaterialModifier>();
         go->AddComponent<RichTextProbe>()->texture = t;
       },
       {"UI_RICH_TEXT"},
       5},
      // On its own a model show turns soft clip on with an empty rectangle.
      {"model show",
       [](Engine::GameObject* go, Engine::Object*) { go->AddComponent<UIModelShowRT>(); },
       {"UI_MODEL_SHOW", "UI_SOFT_CLIP"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Image* image = NewImage(c.name);
    c.add(image->gameObject(), &atlas);
    World::Step(0.1f);
    Material* m = Drawn(image);
    // Fatal, because a graphic still drawn with its base material would make the checks that
    // follow meaningless.
    ASSERT_NE(m, image->GetMaterial());
    EXPECT_EQ(m->Name(), "UI/Standard");
    EXPECT_EQ(KeywordsOf(m), c.keywords);
    EXPECT_EQ(m->GetInt("_SrcBlend"), c.srcBlend);
  }
  // Children 0, 1 and 2 are the grey, soft clip and rich text images, in the order of the table.
  EXPECT_EQ(Drawn(root->transform()->Children()[0]->gameObject()->GetComponent<Engine::Image>())
                ->GetColor("_GrayMaskColor"),
            Color(0.1f, 0.2f, 0.3f, 0.4f));
  // The left size goes into the first component; the sizes that were not set stay 0.
  EXPECT_EQ(Drawn(root->transform()->Children()[1]->gameObject()->GetComponent<Engine::Image>())
                ->GetVector("_SoftSize"),
            glm::vec4(3, 0, 0, 0));
  // Slot 1 of the key's rich-text textures ends up in the property numbered 1.
  EXPECT_EQ(Drawn(root->transform()->Children()[2]->gameObject()->GetComponent<Engine::Image>())
                ->GetTexture("_AtlasTex1"),
            &atlas);
}

// Follows one material from two users to one, then into the pool, and out again under a different
// key.
TEST_F(UIMaterialTest, EqualKeysShareOneCountedMaterialThatThePoolHandsOnWhenReleased) {
  Engine::Image* a = NewImage("A");
  Engine::Image* b = NewImage("B");
  a->gameObject()->AddComponent<UIGray>();
  b->gameObject()->AddComponent<UIGray>();
  World::Step(0.1f);
  Material* shared = Drawn(a);
  EXPECT_EQ(Drawn(b), shared);
  // Copied by value, since the component holding the key is destroyed below while the key is still
  // needed for counting.
  const MMTProcesserKey key = *a->gameObject()->GetComponent<UIMaterialModifier>()->HeldKey();
  EXPECT_EQ(UIMaterialModifier::RefCountOf(key), 2);
  // A recomputation with the same key changes no count.
  a->SetMaterialDirty();
  World::Step(0.1f);
  // Had the recomputation taken a new reference without giving back the old one, the count would
  // be 3.
  EXPECT_EQ(UIMaterialModifier::RefCountOf(key), 2);
  Engine::Object::DestroyImmediate(a->gameObject());
  EXPECT_EQ(UIMaterialModifier::RefCountOf(key), 1);
  EXPECT_EQ(Drawn(b), shared);
  // Read just before the release, because the pool may already hold materials; only the increase
  // by one matters.
  const int parked = UIMaterialModifier::Pool().countInactive();
  Engine::Object::DestroyImmediate(b->gameObject());
  // The second image was the last user, so its entry leaves the cache and the material moves to
  // the pool instead of being destroyed.
  EXPECT_EQ(UIMaterialModifier::CacheCount(), 0);
  EXPECT_EQ(UIMaterialModifier::Pool().countInactive(), parked + 1);
  // The next new key takes the parked material, with its own settings.
  Engine::Image* c = NewImage("C");
  c->gameObject()->AddComponent<UISoftClip>();
  World::Step(0.1f);
  EXPECT_EQ(Drawn(c), shared);
  // The old key's UI_GRAY is gone: taking a material from the pool sets its keywords afresh for
  // the new key.
  EXPECT_EQ(KeywordsOf(shared), std::vector<std::string>{"UI_SOFT_CLIP"});
  // What the new key does not write stays from the old one.
  EXPECT_TRUE(shared->HasProperty("_GrayMaskColor"));
  // The render log draws it.
  Engine::Graphics::ClearLog();
  Engine::Graphics::RenderFrame();
  ASSERT_NE(Engine::Graphics::RenderLog().back().FindUI("C"), nullptr);
  EXPECT_EQ(Engine::Graphics::RenderLog().back().FindUI("C")->materialId, shared->GetInstanceID());
}

// Removes entries from a well-filled cache and looks up each of the rest, since taking one key out
// of a hash table must not hide others stored near it.
TEST_F(UIMaterialTest, ReleasingOneKeyLeavesTheOthersFound) {
  std::vector<Engine::Image*> images;
  images.reserve(40);
  for (int i = 0; i < 40; ++i) {
    Engine::Image* image = NewImage("Image");
    // Whole-number steps are far larger than the key's comparison tolerance, so 40 images give 40
    // separate entries.
    image->gameObject()->AddComponent<UISoftClip>()->SetLeft(static_cast<float>(i));
    images.push_back(image);
  }
  World::Step(0.1f);
  // Remembers which material belonged to which image before any release, to compare with the
  // lookups afterwards.
  std::vector<Material*> materials(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) materials[i] = Drawn(images[i]);
  EXPECT_EQ(UIMaterialModifier::CacheCount(), 40);
  for (std::size_t i = 0; i < images.size(); i += 3)
    Engine::Object::DestroyImmediate(images[i]->gameObject());
  // Indices 0, 3, 6 up to 39 are 14 images, and 40 - 14 = 26.
  EXPECT_EQ(UIMaterialModifier::CacheCount(), 26);
  for (std::size_t i = 0; i < images.size(); ++i) {
    // These images have been destroyed and their pointers must not be followed.
    if (i % 3 == 0) continue;
    const MMTProcesserKey* key = images[i]->gameObject()->GetComponent<UIMaterialModifier>()->HeldKey();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(UIMaterialModifier::RefCountOf(*key), 1) << i;
    // The entry must not only exist but still lead to the same material as before the releases.
    EXPECT_EQ(UIMaterialModifier::Lookup(*key), materials[i]) << i;
  }
}

// Switches two processors off one after the other. The image goes from a combined entry to a
// soft-clip entry and then back to its own material, giving up the old reference each time.
TEST_F(UIMaterialTest, DisablingAProcessorMovesTheReferenceAndAnInactiveOneLeavesTheBaseMaterial) {
  Engine::Image* image = NewImage("Image");
  UIGray* gray = image->gameObject()->AddComponent<UIGray>();
  UISoftClip* clip = image->gameObject()->AddComponent<UISoftClip>();
  World::Step(0.1f);
  EXPECT_EQ(KeywordsOf(Drawn(image)), (std::vector<std::string>{"UI_GRAY", "UI_SOFT_CLIP"}));
  gray->SetEnabled(false);
  World::Step(0.1f);
  EXPECT_EQ(KeywordsOf(Drawn(image)), std::vector<std::string>{"UI_SOFT_CLIP"});
  // Only the soft-clip entry is left; the entry for both variants together lost its only user.
  EXPECT_EQ(UIMaterialModifier::CacheCount(), 1);
  clip->SetEnabled(false);
  World::Step(0.1f);
  EXPECT_EQ(Drawn(image), image->GetMaterial());
  // With no active processor there is no key to hold, so the last entry is released too.
  EXPECT_EQ(UIMaterialModifier::CacheCount(), 0);
}

// An active model show switches soft clip on with an empty rectangle. This checks that a disabled
// one writes neither that rectangle nor its blend value over the settings of the soft clip beside
// it.
TEST_F(UIMaterialTest, AnInactiveModelShowLeavesAnActiveSoftClipOn) {
  Engine::Image* image = NewImage("Image");
  image->gameObject()->AddComponent<UISoftClip>()->SetTop(2);
  UIModelShowRT* show = image->gameObject()->AddComponent<UIModelShowRT>();
  show->SetEnabled(false);
  World::Step(0.1f);
  EXPECT_EQ(KeywordsOf(Drawn(image)), std::vector<std::string>{"UI_SOFT_CLIP"});
  // The top size is the second component, and the 2 set above survives.
  EXPECT_EQ(Drawn(image)->GetVector("_SoftSize"), glm::vec4(0, 2, 0, 0));
  EXPECT_EQ(Drawn(image)->GetInt("_SrcBlend"), 5);
}

TEST_F(UIMaterialTest, AStandardBaseMaterialPassesThroughAndTheHeldEntryComesBackAfterIt) {
  Engine::Image* image = NewImage("Image");
  image->gameObject()->AddComponent<UIGray>();
  World::Step(0.1f);
  Material* shared = Drawn(image);
  // A base that already uses the shared materials' shader is drawn as it is, without the image's
  // grey being applied to it.
  auto standard = Material::Create("UI/Standard");
  image->SetMaterial(standard);
  World::Step(0.1f);
  EXPECT_EQ(Drawn(image), standard.get());
  // The variant must not be written into a material that belongs to the caller.
  EXPECT_TRUE(KeywordsOf(standard.get()).empty());
  // Back to a plain base with the same key: the shared entry, not the standard base.
  image->SetMaterial(nullptr);
  World::Step(0.1f);
  EXPECT_EQ(Drawn(image), shared);
  // The count is 1, not 2: the modifier kept its reference while the standard base was drawn and
  // took no second one on returning.
  EXPECT_EQ(
      UIMaterialModifier::RefCountOf(*image->gameObject()->GetComponent<UIMaterialModifier>()->HeldKey()), 1);
}

// The stencil value is read from the base material into the key. Without it, equal processors at
// different mask depths would share one material and one of them would be drawn with the wrong
// stencil.
TEST_F(UIMaterialTest, GraphicsUnderDifferentStencilsNeverShareAMaterial) {
  auto outer = Material::Create("UI/Default");
  outer->SetInt("_Stencil", 1);
  auto inner = Material::Create("UI/Default");
  inner->SetInt("_Stencil", 3);
  // A separate material with the same stencil as inner, to show that the stencil value counts and
  // not which base object it came from.
  auto innerToo = Material::Create("UI/Default");
  innerToo->SetInt("_Stencil", 3);
  Engine::Image* a = NewImage("A");
  Engine::Image* b = NewImage("B");
  Engine::Image* c = NewImage("C");
  a->SetMaterial(outer);
  b->SetMaterial(inner);
  c->SetMaterial(innerToo);
  for (Engine::Image* i : {a, b, c}) i->gameObject()->AddComponent<UIGray>();
  World::Step(0.1f);
  EXPECT_NE(Drawn(a), Drawn(b));
  EXPECT_EQ(Drawn(b), Drawn(c));
  // The shared material also carries the stencil value over, so masking still works with the
  // replaced material.
  EXPECT_EQ(Drawn(a)->GetInt("_Stencil"), 1);
  EXPECT_EQ(Drawn(b)->GetInt("_Stencil"), 3);
}

// Compares pairs of keys directly. Values of a variant take part only while that variant is on,
// and sizes match within a small tolerance. Keys are plain data, so no world or fixture is needed.
TEST(MMTKeyTest, OffVariantsTakeNoPartAndValuesCompareWithinTheTolerance) {
  Engine::Texture2D t1("T1"), t2("T2");
  struct Case {
    const char* name;
    // Fill the two keys of a pair. Both receive the same two textures and pick the ones they need.
    void (*x)(MMTProcesserKey&, Engine::Object*, Engine::Object*);
    void (*y)(MMTProcesserKey&, Engine::Object*, Engine::Object*);
    bool equal;
  };
  using K = MMTProcesserKey;
  using O = Engine::Object*;
  const Case cases[] = {
      {"grey off, colours differ", [](K& k, O, O) { k.grayMaskColor = Color::Red(); }, [](K&, O, O) {}, true},
      {"grey on, colours differ",
       [](K& k, O, O) {
         k.grayOn = true;
         k.grayMaskColor = Color::Red();
       },
       [](K& k, O, O) { k.grayOn = true; }, false},
      {"soft clip on, within tolerance",
       [](K& k, O, O) {
         k.softClipOn = true;
         k.softClipSize = {1, 1, 1, 1};
       },
       [](K& k, O, O) {
         k.softClipOn = true;
         // Differs from the other key by about 0.000001 in one component, which has to count as
         // equal.
         k.softClipSize = {1, 1, 1, 1.000001f};
       },
       true},
      {"soft clip off, sizes differ",
       [](K& k, O, O) {
         k.softClipSize = {5, 0, 0, 0};
       },
       [](K&, O, O) {}, true},
      {"rich text off, textures differ", [](K& k, O a, O) { k.SetRichTextTexture(1, a); },
       [](K& k, O, O b) { k.SetRichTextTexture(1, b); }, true},
      {"rich text on, textures differ",
       [](K& k, O a, O) {
         k.richTextOn = true;
         k.SetRichTextTexture(2, a);
       },
       [](K& k, O, O b) {
         k.richTextOn = true;
         k.SetRichTextTexture(2, b);
       },
       false},
      {"model show differs", [](K& k, O, O) { k.modelShow = true; }, [](K&, O, O) {}, false},
      {"stencil differs", [](K& k, O, O) { k.stencil.ref = 2; }, [](K&, O, O) {}, false},
  };
  const auto& cmp = MMTToolkit::GetKeyComparer();
  for (const Case& c : cases) {
    MMTProcesserKey x, y;
    c.x(x, &t1, &t2);
    c.y(y, &t1, &t2);
    EXPECT_EQ(cmp.Equals(x, y), c.equal) << c.name;
    if (c.equal) {
      // Equal keys must have equal hashes, or a lookup would miss an existing entry. Unequal keys
      // may share a hash, so nothing is asked of them.
      EXPECT_EQ(cmp.GetHashCode(x), cmp.GetHashCode(y)) << c.name;
    }
  }
}

// --- the framework's effect modifiers ---

TEST_F(UIMaterialTest, GreyAndBlurLevelsPickTheirSharedEffectMaterial) {
  struct Case {
    const char* name;
    bool blur;
    int level;
    const char* shader;  // null: the base material
    bool lerpKeyword;
    const char* property;
    float value;
  };
  // Grey 255 means full colour and needs no material, 254 blends by 254 / 255, and 0 is fully grey
  // without the blend keyword. Blur distance is level / 255 * 0.05, so 255 gives 0.05. For 256 the
  // level wraps to 0 as a byte, yet a blur material is still used, whereas 0 and negative levels
  // use none.
  const Case cases[] = {
      {"grey 255", false, 255, nullptr, false, nullptr, 0},
      {"grey 254", false, 254, "UI/Grayscale", true, "_GrayLerp", 254.0f / 255.0f},
      {"grey 0", false, 0, "UI/Grayscale", false, nullptr, 0},
      {"blur 255", true, 255, "UI/Blur", false, "_Distance", 0.05f},
      {"blur 256 is level 0", true, 256, "UI/Blur", false, "_Distance", 0},
      {"blur 0", true, 0, nullptr, false, nullptr, 0},
      {"blur -3", true, -3, nullptr, false, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Image* image = NewImage(c.name);
    if (c.blur)
      image->gameObject()->AddComponent<Velmora::UIBlur>()->SetBlur(c.level);
    else
      image->gameObject()->AddComponent<Velmora::UIGrayscale>()->SetGrayScale(c.level);
    World::Step(0.1f);
    Material* m = Drawn(image);
    // Rows without a shader expect the image's own material, so the checks on effect materials are
    // skipped.
    if (!c.shader) {
      EXPECT_EQ(m, image->GetMaterial());
      continue;
    }
    EXPECT_EQ(m->Name(), c.shader);
    EXPECT_EQ(m->IsKeywordEnabled("GRAYSCALE_LERP"), c.lerpKeyword);
    // Grey 0 has no value to check, as its shader runs without the blend.
    if (c.property) {
      EXPECT_FLOAT_EQ(m->GetFloat(c.property), c.value);
    }
  }
}

// Two images share a material per level. It lives as long as one enabled component holds it, and
// each component gives back the level it took, whatever its field says by then.
TEST_F(UIMaterialTest, EffectMaterialsLiveWhileAnEnabledComponentHoldsThem) {
  Engine::Image* a = NewImage("A");
  Engine::Image* b = NewImage("B");
  auto* ga = a->gameObject()->AddComponent<Velmora::UIGrayscale>();
  auto* gb = b->gameObject()->AddComponent<Velmora::UIGrayscale>();
  ga->SetGrayScale(128);
  gb->SetGrayScale(128);
  World::Step(0.1f);
  // This reference does not keep the material alive: it turns false once the material is
  // destroyed, which the checks below use.
  Engine::Ref<Material> shared(Drawn(a));
  EXPECT_EQ(Drawn(b), shared.Get());
  EXPECT_EQ(Velmora::UIEffectMaterialCache::GrayscaleUsers(128), 2);
  ga->SetEnabled(false);
  World::Step(0.1f);
  EXPECT_EQ(Drawn(a), a->GetMaterial());
  // The second component still holds level 128, so the material has to outlive the first one's
  // release.
  EXPECT_TRUE(shared);
  // The field changed behind the component's back: it still gives back what it took.
  gb->grayscale = 7;
  gb->SetEnabled(false);
  // Releasing by the field's current 7 would leave one user at 128 for good; the component
  // remembers the level it acquired.
  EXPECT_EQ(Velmora::UIEffectMaterialCache::GrayscaleUsers(128), 0);
  EXPECT_FALSE(shared);
  // A change through the setter releases the old level; the graphic asks again itself.
  auto* blur = a->gameObject()->AddComponent<Velmora::UIBlur>();
  World::Step(0.1f);
  // A new blur starts at level 255, so it holds that material before any call to the setter.
  EXPECT_EQ(Velmora::UIEffectMaterialCache::BlurUsers(255), 1);
  blur->SetBlur(51);
  World::Step(0.1f);
  EXPECT_EQ(Velmora::UIEffectMaterialCache::BlurUsers(255), 0);
  EXPECT_EQ(Velmora::UIEffectMaterialCache::BlurUsers(51), 1);
  // 51 / 255 * 0.05 = 0.01.
  EXPECT_FLOAT_EQ(Drawn(a)->GetFloat("_Distance"), 0.01f);
}

TEST_F(UIMaterialTest, AFlashMaskNeedsItsTexture) {
  Engine::Texture2D mask("Mask");
  Engine::Image* image = NewImage("Image");
  auto* flash = image->gameObject()->AddComponent<Velmora::UIFlashMask>();
  // Written as a field before the first step, so the material is created with this speed.
  flash->speed = 51;
  World::Step(0.1f);
  // Without a mask texture no effect material is taken, although the component is enabled.
  EXPECT_EQ(Drawn(image), image->GetMaterial());
  flash->SetMaskTexture(&mask);
  World::Step(0.1f);
  EXPECT_EQ(Drawn(image)->Name(), "UI/Blur");
  // Here the distance is speed / 255, so 51 gives 0.2.
  EXPECT_FLOAT_EQ(Drawn(image)->GetFloat("_Distance"), 0.2f);
  // Materials are shared by the pair of texture and speed; the texture is identified by its
  // instance id.
  const Velmora::UIEffectMaterialCache::FlashMaskKey key{mask.GetInstanceID(), 51};
  EXPECT_EQ(Velmora::UIEffectMaterialCache::FlashMaskUsers(key), 1);
  flash->SetMaskTexture(nullptr);
  // Removing the texture gives the material back at once, while the image returns to its base only
  // with the next step.
  EXPECT_EQ(Velmora::UIEffectMaterialCache::FlashMaskUsers(key), 0);
  World::Step(0.1f);
  EXPECT_EQ(Drawn(image), image->GetMaterial());
}

// Builds the modifiers from JSON and checks that their fields reach the drawn materials, as they
// do when set from code.
TEST_F(UIMaterialTest, ATemplateBuildsTheModifiersWithTheirFields) {
  // Both sets of types must be registered before the build, which finds components by the names in
  // the JSON.
  Engine::RegisterUIComponentTypes();
  RegisterUIRenderComponentTypes();
  const auto data = nlohmann::json::parse(R"({"name": "Panel", "components": [{"type": "RectTransform"},
      {"type": "Canvas"}], "children": [
      {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Game.UIGray", "fields": {"maskColor": [0.5, 0.5, 0.5, 1]}},
        {"type": "Game.UISoftClip", "fields": {"size": [1, 2, 3, 4]}}]},
      {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Velmora.UIGrayscale", "fields": {"grayscale": 254}}]},
      {"name": "Mask", "components": [{"type": "RectTransform"}, {"type": "RectMask2D"}], "children": [
        {"name": "Fx", "components": [{"type": "RectTransform"}, {"type": "Game.ClippableRenderer"}]}]}]})");
  std::string error;
  Engine::GameObject* panel = Engine::BuildObjectTree(data, nullptr, nullptr, nullptr, error);
  // Fatal, and it prints the builder's message, since everything below reads from the panel.
  ASSERT_NE(panel, nullptr) << error;
  World::Step(0.1f);
  // Children are found by their position in the JSON: 0 is the icon, 1 the button and 2 the mask.
  auto* icon = panel->transform()->Children()[0]->gameObject()->GetComponent<Engine::Image>();
  Material* m = Drawn(icon);
  EXPECT_EQ(KeywordsOf(m), (std::vector<std::string>{"UI_GRAY", "UI_SOFT_CLIP"}));
  EXPECT_EQ(m->GetColor("_GrayMaskColor"), Color(0.5f, 0.5f, 0.5f, 1));
  // The four numbers of the size field arrive in the vector in the same order.
  EXPECT_EQ(m->GetVector("_SoftSize"), glm::vec4(1, 2, 3, 4));
  auto* button = panel->transform()->Children()[1]->gameObject()->GetComponent<Engine::Image>();
  EXPECT_FLOAT_EQ(Drawn(button)->GetFloat("_GrayLerp"), 254.0f / 255.0f);
  auto* mask = panel->transform()->Children()[2]->gameObject()->GetComponent<Engine::RectMask2D>();
  // The clipping component registers with the mask above it even though its object has no renderer
  // to clip.
  EXPECT_EQ(mask->clippableCount(), 1);
}

}  // namespace
}  // namespace Game
