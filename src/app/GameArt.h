#pragma once

namespace platform {
class TextureLibrary;
}

// The pictures the game paints in code, put into the renderer's texture
// library under the names its scenes and screens use.
class GameArt {
public:
    static void AddPictures(platform::TextureLibrary& library);
};
