/*
 * Resolves a face name to a file once, opens each file once per pixel size, and remembers both
 * results, failures included. Get gives the primary face for a name; ForCharacter takes that face
 * and switches to the DejaVu one for a character it lacks.
 */
#include "platform/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"

namespace platform {

namespace {

bool isWeight(const std::string& name) {
    return name == "Regular" || name == "Medium" || name == "Bold" || name == "Light";
}

}  // namespace

FontLibrary::FontLibrary(std::vector<std::string> directories)
    : directories_(std::move(directories)) {
    ready_ = TTF_Init() == 0;
    if (!ready_) engine::Log::error(std::string("fonts cannot start: ") + TTF_GetError());
}

// Fonts are closed before TTF_Quit, since SDL_ttf must still be running when they are freed.
FontLibrary::~FontLibrary() {
    for (auto& [key, face] : faces_)
        if (face.font) TTF_CloseFont(face.font);
    if (ready_) TTF_Quit();
}

std::string FontLibrary::find(const std::string& fileName) const {
    for (const std::string& dir : directories_) {
        const std::filesystem::path p = std::filesystem::path(dir) / fileName;
        std::error_code ec;
        // With the error code, a directory that cannot be read counts as having no such file
        // instead of throwing.
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

// Looks for part of the name, so "Quicksand-Bold" gets the bold file just as "Bold" does; "Light"
// gets the regular one.
std::string FontLibrary::fallbackFileFor(const std::string& name) {
    const bool bold = name.empty() || name.find("Bold") != std::string::npos ||
                      name.find("Medium") != std::string::npos;
    return find(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

// "Medium" tries Quicksand-Medium.ttf, then Quicksand-Bold.ttf, then the DejaVu file; a name that
// is no weight is tried as a file name first.
std::string FontLibrary::fileFor(const std::string& name) {
    const std::string face = name.empty() ? "Bold" : name;
    std::string file = find((isWeight(face) ? "Quicksand-" + face : face) + ".ttf");
    if (file.empty() && !isWeight(face) && warned_.insert(face).second)
        engine::Log::warning("no font named '" + face + "'; drawing with the default face");
    if (file.empty()) file = find("Quicksand-Bold.ttf");
    if (file.empty()) file = fallbackFileFor(name);
    return file;
}

const FontLibrary::Face* FontLibrary::open(const std::string& file, int pixelSize) {
    if (!ready_ || file.empty()) return nullptr;
    // Clamped before the key is made, so sizes 2 and 4 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto key = std::make_pair(file, pixelSize);
    auto it = faces_.find(key);
    // An entry without a font is an earlier failure: it is neither retried nor logged again.
    if (it != faces_.end()) return it->second.font ? &it->second : nullptr;
    Face face;
    face.font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!face.font) {
        engine::Log::error("cannot open font " + file + ": " + TTF_GetError());
    } else {
        face.id = nextId_++;
        face.ascent = TTF_FontAscent(face.font);
        face.lineSkip = TTF_FontLineSkip(face.font);
    }
    // Map entries do not move when others are added, so the pointers handed out stay valid.
    Face& stored = faces_.emplace(key, face).first->second;
    return stored.font ? &stored : nullptr;
}

const FontLibrary::Face* FontLibrary::Get(const std::string& name, int pixelSize) {
    auto it = files_.find(name);
    if (it == files_.end()) it = files_.emplace(name, fileFor(name)).first;
    return open(it->second, pixelSize);
}

const FontLibrary::Face* FontLibrary::ForCharacter(const Face& primary, const std::string& name,
                                                   int pixelSize, char32_t codepoint) {
    // The primary face must have an open font, as those returned by Get do.
    if (TTF_GlyphIsProvided32(primary.font, codepoint)) return &primary;
    auto it = fallbackFiles_.find(name);
    if (it == fallbackFiles_.end()) it = fallbackFiles_.emplace(name, fallbackFileFor(name)).first;
    const Face* fallback = open(it->second, pixelSize);
    if (fallback && TTF_GlyphIsProvided32(fallback->font, codepoint)) return fallback;
    return &primary;  // its missing-glyph box
}

}  // namespace platform
