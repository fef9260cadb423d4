/*
 * Indents rows by the level the model gives under LevelRole. paint and sizeHint share indentOf, so
 * the reported width grows by as much as the drawing moves: level 3 gives 36 for both.
 */
#include "desktop/files/IndentDelegate.h"

#include "desktop/files/NameListModel.h"

namespace desktop {

IndentDelegate::IndentDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

int IndentDelegate::indentOf(const QModelIndex& index)
{
    return index.data(NameListModel::LevelRole).toInt() * IndentStep;
}

void IndentDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem shifted(option);
    shifted.rect.adjust(indentOf(index), 0, 0, 0);
    QStyledItemDelegate::paint(painter, shifted, index);
}

QSize IndentDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QStyledItemDelegate::sizeHint(option, index) + QSize(indentOf(index), 0);
}

}  // namespace desktop
