#include "desktop/startup/FontPreload.h"

namespace desktop {

// Windows keeps its font set-up loaded for every program: there is nothing to
// read ahead.
struct FontPreload::Loader {};

FontPreload::FontPreload() = default;

FontPreload::~FontPreload() = default;

void FontPreload::wait() {}

}  // namespace desktop
