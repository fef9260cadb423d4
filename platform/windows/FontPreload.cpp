#include "platform/FontPreload.h"

namespace platform {

// Windows keeps its font set-up loaded for every program: there is nothing to
// read ahead.
struct FontPreload::Loader {};

FontPreload::FontPreload() = default;

FontPreload::~FontPreload() = default;

void FontPreload::wait() {}

}  // namespace platform
