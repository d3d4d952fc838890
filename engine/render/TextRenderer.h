#pragma once
// Text through SDL2_ttf in one font family (DejaVu Sans by default; the path can be set before
// the first use, or by the FENWATCH_FONT environment variable). Fonts are opened once per pixel
// size and weight; texts are laid out with colour tags, explicit line breaks and word wrapping
// inside a width, aligned in a rectangle. When the font cannot be opened, texts are simply not
// drawn (one warning in the log) and measure as empty.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CanvasTransform.h"
#include "engine/render/RichText.h"
#include "engine/render/TextStyle.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextureCache;

class TextRenderer {
public:
    static TextRenderer& Shared();
    static void SetDefaultFontPath(const std::string& path);
    static std::string DefaultFontPath();

    explicit TextRenderer(std::string fontPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool Available();
    TTF_Font* Font(int pixelSize, bool bold);

    struct Line {
        std::vector<TextRun> runs;
        float width = 0;
    };
    // Lays runs out in lines of at most maxWidth pixels (no limit when wrap is false or the
    // width is not positive) at a font of pixelSize.
    std::vector<Line> Layout(const std::vector<TextRun>& runs, int pixelSize, bool bold, float maxWidth, bool wrap);
    // Size in canvas pixels of a rich text in a given width (0: unlimited).
    Vector2 Measure(const std::string& richText, const TextStyle& style, float maxWidth = 0);
    // Draws into an output rectangle; `scale` is output pixels per canvas pixel.
    void Draw(SDL_Renderer* r, TextureCache& cache, const std::string& richText, RectF screen, const TextStyle& style,
              float scale, float alpha);

private:
    float RunWidth(TTF_Font* f, const std::string& s);
    std::string _path;
    std::string _boldPath;
    bool _tried = false;
    bool _ok = false;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
};

}  // namespace engine
