/*
 * Serves name rows to views from a vector that setEntries replaces whole. data makes display text
 * from the label only when asked, and returns the value as unconverted bytes.
 */
#include "desktop/files/NameListModel.h"

#include "desktop/files/DisplayName.h"

#include <utility>

namespace desktop {

NameListModel::NameListModel(QObject* parent) : QAbstractListModel(parent)
{
}

void NameListModel::setEntries(std::vector<NameListEntry> entries)
{
    // The rows may change only between the two reset calls, which make attached views drop their
    // old indexes.
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

int NameListModel::rowCount(const QModelIndex& parent) const
{
    // Rows of a flat list have no children, so a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant NameListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const NameListEntry& row = entry(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return displayName(row.label);
    case Qt::DecorationRole:
        return row.icon.isNull() ? QVariant() : QVariant(row.icon);
    case ValueRole:
        return QByteArray(row.value.data(), static_cast<qsizetype>(row.value.size()));
    case LevelRole:
        return row.level;
    default:
        return {};
    }
}

}  // namespace desktop
