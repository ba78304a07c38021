// ImGui's font atlas as the window keeps it: one channel in GL, read back as white with the
// glyph's coverage for alpha (what the backend's four-channel texture would hold), and no
// copy of the pixels or the font file left behind. Under a software GL every texture is
// process memory, so four channels of a 48 px atlas cost four times what they need.
#pragma once

namespace desktop {

class FontTexture {
public:
    // After the backend's init and the fonts added, before the first frame.
    static void upload();
};

} // namespace desktop
