#include "platform/FontPreload.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace platform {

FontPreload::FontPreload()
{
    try {
        // fontconfig keeps the loaded configuration for the whole process.
        loader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the fonts load when first asked for, as usual.
    }
}

FontPreload::~FontPreload()
{
    wait();
}

void FontPreload::wait()
{
    if (loader_.joinable())
        loader_.join();
}

}  // namespace platform
