#include "platform/ThemeIconLookahead.h"

#include "platform/DeferredThemeIconEngine.h"

#include <QHash>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace platform {

namespace {

// A look-up needs well under 128 KiB of stack; the default size would be
// address space kept for nothing.
constexpr uint lookupStackBytes = 1024 * 1024;

// A second thread reserves room of its own (its stack, its memory pool); under
// a limit on the address space that room is what the program's start lacks.
bool addressSpaceLimited()
{
#ifdef Q_OS_UNIX
    rlimit limit{};
    return ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
#else
    return false;
#endif
}

QIcon lookUp(const QString& name)
{
    return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : QIcon();
}

// The lookahead running now, if any; used from the window's thread only.
std::weak_ptr<ThemeIconLookahead::Lookups> running;

}  // namespace

struct ThemeIconLookahead::Lookups {
    std::mutex mutex;
    std::condition_variable asked;
    std::deque<QString> waiting;
    QHash<QString, QIcon> found;
    bool closing = false;
    std::unique_ptr<QThread> thread;

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            asked.wait(lock, [this] { return closing || !waiting.empty(); });
            if (waiting.empty())
                return;
            const QString name = waiting.front();
            waiting.pop_front();
            lock.unlock();
            QIcon icon = lookUp(name);
            lock.lock();
            found.insert(name, std::move(icon));
        }
    }

    bool lookingUp() const { return thread != nullptr; }

    void ask(const QString& name)
    {
        {
            const std::lock_guard lock(mutex);
            waiting.push_back(name);
        }
        asked.notify_one();
    }

    void finish()
    {
        if (!thread)
            return;
        {
            const std::lock_guard lock(mutex);
            closing = true;
        }
        asked.notify_one();
        thread->wait();
        thread.reset();
    }

    // What the thread found, or here and now when the name was never asked for.
    QIcon icon(const QString& name)
    {
        finish();
        const auto known = found.constFind(name);
        return known != found.cend() ? *known : lookUp(name);
    }
};

ThemeIconLookahead::ThemeIconLookahead()
{
    // Without a theme there is nothing to look up, and without room for a
    // thread the icons are looked up where they are asked for.
    if (QIcon::themeName().isEmpty() || addressSpaceLimited())
        return;
    auto lookups = std::make_shared<Lookups>();
    lookups->thread.reset(QThread::create([target = lookups.get()] { target->run(); }));
    lookups->thread->setStackSize(lookupStackBytes);
    lookups->thread->start();
    lookups_ = std::move(lookups);
    running = lookups_;
}

ThemeIconLookahead::~ThemeIconLookahead()
{
    finish();
}

void ThemeIconLookahead::finish()
{
    if (!lookups_)
        return;
    lookups_->finish();
    lookups_.reset();
    running.reset();
}

QIcon ThemeIconLookahead::iconOr(const QString& name, std::function<QIcon()> fallback)
{
    const std::shared_ptr<Lookups> lookups = running.lock();
    if (!lookups || !lookups->lookingUp()) {
        const QIcon themed = lookUp(name);
        return themed.isNull() ? fallback() : themed;
    }
    lookups->ask(name);
    return QIcon(new DeferredThemeIconEngine(
        [lookups, name, fallback = std::move(fallback)] {
            const QIcon themed = lookups->icon(name);
            return themed.isNull() ? fallback() : themed;
        }));
}

}  // namespace platform
