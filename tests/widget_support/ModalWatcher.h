#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace testing_support {

// Acts on the next modal window as soon as it is up: a modal window runs its
// own event loop, so the test's code after the call that opens it would come
// too late. The watcher looks on each turn of that loop.
class ModalWatcher : public QObject {
    Q_OBJECT
public:
    // The action returns true when the window was the one it waited for.
    explicit ModalWatcher(std::function<bool(QWidget*)> action);

    bool acted() const { return acted_; }

private:
    void look();

    std::function<bool(QWidget*)> action_;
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

// Records the next message box and presses its OK (or closes it).
class MessageBoxCloser {
public:
    MessageBoxCloser();
    const SeenMessageBox& box() const { return box_; }

private:
    SeenMessageBox box_;
    ModalWatcher watcher_;
};

}  // namespace testing_support
