#include "desktop/icons/ThemeIconLookahead.h"

#include "desktop/icons/AddressSpaceLimit.h"
#include "desktop/icons/DeferredThemeIconEngine.h"
#include "desktop/icons/ThemeIconAbsence.h"

#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace desktop {

namespace {

// A look-up needs well under 128 KiB of stack; the default size would be
// address space kept for nothing.
constexpr uint lookupStackBytes = 1024 * 1024;

QIcon lookUp(const QString& name)
{
    return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : QIcon();
}

std::vector<std::string> localPaths(const QStringList& paths)
{
    std::vector<std::string> local;
    for (const QString& path : paths)
        local.push_back(QFile::encodeName(path).toStdString());
    return local;
}

// The themes as Qt's loader will search them, where the loader is Qt's own and
// every theme folder is on disk.
std::optional<ThemeIconAbsence> themesOnDisk()
{
    const auto environment = [](const char* name) { return qEnvironmentVariable(name).toStdString(); };
    if (!ThemeIconAbsence::qtLoaderAnswers(environment))
        return std::nullopt;
    QStringList searchPaths = QIcon::themeSearchPaths();
    for (auto path = searchPaths.begin(); path != searchPaths.end();) {
        // The loader also searches the program's resources (":/icons"); these
        // hold no themes here unless the folder is there.
        if (!path->startsWith(QLatin1Char(':')))
            ++path;
        else if (!QFileInfo::exists(*path))
            path = searchPaths.erase(path);
        else
            return std::nullopt;
    }
    for (const QString& path : QIcon::fallbackSearchPaths()) {
        if (path.startsWith(QLatin1Char(':')))
            return std::nullopt;
    }
    return ThemeIconAbsence({.searchPaths = localPaths(searchPaths),
                             .themeName = QFile::encodeName(QIcon::themeName()).toStdString(),
                             .fallbackThemeName = QFile::encodeName(QIcon::fallbackThemeName()).toStdString(),
                             .fallbackSearchPaths = localPaths(QIcon::fallbackSearchPaths())});
}

// The lookahead running now, if any; used from the window's thread only.
std::weak_ptr<ThemeIconLookahead::Lookups> running;

}  // namespace

struct ThemeIconLookahead::Lookups {
    std::mutex mutex;
    std::condition_variable asked;
    std::deque<std::pair<QString, std::function<void()>>> waiting;
    QHash<QString, QIcon> found;
    bool closing = false;
    std::unique_ptr<QThread> thread;
    // Used on the lookahead's thread only, once started.
    std::optional<ThemeIconAbsence> absence;

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            asked.wait(lock, [this] { return closing || !waiting.empty(); });
            if (waiting.empty())
                return;
            auto [name, readAhead] = std::move(waiting.front());
            waiting.pop_front();
            lock.unlock();
            QIcon icon = absence && absence->proved(QFile::encodeName(name).toStdString()) ? QIcon() : lookUp(name);
            if (icon.isNull() && readAhead)
                readAhead();
            lock.lock();
            found.insert(name, std::move(icon));
        }
    }

    bool lookingUp() const { return thread != nullptr; }

    void ask(const QString& name, std::function<void()> readAhead)
    {
        {
            const std::lock_guard lock(mutex);
            waiting.emplace_back(name, std::move(readAhead));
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

ThemeIconLookahead::ThemeIconLookahead(ThemeIndex index)
{
    // Without a theme there is nothing to look up, and without room for a
    // thread the icons are looked up where they are asked for.
    if (QIcon::themeName().isEmpty() || addressSpaceLimited())
        return;
    auto lookups = std::make_shared<Lookups>();
    if (index == ThemeIndex::whenNeeded)
        lookups->absence = themesOnDisk();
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

QIcon ThemeIconLookahead::iconOr(const QString& name, std::function<QIcon()> fallback, std::function<void()> readAhead)
{
    const std::shared_ptr<Lookups> lookups = running.lock();
    if (!lookups || !lookups->lookingUp()) {
        const QIcon themed = lookUp(name);
        return themed.isNull() ? fallback() : themed;
    }
    lookups->ask(name, std::move(readAhead));
    return QIcon(new DeferredThemeIconEngine(
        [lookups, name, fallback = std::move(fallback)] {
            const QIcon themed = lookups->icon(name);
            return themed.isNull() ? fallback() : themed;
        }));
}

}  // namespace desktop
