/*
 * Copies the source's string and style, but not its colour, into the Text on its own object; if
 * either text is missing, nothing changes.
 */
#include "content/TextEcho.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace content {

void TextEcho::LateUpdate() {
    const engine::Text* from = source.get();
    auto* to = gameObject().GetComponent<engine::Text>();
    if (!from || !to) return;
    if (to->text != from->text) to->text = from->text;
    if (to->font != from->font) to->font = from->font;
    to->fontSize = from->fontSize;
    to->alignment = from->alignment;
    to->wrap = from->wrap;
}

}  // namespace content
