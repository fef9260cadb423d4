// How long the directory and file lists take to open a large directory,
// against a bare readdir pass over the same directory as the reference.
//
//   directory_open_bench [entries]     (50000 by default; offscreen is fine)
#include "desktop/files/DirectoryList.h"
#include "desktop/files/DirectoryListing.h"
#include "desktop/files/FileList.h"

#include <QApplication>
#include <QElapsedTimer>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// One in ten entries a directory; of the files, half may be executed.
void fill(const std::string& path, int entries)
{
    for (int i = 0; i < entries; ++i) {
        const std::string name = path + "/entry " + std::to_string(i);
        if (i % 10 == 0) {
            std::filesystem::create_directory(name);
            continue;
        }
        const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, i % 2 == 0 ? 0755 : 0644);
        if (fd >= 0)
            ::close(fd);
    }
}

int bareReaddir(const std::string& path)
{
    int count = 0;
    if (DIR* dir = ::opendir(path.c_str())) {
        while (::readdir(dir) != nullptr)
            ++count;
        ::closedir(dir);
    }
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const int entries = argc > 1 ? std::atoi(argv[1]) : 50000;

    std::string pattern = (std::filesystem::temp_directory_path() / "directory-open-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return 1;
    const std::string path = pattern;
    fill(path, entries);
    const std::string start = std::filesystem::current_path().string();

    QWidget window;
    auto* directories = new desktop::DirectoryList(&window);
    directories->setGeometry(0, 0, 250, 300);
    auto* files = new desktop::FileList(&window);
    files->setGeometry(260, 0, 250, 300);
    files->setFileSelection(desktop::FileSelection::Executables);
    files->setDirectoryList(directories);
    window.resize(520, 310);
    window.show();

    // A first pass warms the file system's caches, as a user's second look would find them.
    bareReaddir(path);
    const double reference = millisecondsOf([&] { bareReaddir(path); });
    const double subdirectories =
        millisecondsOf([&] { desktop::readDirectory(path, desktop::FileSelection::NoFiles); });
    const double executables =
        millisecondsOf([&] { desktop::readDirectory(path, desktop::FileSelection::Executables); });
    const double lists = millisecondsOf([&] {
        directories->openDirectory(path);
        window.repaint();
    });

    std::printf("%d entries\n", entries);
    std::printf("bare readdir (reference)   %8.1f ms\n", reference);
    std::printf("subdirectories             %8.1f ms  %5.1fx\n", subdirectories, subdirectories / reference);
    std::printf("executables                %8.1f ms  %5.1fx\n", executables, executables / reference);
    std::printf("both lists, opened, drawn  %8.1f ms  %5.1fx\n", lists, lists / reference);

    std::filesystem::current_path(start);
    std::filesystem::remove_all(path);
    return 0;
}
