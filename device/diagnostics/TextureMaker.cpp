/*
 * Builds small square textures by asking a rule for the colour of every pixel. The public
 * functions differ only in that rule, the size and the filter; Make does the shared work of
 * creating, filling and uploading.
 */
#include "device/diagnostics/TextureMaker.h"

#include <cstdlib>
#include <string>

namespace Velmora {

namespace {

// `pick` is called as pick(x, y) and is not kept after the return, which is why the callers'
// lambdas may capture their arguments by reference.
template <class Pick>
TextureMaker::Texture Make(const char* name, int size, bool point, Pick pick) {
  // A size of zero or less gives a 1 × 1 texture. The callers' rules still compute with the size
  // they were given.
  const int n = size > 0 ? size : 1;
  auto t = std::make_shared<Engine::Texture2D>(std::string(name), n, n, "RGBA32", false);
  t->wrapMode = "Clamp";
  t->filterMode = point ? "Point" : "Bilinear";
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) t->SetPixel(x, y, pick(x, y));
  t->Apply();
  return t;
}

}  // namespace

TextureMaker::Texture TextureMaker::Monochromatic(int size, const Engine::Color& color) {
  return Make("Monochromatic", size, false, [&](int, int) { return color; });
}

TextureMaker::Texture TextureMaker::Monochromatic(const Engine::Color& color) {
  return Make("Monochromatic", 1, true, [&](int, int) { return color; });
}

TextureMaker::Texture TextureMaker::Gray(float gray) {
  return Make("Gray", 1, true, [&](int, int) { return Engine::Color(gray, gray, gray, 1); });
}

TextureMaker::Texture TextureMaker::Gray(int size, float gray) {
  return Make("Gray", size, false, [&](int, int) { return Engine::Color(gray, gray, gray, 1); });
}

// The comparison is strict, so the rim itself is `bg`. With size 8, r is 4: pixel (1, 4) has
// distance 9 < 16 and is `fg`, while (0, 4) has 16 and is `bg`.
TextureMaker::Texture TextureMaker::Dot(int size, const Engine::Color& fg, const Engine::Color& bg) {
  const int r = size / 2;
  return Make("Dot", size, false,
              [&](int x, int y) { return (x - r) * (x - r) + (y - r) * (y - r) < r * r ? fg : bg; });
}

// With size 4, h is 2, so `fg` covers columns 0 and 1 of row 3 only; row 2 is the middle and stays
// `bg`.
TextureMaker::Texture TextureMaker::CornerTopLeft(int size, const Engine::Color& fg,
                                                  const Engine::Color& bg) {
  const int h = size / 2;
  return Make("CornerTopLeft", size, false, [&](int x, int y) { return x < h && y > h ? fg : bg; });
}

TextureMaker::Texture TextureMaker::CornerTopRight(int size, const Engine::Color& fg,
                                                   const Engine::Color& bg) {
  const int h = size / 2;
  return Make("CornerTopRight", size, false, [&](int x, int y) { return x > h && y > h ? fg : bg; });
}

TextureMaker::Texture TextureMaker::CornerBottomLeft(int size, const Engine::Color& fg,
                                                     const Engine::Color& bg) {
  const int h = size / 2;
  return Make("CornerBottomLeft", size, false, [&](int x, int y) { return x < h && y < h ? fg : bg; });
}

TextureMaker::Texture TextureMaker::CornerBottomRight(int size, const Engine::Color& fg,
                                                      const Engine::Color& bg) {
  const int h = size / 2;
  return Make("CornerBottomRight", size, false, [&](int x, int y) { return x > h && y < h ? fg : bg; });
}

// The first test follows the diagonal x = y, the second the line x + y = size. With size 8 and
// thickness 1, pixel (0, 7) is `fg` because |0 + 7 - 8| is 1, and (0, 6) is `bg` because the
// second test gives 2 and the first 6.
TextureMaker::Texture TextureMaker::Cross(int size, int thickness, const Engine::Color& fg,
                                          const Engine::Color& bg) {
  return Make("Cross", size, false, [&](int x, int y) {
    return std::abs(x - y) <= thickness || std::abs(x + y - size) <= thickness ? fg : bg;
  });
}

}  // namespace Velmora
