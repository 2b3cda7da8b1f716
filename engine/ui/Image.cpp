#include "engine/ui/Image.h"

#include "engine/core/ComponentFields.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

void ResizeTo(Component& c, float w, float h) {
  auto* rt = dynamic_cast<RectTransform*>(c.transform());
  if (!rt) return;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
}

}  // namespace

template <>
struct EnumNames<Image::Type> {
  static constexpr std::pair<const char*, Image::Type> names[] = {{"Simple", Image::Type::Simple},
                                                                  {"Sliced", Image::Type::Sliced},
                                                                  {"Tiled", Image::Type::Tiled},
                                                                  {"Filled", Image::Type::Filled}};
};

template <>
struct RecordFields<RawImage::UVRect> {
  static constexpr auto members = std::tuple{
      RecordMember{"x", &RawImage::UVRect::x}, RecordMember{"y", &RawImage::UVRect::y},
      RecordMember{"width", &RawImage::UVRect::width}, RecordMember{"height", &RawImage::UVRect::height}};
};

void Image::RegisterComponentType() {
  ComponentRegistry::Register<Image>("Image")
      .Field("color", &Image::color_)
      .Field("raycastTarget", &Image::raycastTarget_)
      .Field("sprite", &Image::sprite_)
      .Field("type", &Image::type_)
      .Field("preserveAspect", &Image::preserveAspect_)
      .Field("fillCenter", &Image::fillCenter_);
}

void RawImage::RegisterComponentType() {
  ComponentRegistry::Register<RawImage>("RawImage")
      .Field("color", &RawImage::color_)
      .Field("raycastTarget", &RawImage::raycastTarget_)
      .Field("texture", &RawImage::texture_)
      .Field("uvRect", &RawImage::uvRect_);
}

void Image::SetSprite(Sprite* s) {
  if (sprite_.Get() == s) return;
  sprite_ = s;
  SetAllDirty();
}

void Image::SetOverrideSprite(Sprite* s) {
  if (overrideSprite_.Get() == s) return;
  overrideSprite_ = s;
  SetAllDirty();
}

Sprite* Image::ActiveSprite() const {
  if (Sprite* o = overrideSprite_.Get()) return o;
  return sprite_.Get();
}

void Image::SetType(Type t) {
  if (type_ == t) return;
  type_ = t;
  SetVerticesDirty();
}

void Image::SetPreserveAspect(bool p) {
  if (preserveAspect_ == p) return;
  preserveAspect_ = p;
  SetVerticesDirty();
}

void Image::SetFillCenter(bool f) {
  if (fillCenter_ == f) return;
  fillCenter_ = f;
  SetVerticesDirty();
}

void Image::SetNativeSize() {
  Sprite* s = ActiveSprite();
  if (!s) return;
  ResizeTo(*this, s->width, s->height);
  SetAllDirty();
}

void RawImage::SetTexture(Texture2D* t) {
  if (texture_.Get() == t) return;
  texture_ = t;
  SetAllDirty();
}

void RawImage::SetUVRect(const UVRect& r) {
  if (uvRect_ == r) return;
  uvRect_ = r;
  SetVerticesDirty();
}

void RawImage::SetNativeSize() {
  Texture2D* t = texture_.Get();
  if (!t) return;
  ResizeTo(*this, static_cast<float>(t->width) * uvRect_.width,
           static_cast<float>(t->height) * uvRect_.height);
  SetAllDirty();
}

}  // namespace Engine
