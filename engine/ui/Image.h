#pragma once
// Images and raw images: graphics that show a sprite or a whole texture. Setters only
// store the value and mark the graphic dirty; the canvas update rebuilds the vertices:
//   - simple (and filled, drawn whole): one quad over the rect with the sprite's uv
//     (fitted to the sprite's aspect, placed by the pivot, with preserveAspect);
//   - sliced: nine quads, the border parts unstretched (the sprite's border divided by
//     its pixelsPerUnit / 100, shrunk evenly when the rect is smaller), the centre left
//     out without fillCenter; a sprite without a border draws as simple;
//   - tiled: the centre repeated at the sprite's size (the part inside the border), the
//     edges repeated along their length, the last tile cut with its uv;
// each quad top-left, top-right, bottom-right, bottom-left, in the graphic's colour.
// Without a sprite an image is one quad with uv (0, 0)-(1, 1). A raw image is one quad
// with its uv rect. Main thread only.

#include "engine/assets/AssetObjects.h"
#include "engine/assets/DataAssets.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Image : public MaskableGraphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

  Image() = default;
  Image(const Image& other) = default;

  Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(Sprite* s);
  // Shown instead of the sprite while set (selectables swap their state sprites here).
  Sprite* OverrideSprite() const { return overrideSprite_.Get(); }
  void SetOverrideSprite(Sprite* s);
  // The override sprite when set, else the sprite.
  Sprite* ActiveSprite() const;

  Type GetType() const { return type_; }
  void SetType(Type t);
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool p);
  bool FillCenter() const { return fillCenter_; }
  void SetFillCenter(bool f);

  // Resizes the rect transform to the active sprite's size in UI units; nothing without one.
  void SetNativeSize();
  // The size a layout would give the image: the active sprite's size in UI units when
  // simple or filled, its border for sliced and tiled; 0 without a sprite.
  float preferredWidth() const;
  float preferredHeight() const;
  // The active sprite's texture.
  Object* mainTexture() const override;

  // Registers "Image" with its template fields.
  static void RegisterComponentType();

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Ref<Sprite> sprite_;
  Ref<Sprite> overrideSprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
};

class RawImage : public MaskableGraphic {
 public:
  struct UVRect {
    float x = 0, y = 0, width = 1, height = 1;
    bool operator==(const UVRect&) const = default;
  };

  RawImage() = default;
  RawImage(const RawImage& other) = default;

  Texture2D* GetTexture() const { return texture_.Get(); }
  void SetTexture(Texture2D* t);
  // A render target shown instead of the texture while set (a camera's output).
  RenderTexture* GetRenderTexture() const { return renderTexture_.Get(); }
  void SetRenderTexture(RenderTexture* t);
  const UVRect& GetUVRect() const { return uvRect_; }
  void SetUVRect(const UVRect& r);

  // Resizes the rect transform to the texture's size times the uv rect; nothing without one.
  void SetNativeSize();
  Object* mainTexture() const override;

  // Registers "RawImage" with its template fields.
  static void RegisterComponentType();

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Ref<Texture2D> texture_;
  Ref<RenderTexture> renderTexture_;
  UVRect uvRect_;
};

}  // namespace Engine
