#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

namespace testing_support {

// Acts on the next modal window as soon as it is up: a modal window runs its
// own event loop, so the test's code after the call that opens it would come
// too late. The watcher looks on each turn of that loop.
class ModalWatcher : public QObject {
    Q_OBJECT
public:
    // Whether the watcher stops after the first window it acted on, or goes on
    // acting on every one that comes up while it lives.
    enum class Watch { NextWindow, EveryWindow };

    // The action returns true when the window was the one it waited for.
    explicit ModalWatcher(std::function<bool(QWidget*)> action, Watch watch = Watch::NextWindow);

    bool acted() const { return acted_; }

private:
    void look();

    std::function<bool(QWidget*)> action_;
    Watch watch_;
    QTimer timer_;
    bool acted_ = false;
};

// What a message box showed, before the watcher pressed its OK.
struct SeenMessageBox {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
};

// Records every message box that comes up while it lives and presses its OK
// (or closes it), as a user would.
class MessageBoxCloser {
public:
    MessageBoxCloser();
    // The first box, or one not seen when none came up.
    const SeenMessageBox& box() const;
    // All of them, in the order they came up.
    const std::vector<SeenMessageBox>& boxes() const { return boxes_; }

private:
    std::vector<SeenMessageBox> boxes_;
    ModalWatcher watcher_;
};

}  // namespace testing_support
