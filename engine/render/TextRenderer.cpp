/*
 * Turns rich text into lines of coloured runs and draws each run as a cached texture. Measure and
 * Draw both parse the colour tags and go through Layout, which wraps with widths taken from the
 * same font that renders the glyphs, so the measured and the drawn sizes agree at equal pixel
 * sizes. Fonts come from Font, which checks Available first and then keeps one handle per pixel
 * size and weight. Draw works at output resolution, keeps white glyphs in the TextureCache and
 * tints them as it copies them.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
// A function-local static is built on first use, so the path can be set even from another file's
// static initialiser.
std::string& DefaultPathStore() {
    static std::string p;
    return p;
}
}  // namespace

void TextRenderer::SetDefaultFontPath(const std::string& path) { DefaultPathStore() = path; }

// The path given in code wins, then a non-empty FENWATCH_FONT, then the compiled-in default.
std::string TextRenderer::DefaultFontPath() {
    if (!DefaultPathStore().empty()) return DefaultPathStore();
    if (const char* env = std::getenv("FENWATCH_FONT"); env && *env) return env;
    return FENWATCH_DEFAULT_FONT;
}

TextRenderer& TextRenderer::Shared() {
    // The path is read once, on the first call; setting another default later does not change this
    // instance.
    static TextRenderer t(DefaultFontPath());
    return t;
}

TextRenderer::TextRenderer(std::string fontPath) : _path(std::move(fontPath)) {
    // The bold face sits beside the regular one in the font package ("X.ttf" -> "X-Bold.ttf").
    if (_path.size() > 4 && _path.ends_with(".ttf")) {
        std::string b = _path.substr(0, _path.size() - 4) + "-Bold.ttf";
        std::error_code ec;
        // The error_code form of exists reports trouble as false instead of throwing, so an
        // unreadable path just leaves _boldPath empty and Font falls back to a synthetic bold.
        if (std::filesystem::exists(b, ec)) _boldPath = b;
    }
}

TextRenderer::~TextRenderer() {
    // Fonts of the shared instance may outlive TTF_Quit at exit; close only while ttf is up.
    if (TTF_WasInit())
        for (auto& [k, f] : _fonts)
            if (f) TTF_CloseFont(f);
}

// Tries once and remembers the answer: _tried is set before the attempt, so a failure is logged a
// single time and later calls return false without touching the disk. The font opened here only
// proves that the regular face loads; Font opens the sizes that are really used.
bool TextRenderer::Available() {
    if (!_tried) {
        _tried = true;
        if (!TTF_WasInit() && TTF_Init() != 0) {
            Debug::LogWarning(std::string("text: SDL_ttf init failed: ") + TTF_GetError());
            return _ok = false;
        }
        TTF_Font* f = TTF_OpenFont(_path.c_str(), 16);
        if (!f) {
            Debug::LogWarning("text: cannot open font " + _path + ": " + TTF_GetError());
            return _ok = false;
        }
        TTF_CloseFont(f);
        _ok = true;
    }
    return _ok;
}

TTF_Font* TextRenderer::Font(int pixelSize, bool bold) {
    if (!Available()) return nullptr;
    // Clamped before the key is made, so sizes of 1000 and above share one entry.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    const std::string& path = (bold && !_boldPath.empty()) ? _boldPath : _path;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    // Without a bold file the regular face is opened under the bold key and thickened by SDL_ttf.
    // The style belongs to the handle, which is why the two weights must not share one.
    if (f && bold && _boldPath.empty()) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    // A null is stored too, so a size that failed to open is not tried again.
    _fonts[key] = f;
    return f;
}

float TextRenderer::RunWidth(TTF_Font* f, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return static_cast<float>(w);
}

// Splits the runs into words, adds them to the last line and starts a new line at '\n' or when a
// word does not fit. A missing font gives no lines at all, while empty text gives one empty line;
// callers rely on that difference.
std::vector<TextRenderer::Line> TextRenderer::Layout(const std::vector<TextRun>& runs, int pixelSize, bool bold,
                                                     float maxWidth, bool wrap) {
    std::vector<Line> lines(1);
    TTF_Font* f = Font(pixelSize, bold);
    if (!f) return {};
    bool limit = wrap && maxWidth > 0;

    // Neighbouring pieces of one colour are merged, so a line becomes few textures and is measured
    // as it will be drawn.
    auto append = [&](Line& line, const std::string& text, Color c) {
        if (text.empty()) return;
        if (!line.runs.empty() && line.runs.back().color == c)
            line.runs.back().text += text;
        else
            line.runs.push_back({text, c});
    };
    auto measure = [&](const Line& line) {
        float w = 0;
        for (auto& r : line.runs) w += RunWidth(f, r.text);
        return w;
    };
    // Blanks at a line's end would shift centred and right-aligned text, so they go before the
    // width is taken. Runs left empty go as well, and the search continues in the run before.
    auto trimEnd = [&](Line& line) {
        while (!line.runs.empty()) {
            auto& t = line.runs.back().text;
            while (!t.empty() && t.back() == ' ') t.pop_back();
            if (!t.empty()) break;
            line.runs.pop_back();
        }
    };

    for (auto& run : runs) {
        std::size_t i = 0;
        const std::string& s = run.text;
        while (i < s.size()) {
            if (s[i] == '\n') {
                trimEnd(lines.back());
                lines.back().width = measure(lines.back());
                lines.emplace_back();
                ++i;
                continue;
            }
            // A word with the blanks that follow it.
            std::size_t j = i;
            while (j < s.size() && s[j] != ' ' && s[j] != '\n') ++j;
            while (j < s.size() && s[j] == ' ') ++j;
            // The token holds at least one character, since s[i] is not a line break here; that
            // keeps the outer loop moving even when a run starts with blanks.
            std::string token = s.substr(i, j - i);
            i = j;
            // Only a line that already has text can be broken, so a word wider than maxWidth stays
            // whole on a line of its own and sticks out.
            if (limit && !lines.back().runs.empty()) {
                std::string word = token;
                while (!word.empty() && word.back() == ' ') word.pop_back();
                // The word counts without its trailing blanks, but the blanks already on the line
                // count. With maxWidth 100, a line of 30 and a word of 70 still fit; a word of 71
                // starts a new line.
                if (measure(lines.back()) + RunWidth(f, word) > maxWidth) {
                    trimEnd(lines.back());
                    lines.back().width = measure(lines.back());
                    lines.emplace_back();
                }
            }
            append(lines.back(), token, run.color);
        }
    }
    // The last line is closed neither by a line break nor by wrapping, so it gets its trimming and
    // width here.
    trimEnd(lines.back());
    lines.back().width = measure(lines.back());
    return lines;
}

Vector2 TextRenderer::Measure(const std::string& richText, const TextStyle& style, float maxWidth) {
    int px = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    auto lines = Layout(ParseColorTags(richText, style.color), px, style.bold, maxWidth, style.wrap);
    // No lines means no font, so past this point the font is valid and lines.size() - 1 cannot
    // wrap below zero.
    if (lines.empty()) return {};
    TTF_Font* f = Font(px, style.bold);
    float w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    float skip = TTF_FontLineSkip(f) * style.lineSpacing;
    // The last line adds the font's height instead of a full skip: three lines with a skip of 50
    // and a height of 48 make 148.
    return {w, skip * (lines.size() - 1) + TTF_FontHeight(f)};
}

void TextRenderer::Draw(SDL_Renderer* r, TextureCache& cache, const std::string& richText, RectF screen,
                        const TextStyle& style, float scale, float alpha) {
    if (richText.empty() || alpha <= 0) return;
    // The font is opened at its final output size, so glyphs are not stretched: size 40 at scale
    // 0.5 is rendered at 20 pixels.
    int px = std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));
    TTF_Font* f = Font(px, style.bold);
    if (!f) return;
    auto lines = Layout(ParseColorTags(richText, style.color), px, style.bold, screen.w, style.wrap);
    float skip = TTF_FontLineSkip(f) * style.lineSpacing;
    float total = skip * (lines.size() - 1) + TTF_FontHeight(f);
    float y = screen.y;
    // Text taller than the rectangle spills evenly over both edges: a height of 100 and a total of
    // 148 move y up by 24.
    if (style.valign == TextVAlign::Middle) y += (screen.h - total) * 0.5f;
    if (style.valign == TextVAlign::Bottom) y += screen.h - total;
    for (auto& line : lines) {
        float x = screen.x;
        if (style.align == TextAlign::Center) x += (screen.w - line.width) * 0.5f;
        if (style.align == TextAlign::Right) x += screen.w - line.width;
        for (auto& run : line.runs) {
            int w = 0, h = 0;
            // The key holds size, weight and text, such as "20b:Hi", but no colour, so runs that
            // differ only in colour share one white texture.
            std::string key = std::to_string(px);
            key += style.bold ? "b:" : ":";
            key += run.text;
            SDL_Texture* tex = cache.ForKey(
                key,
                [&] {
                    return TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color{255, 255, 255, 255});
                },
                &w, &h);
            if (tex) {
                // Lines are drawn at their own size on whole pixels: nearest sampling gives the
                // same pixels as filtering, which a software rasteriser pays for per pixel. Set
                // once, before the line is first drawn.
                SDL_ScaleMode mode = SDL_ScaleModeNearest;
                if (SDL_GetTextureScaleMode(tex, &mode) == 0 && mode != SDL_ScaleModeNearest)
                    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
                // Set on every draw, because the shared texture still carries the tint of
                // whichever run used it last.
                SDL_SetTextureColorMod(tex, Uint8(Clamp01(run.color.r) * 255), Uint8(Clamp01(run.color.g) * 255),
                                       Uint8(Clamp01(run.color.b) * 255));
                SDL_SetTextureAlphaMod(tex, Uint8(Clamp01(run.color.a * alpha) * 255));
                // Only the target is rounded; x and y keep their fractions, so rounding errors do
                // not add up along the line.
                SDL_FRect dst{std::round(x), std::round(y), float(w), float(h)};
                SDL_RenderCopyF(r, tex, nullptr, &dst);
            }
            // Advances by the measured width even when there is no texture, so the following runs
            // keep their places.
            x += RunWidth(f, run.text);
        }
        y += skip;
    }
}

}  // namespace engine
