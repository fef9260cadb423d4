#include "ModalWatcher.h"

#include <QAbstractButton>
#include <QApplication>

#include <utility>

namespace testing_support {

ModalWatcher::ModalWatcher(std::function<bool(QWidget*)> action) : action_(std::move(action))
{
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ModalWatcher::look);
    timer_.start();
}

void ModalWatcher::look()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || acted_ || !action_(modal))
        return;
    acted_ = true;
    timer_.stop();
}

MessageBoxCloser::MessageBoxCloser()
    : watcher_([this](QWidget* modal) {
          auto* messageBox = qobject_cast<QMessageBox*>(modal);
          if (messageBox == nullptr)
              return false;
          box_.seen = true;
          box_.title = messageBox->windowTitle();
          box_.text = messageBox->text();
          box_.icon = messageBox->icon();
          box_.buttonCount = static_cast<int>(messageBox->buttons().size());
          if (QAbstractButton* ok = messageBox->button(QMessageBox::Ok))
              ok->click();
          else
              messageBox->close();
          return true;
      })
{
}

}  // namespace testing_support
