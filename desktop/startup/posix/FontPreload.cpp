#include "desktop/startup/FontPreload.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sys/resource.h>

#include <cstddef>

namespace desktop {

namespace {

// Loading the set-up needs well under 128 KiB of stack; the default size
// (the stack limit, often 8 MiB) would be address space kept for nothing.
constexpr std::size_t loaderStackBytes = 1024 * 1024;

bool addressSpaceLimited()
{
    rlimit limit{};
    return ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

void* load(void*)
{
    // fontconfig keeps the loaded configuration for the whole process.
    FcInit();
    return nullptr;
}

}  // namespace

struct FontPreload::Loader {
    pthread_t thread{};
};

FontPreload::FontPreload()
{
    if (addressSpaceLimited())
        return;
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0)
        return;
    auto loader = std::make_unique<Loader>();
    // Without a thread the fonts load when first asked for, as usual.
    if (::pthread_attr_setstacksize(&attributes, loaderStackBytes) == 0
        && ::pthread_create(&loader->thread, &attributes, &load, nullptr) == 0)
        loader_ = std::move(loader);
    ::pthread_attr_destroy(&attributes);
}

FontPreload::~FontPreload()
{
    wait();
}

void FontPreload::wait()
{
    if (loader_) {
        ::pthread_join(loader_->thread, nullptr);
        loader_.reset();
    }
}

}  // namespace desktop
