#pragma once

#include <QStyledItemDelegate>

namespace desktop {

// Draws each row shifted right by its indent level, so the directory list
// reads as a path from the root down.
class IndentDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int IndentStep = 12;

    explicit IndentDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static int indentOf(const QModelIndex& index);
};

}  // namespace desktop
