// An SVG sprite rewritten into the plain form the rasteriser reads the way our XML reader does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The SVG as one well-formed element tree written back with nothing the rasteriser (SDL_image's
// nanosvg) could read differently: no comments, declarations or entities, every value in double
// quotes, the root's viewBox as four plain numbers. It also leaves out what that rasteriser
// mishandles: a gradient with a single stop (its colour table reads past the stop: written
// twice, the same flat colour), stops outside a gradient and gradients inside one. Null when
// the file has no size ReadSvgSize accepts, a nested <svg>, a value holding a quote, '<' or
// '>', or an element with more attributes than the rasteriser reads.
std::optional<std::string> CanonicalSvg(std::string_view text);

}  // namespace engine
