// What the shared parts of the platform folder ask of each other and of the
// pieces that differ per build; nothing outside platform/ includes this.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

// The 0x00RRGGBB rows of a surface, for the glyph blender (null pixels for
// no surface), with the surface's clip (SetClip: inside the surface, all of
// it when none is set). Valid until the surface is freed or its clip
// changes. SDL surfaces on the desktop (surface.cpp), plain memory in the
// browser (web/web_surface.cpp).
struct PixelRows {
  uint32_t* pixels = nullptr;
  int stride = 0;  // in pixels
  int width = 0, height = 0;
  DeviceRect clip;
};
PixelRows PixelsOf(Bitmap* bitmap);

// The face file that serves a family at weight 400 or 700 (empty if none);
// with `exact`, only a face of that very family with Greek letters will do.
// fontconfig on the desktop (face_files.cpp), the page's own two faces in
// the browser (web/web_faces.cpp).
std::string FindFaceFile(const std::string& family, int weight, bool exact);
