/*
 * Polls for the active modal window with a timer, which keeps firing inside that window's own
 * event loop, and hands the window to an action. The message box closer builds on this with an
 * action that records and dismisses.
 */
#include "ModalWatcher.h"

#include <QAbstractButton>
#include <QApplication>

#include <utility>

namespace testing_support {

ModalWatcher::ModalWatcher(std::function<bool(QWidget*)> action, Watch watch)
    : action_(std::move(action)), watch_(watch)
{
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ModalWatcher::look);
    timer_.start();
}

void ModalWatcher::look()
{
    QWidget* modal = QApplication::activeModalWidget();
    // The action comes last, so it never gets a hidden window; when it returns false, the next
    // tick tries again.
    if (modal == nullptr || (acted_ && watch_ == Watch::NextWindow) || !modal->isVisible() || !action_(modal))
        return;
    acted_ = true;
    if (watch_ == Watch::NextWindow)
        timer_.stop();
}

MessageBoxCloser::MessageBoxCloser()
    : watcher_(
          [this](QWidget* modal) {
              auto* messageBox = qobject_cast<QMessageBox*>(modal);
              if (messageBox == nullptr)
                  return false;
              // Recorded before the click, since the box may be gone afterwards.
              boxes_.push_back({true, messageBox->windowTitle(), messageBox->text(), messageBox->icon(),
                                static_cast<int>(messageBox->buttons().size())});
              if (QAbstractButton* ok = messageBox->button(QMessageBox::Ok))
                  ok->click();
              else
                  messageBox->close();
              return true;
          },
          ModalWatcher::Watch::EveryWindow)
{
}

const SeenMessageBox& MessageBoxCloser::box() const
{
    // Static, so the returned reference stays valid.
    static const SeenMessageBox none;
    return boxes_.empty() ? none : boxes_.front();
}

}  // namespace testing_support
